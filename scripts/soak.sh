#!/usr/bin/env bash
# The soak: live view, a release every 10 s and the simulated camera lost and found every 10 minutes
# for 10 s, on each link asked for (one after the other), in this process or with Capdeck as a
# helper. Each run writes a row a minute to build/soak/<run>.csv, prints its summary table, and
# plots frames per minute and RSS over time to build/soak/<run>.png. Exits non-zero when a run
# failed its pass rule.
#   bash scripts/soak.sh [--minutes N] [--link usb|network|both] [--mode inprocess|helper] [--outage S:L]
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=120
link=both
mode=inprocess
outage=600:10
while [ $# -gt 0 ]; do
  case "$1" in
    --minutes) minutes="${2:?--minutes needs a count}"; shift 2 ;;
    --link) link="${2:?--link needs usb, network or both}"; shift 2 ;;
    --mode) mode="${2:?--mode needs inprocess or helper}"; shift 2 ;;
    --outage) outage="${2:?--outage needs S:L}"; shift 2 ;;
    -h|--help) sed -n '2,7p' "$0"; exit 0 ;;
    *) echo "soak.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
case "$link" in usb) links=(usb) ;; network) links=(network) ;; both) links=(usb network) ;;
  *) echo "soak.sh: --link is usb, network or both" >&2; exit 2 ;; esac
case "$mode" in inprocess|helper) ;; *) echo "soak.sh: --mode is inprocess or helper" >&2; exit 2 ;; esac
[[ "$minutes" =~ ^[0-9]+$ ]] || { echo "soak.sh: --minutes needs a count" >&2; exit 2; }

bash scripts/deps.sh
bash scripts/build.sh default
mkdir -p build/soak
status=0
for l in "${links[@]}"; do
  run="soak-$l-$mode-$(date -u +%Y%m%dT%H%M%SZ)"
  csv="build/soak/$run.csv"
  echo "soak: $run (${minutes} minutes)"
  build/bench/bench_soak --minutes "$minutes" --link "$l" --mode "$mode" --outage "$outage" --csv "$csv" || status=1
  if command -v gnuplot >/dev/null && [ -f "$csv" ] && [ "$(wc -l < "$csv")" -gt 1 ]; then
    gnuplot <<PLOT
set terminal pngcairo size 1000,500
set output "build/soak/$run.png"
set datafile separator ","
set title "$run"
set xlabel "minute"
set ylabel "frames per minute"
set y2label "RSS (MB)"
set ytics nomirror
set y2tics
set yrange [0:*]
set y2range [0:*]
set key bottom right
plot "$csv" using 1:2 skip 1 with lines title "frames", "" using 1:(\$8/1024) skip 1 axes x1y2 with lines title "RSS"
PLOT
    echo "soak: plot build/soak/$run.png"
  else
    echo "soak: no plot (gnuplot missing or no rows)"
  fi
done
exit $status
