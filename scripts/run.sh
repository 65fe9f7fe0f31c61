#!/usr/bin/env bash
# Builds what it runs (the application with its deliverables, and the simulated camera; not the test
# suite), serves the simulated camera on loopback (PTP/IP with discovery) and on the simulated USB
# bus, and starts Capdeck standalone with its main window on it (offscreen when there is no display).
# Its options go to the simulated camera; it serves "Zelko", a model whose family has every settings
# group, the shooting panel and the series (--model M serves another). Ctrl-C stops both.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh default Capdeck camsim
usb_socket="${XDG_RUNTIME_DIR:-$HOME}/camsim-usb.sock"
# A --model among the options comes later and wins.
build/camsim --address 127.0.0.1 --usb-socket "$usb_socket" --model Zelko "$@" &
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
# Discovery looks on loopback too, where the simulated network camera answers, besides the usual
# wired and wireless interfaces.
export CAPDECK_DISCOVERY_INTERFACES="${CAPDECK_DISCOVERY_INTERFACES:-lo,en,eth,wl}"
# Standalone: started from this shell, not by the photo editor; standard input is not the host's.
CAPDECK_USB_SIMLINK="$usb_socket" build/Capdeck.app/Contents/MacOS/Capdeck </dev/null &
capdeck_pid=$!
wait "$capdeck_pid" || true
