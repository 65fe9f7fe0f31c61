#!/usr/bin/env bash
# Builds everything and serves the simulated camera in the foreground on loopback.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh default
exec build/camsim --address 127.0.0.1 "$@"
