#!/usr/bin/env bash
# Builds everything, serves the simulated camera on loopback (PTP/IP with discovery) and on the
# simulated USB bus, and starts Capdeck standalone with its main window on it (offscreen when there
# is no display). Ctrl-C stops both.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh default
usb_socket="${XDG_RUNTIME_DIR:-$HOME}/camsim-usb.sock"
build/camsim --address 127.0.0.1 --usb-socket "$usb_socket" "$@" &
camsim_pid=$!
capdeck_pid=
stop() {
  trap - INT TERM EXIT
  [ -n "$capdeck_pid" ] && kill "$capdeck_pid" 2>/dev/null || true
  kill "$camsim_pid" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap stop INT TERM EXIT
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"; fi
# Standalone: started from this shell, not by the photo editor; standard input is not the host's.
CAPDECK_USB_SIMLINK="$usb_socket" build/Capdeck.app/Contents/MacOS/Capdeck </dev/null &
capdeck_pid=$!
wait "$capdeck_pid" || true
