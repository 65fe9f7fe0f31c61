#!/usr/bin/env bash
# Configures and builds one preset (default: "default"), all of it or the targets named after it.
# CI=true turns compiler warnings into errors; otherwise the tree keeps the setting it was configured
# with (a tree the land or scripts/check.sh built with -Werror is not compiled again without it).
#   bash scripts/build.sh [preset [target...]]
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}
[ $# -gt 0 ] && shift
targets=()
[ $# -gt 0 ] && targets=(--target "$@")
bash scripts/deps.sh
werror=()
[ "${CI:-}" = true ] && werror=(-DCAPDECK_WERROR=ON)
cmake --preset "$preset" "${werror[@]}" >/dev/null
cmake --build --preset "$preset" "${targets[@]}"
