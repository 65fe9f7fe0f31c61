#!/usr/bin/env bash
# Builds everything and runs the whole test suite (ctest). CAPDECK_ASAN=1 also runs it under the
# sanitizer preset.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh default
ctest --preset default
if [ "${CAPDECK_ASAN:-0}" = 1 ]; then
  bash scripts/build.sh asan
  ctest --preset asan
fi
