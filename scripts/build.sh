#!/usr/bin/env bash
# Configures and builds one preset (default: "default"), all of it or the targets named after it.
# CI=true turns compiler warnings into errors; otherwise the tree keeps the setting it was configured
# with (a tree the land or scripts/check.sh built with -Werror is not compiled again without it).
# CAPDECK_APP_ONLY=1 (scripts/run.sh) installs and configures only what the application and the
# simulated camera need, without the test suites and benchmarks; otherwise they are configured.
#   bash scripts/build.sh [preset [target...]]
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}
[ $# -gt 0 ] && shift
targets=()
[ $# -gt 0 ] && targets=(--target "$@")
options=(-DCAPDECK_TESTS=ON)
if [ "${CAPDECK_APP_ONLY:-0}" = 1 ]; then
  bash scripts/deps.sh run
  options=(-DCAPDECK_TESTS=OFF)
else
  bash scripts/deps.sh
fi
[ "${CI:-}" = true ] && options+=(-DCAPDECK_WERROR=ON)
cmake --preset "$preset" "${options[@]}" >/dev/null
cmake --build --preset "$preset" "${targets[@]}"
