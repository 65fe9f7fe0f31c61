#!/usr/bin/env bash
# Builds everything and runs the whole test suite once (ctest on all cores, no retry of a failed
# test), with each end-to-end binary once more as one process among them. CI=true builds with
# -Werror, runs the suite again under the address/undefined-behaviour and the thread sanitizer
# presets (a sanitizer report fails its test, and so the run), and builds and runs the fuzz targets
# (clang, about 20 s each). Outside CI, CAPDECK_FUZZ=1, CAPDECK_ASAN=1 and CAPDECK_TSAN=1 add those
# runs. The time each step took is printed at the end, passed or not.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
mkdir -p build/steps
steps=()
started=$SECONDS
report() {
  echo "step times (s):"
  printf '  %s\n' "${steps[@]}"
  printf '  %-44s %5d\n' "total" $((SECONDS - started))
  [ -s build/steps/failures.txt ] && cat build/steps/failures.txt
  return 0
}
trap report EXIT
note() { steps+=("$(printf '%-44s %5d%s' "$1" "$2" "$([ "$3" = 0 ] || echo "  FAILED ($3)")")"); }
# step <name> <command...>: runs it and keeps its time.
step() {
  local name=$1 start=$SECONDS status=0
  shift
  "$@" || status=$?
  note "$name" $((SECONDS - start)) $status
  return $status
}
# beside <id> <command...>: runs it in the background (niced), its output in build/steps/<id>.log;
# joined <id> <name> waits for it, shows the log's end and keeps its time. Used for the steps that
# can run while a suite waits on the simulated camera.
declare -A beside_pids
beside() {
  local id=$1
  shift
  (start=$SECONDS status=0
   nice -n 5 "$@" >"build/steps/$id.log" 2>&1 || status=$?
   echo $((SECONDS - start)) >"build/steps/$id.seconds"
   exit $status) &
  beside_pids[$id]=$!
}
joined() {
  local id=$1 name=$2 status=0
  wait "${beside_pids[$id]}" || status=$?
  grep -vE '^\[[0-9]+/[0-9]+\]' "build/steps/$id.log" | tail -60 || true
  note "$name" "$(cat "build/steps/$id.seconds")" $status
  return $status
}
# failed_cases <tree>: the failed cases of the tree's last suite and where each failed, kept for
# the end of the output, where a log cut to its last lines still names them.
failed_cases() {
  local log=$1/Testing/Temporary/LastTest.log
  [ -f "$log" ] || return 0
  { echo "failed cases ($1):"
    grep -E '^\[  FAILED  \] [^ ]+\.[^ ]+|^[^ ]+:[0-9]+: Failure$|^FAIL: |ERROR: [A-Za-z]+Sanitizer|WARNING: ThreadSanitizer: [a-z -]+' "$log" |
      grep -v 'listed below' | sed -E 's/ \([0-9]+ ms\)$//; s/^.*(WARNING: ThreadSanitizer: [a-z -]+).*$/\1/' |
      awk '!seen[$0]++' | head -40
  } >>build/steps/failures.txt
}
wanted() { [ "${CI:-}" = true ] || [ "${!1:-0}" = 1 ]; }
# CI's disk is shared and not large: under CI a tree whose suite has passed is emptied (its step logs
# kept) before the next tree is built. Outside CI every tree stays.
emptied() {
  [ "${CI:-}" = true ] || return 0
  [ -d "$1" ] && find "$1" -mindepth 1 -maxdepth 1 ! -name steps -exec rm -rf {} +
  return 0
}

step "build default" bash scripts/build.sh default
wanted CAPDECK_FUZZ && beside fuzz bash scripts/fuzz.sh
# The cases one a process and each end-to-end binary whole, side by side: the long binaries start
# first, the short cases fill around them.
suite=0
rm -f build/steps/failures.txt
step "tests default (and each e2e binary whole)" ctest --preset all -j "$jobs" || suite=$?
[ $suite = 0 ] || failed_cases build
if wanted CAPDECK_FUZZ; then joined fuzz "fuzz build and run (beside it)"; fi
[ $suite = 0 ] || exit $suite
emptied build-fuzz
emptied build

if wanted CAPDECK_ASAN; then step "build asan" bash scripts/build.sh asan; fi
wanted CAPDECK_TSAN && beside tsan bash scripts/build.sh tsan
suite=0
if wanted CAPDECK_ASAN; then step "tests asan" ctest --preset asan -j "$jobs" || suite=$?; fi
[ $suite = 0 ] || failed_cases build-asan
if wanted CAPDECK_TSAN; then joined tsan "build tsan (beside the asan tests)"; fi
[ $suite = 0 ] || exit $suite
emptied build-asan
if wanted CAPDECK_TSAN; then
  step "tests tsan" ctest --preset tsan -j "$jobs" || { suite=$?; failed_cases build-tsan; exit $suite; }
fi
