#!/usr/bin/env bash
# Builds what it runs (the application with its deliverables, and the simulated camera; not the test
# suite), serves the simulated camera on loopback (PTP/IP with discovery) and on the simulated USB
# bus, and starts Capdeck standalone with its main window on it (offscreen when there is no display):
# scripts/main_job.sh, which the acceptance suite starts too. Its options go to the simulated camera;
# it serves "Zelko", a model whose family has every settings group, the shooting panel and the series
# (--model M serves another). Ctrl-C stops both.
set -euo pipefail
cd "$(dirname "$0")/.."
CAPDECK_APP_ONLY=1 bash scripts/build.sh default Capdeck camsim
exec bash scripts/main_job.sh "$@"
