#!/usr/bin/env bash
# The main job as it runs after its build (scripts/run.sh runs it; the acceptance suite starts its
# parts so, and cannot drift from it): serves the simulated camera on loopback (PTP/IP with
# discovery) and on the simulated USB bus, and starts Capdeck standalone with its main window on it
# (offscreen when there is no display). Its options go to the simulated camera; it serves "Zelko"
# unless a --model among them says otherwise. INT, TERM or Capdeck's end stops both.
#   bash scripts/main_job.sh [camsim options]                 both
#   bash scripts/main_job.sh --part camsim [camsim options]   only the simulated camera, in the foreground
#   bash scripts/main_job.sh --part capdeck                   only Capdeck, in the foreground
# The programs are those of $CAPDECK_BUILD_DIR (default build/). The USB socket is
# $XDG_RUNTIME_DIR/camsim-usb.sock (or under $HOME).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${CAPDECK_BUILD_DIR:-build}"
usb_socket="${XDG_RUNTIME_DIR:-$HOME}/camsim-usb.sock"

part=both
if [ "${1:-}" = --part ]; then
  part=${2:?"--part needs camsim or capdeck"}
  shift 2
fi

run_camsim() {
  # A --model among the options comes later and wins.
  exec "$build_dir/camsim" --address 127.0.0.1 --usb-socket "$usb_socket" --model Zelko "$@"
}

run_capdeck() {
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"; fi
  # Discovery looks on loopback too, where the simulated network camera answers, besides the usual
  # wired and wireless interfaces.
  export CAPDECK_DISCOVERY_INTERFACES="${CAPDECK_DISCOVERY_INTERFACES:-lo,en,eth,wl}"
  export CAPDECK_USB_SIMLINK="$usb_socket"
  # Standalone: started from this shell, not by the photo editor; standard input is not the host's.
  exec "$build_dir/Capdeck.app/Contents/MacOS/Capdeck" </dev/null
}

case "$part" in
  camsim) run_camsim "$@" ;;
  capdeck)
    [ $# -eq 0 ] || { echo "main_job.sh: Capdeck takes no options here" >&2; exit 2; }
    run_capdeck ;;
  both) ;;
  *) echo "main_job.sh: --part is camsim or capdeck, not $part" >&2; exit 2 ;;
esac

(run_camsim "$@") &
camsim_pid=$!
capdeck_pid=
stop() {
  trap - INT TERM EXIT
  [ -n "$capdeck_pid" ] && kill "$capdeck_pid" 2>/dev/null || true
  kill "$camsim_pid" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap stop INT TERM EXIT
(run_capdeck) &
capdeck_pid=$!
wait "$capdeck_pid" || true
