#!/usr/bin/env bash
# Builds everything and serves the simulated camera in the foreground on loopback (PTP/IP with
# discovery) and on the simulated USB bus (reached with CAPDECK_USB_SIMLINK=<socket>).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh default
usb_socket="${XDG_RUNTIME_DIR:-$HOME}/camsim-usb.sock"
exec build/camsim --address 127.0.0.1 --usb-socket "$usb_socket" "$@"
