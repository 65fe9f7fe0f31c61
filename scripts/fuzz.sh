#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (preset "fuzz", build-fuzz/) and runs each one for
# CAPDECK_FUZZ_SECONDS (default 20) on its seeds, all at once. A crash, a leak or a sanitizer report
# fails the run; the input that caused it is kept under build-fuzz/fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${CAPDECK_FUZZ_SECONDS:-20}
CAPDECK_NEEDS_CLANG=1 bash scripts/deps.sh
# Warnings are CI's gcc build's business (-Werror there); clang's own extra ones do not stop fuzzing.
cmake --preset fuzz -DCAPDECK_WERROR=OFF >/dev/null
cmake --build --preset fuzz
runs=(build-fuzz/fuzz/*.run)
[ -e "${runs[0]}" ] || { echo "no fuzz targets were configured"; exit 1; }
artifacts=build-fuzz/fuzz/artifacts
mkdir -p "$artifacts"
pids=()
for run in "${runs[@]}"; do
  read -r exe seeds max_len <"$run"
  name=$(basename "$exe")
  # New inputs go to a scratch corpus; the committed seeds stay as they are.
  corpus=build-fuzz/fuzz/corpus/$name
  mkdir -p "$corpus"
  seed_dirs=()
  [ -d "$seeds" ] && seed_dirs=("$seeds")
  # A target that names its largest input gets it; the others libFuzzer sizes after their seeds.
  options=()
  [ -n "$max_len" ] && options=(-max_len="$max_len")
  "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "${options[@]}" \
    -artifact_prefix="$artifacts/$name-" "$corpus" "${seed_dirs[@]}" >"build-fuzz/fuzz/$name.log" 2>&1 &
  pids+=("$!:$name")
done
failed=0
for entry in "${pids[@]}"; do
  if wait "${entry%%:*}"; then
    echo "fuzz ${entry#*:}: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "build-fuzz/fuzz/${entry#*:}.log" | awk '{print $2}') runs, no failure"
  else
    echo "fuzz ${entry#*:} FAILED:"; tail -40 "build-fuzz/fuzz/${entry#*:}.log"; failed=1
  fi
done
exit $failed
