#!/usr/bin/env bash
# Configures and builds one preset (default: "default"). CI=true turns compiler warnings into errors.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}
bash scripts/deps.sh
werror=OFF
[ "${CI:-}" = true ] && werror=ON
cmake --preset "$preset" -DCAPDECK_WERROR=$werror >/dev/null
cmake --build --preset "$preset"
