#!/usr/bin/env bash
# Builds everything and runs the whole test suite once (ctest on all cores, no retry of a failed
# test), then each end-to-end binary once more as one process. CI=true builds with -Werror, runs the suite again under the address/undefined-behaviour
# and the thread sanitizer presets (a sanitizer report fails its test, and so the run), and builds
# and runs the fuzz targets (clang, about 20 s each). Outside CI, CAPDECK_FUZZ=1, CAPDECK_ASAN=1 and
# CAPDECK_TSAN=1 add those runs.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
bash scripts/build.sh default
ctest --preset default -j "$jobs"
# Each end-to-end binary once more as one process: a case that depends on another's leftovers fails here.
ctest --preset whole -j "$jobs"
if [ "${CI:-}" = true ] || [ "${CAPDECK_FUZZ:-0}" = 1 ]; then
  bash scripts/fuzz.sh
fi
for sanitizer in asan tsan; do
  flag=CAPDECK_${sanitizer^^}
  if [ "${CI:-}" = true ] || [ "${!flag:-0}" = 1 ]; then
    bash scripts/build.sh "$sanitizer"
    ctest --preset "$sanitizer" -j "$jobs"
  fi
done
