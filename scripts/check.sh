#!/usr/bin/env bash
# Builds everything CI builds, quickly and without running the suites: the default preset with
# -Werror, the fuzz targets with clang (each then run for one second on its seeds) and the sanitizer
# presets' test targets. ccache makes a repeat cheap. Run it before every land: a change that breaks
# any of these builds fails here, not in CI.
#   bash scripts/check.sh [-j N]        (jobs default to CAPDECK_JOBS, else every core)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${CAPDECK_JOBS:-$(nproc)}
while [ $# -gt 0 ]; do
  case "$1" in
    -j) jobs="${2:?-j needs a count}"; shift 2 ;;
    -j*) jobs="${1#-j}"; shift ;;
    -h|--help) sed -n '2,6p' "$0"; exit 0 ;;
    *) echo "check.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
[[ "$jobs" =~ ^[1-9][0-9]*$ ]] || { echo "check.sh: -j needs a count" >&2; exit 2; }
export CMAKE_BUILD_PARALLEL_LEVEL=$jobs
export CI=true

step() {
  local name=$1; shift
  local start=$SECONDS
  echo "check: $name"
  if ! "$@"; then echo "check: $name FAILED"; exit 1; fi
  times+=("$(printf '%-28s %5d s' "$name" $((SECONDS - start)))")
}
times=()
step "default build (-Werror)" bash scripts/build.sh default
step "fuzz targets (clang)" env CAPDECK_FUZZ_SECONDS=1 bash scripts/fuzz.sh
step "asan test targets" bash scripts/build.sh asan
step "tsan test targets" bash scripts/build.sh tsan
echo "check: everything CI builds builds"
printf '  %s\n' "${times[@]}"
