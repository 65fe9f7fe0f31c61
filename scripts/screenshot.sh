#!/usr/bin/env bash
# Makes the picture of the main window the README shows: the running main window over the
# simulated camera the main job serves ("Zelko" on the simulated USB link), live view on and the
# shooting panel in place, drawn offscreen (no display needed) and saved as a PNG.
#   bash scripts/screenshot.sh [--no-build] [output.png]      (default docs/main_window.png)
# --no-build uses the test binary already built in $CAPDECK_BUILD_DIR (default build/); the test
# suite runs it so, into its own tree, with CAPDECK_README_COMMITTED=docs/main_window.png: the window
# must still show what the committed picture shows (its "Shows" text: the strip, the panel, live view).
set -euo pipefail
cd "$(dirname "$0")/.."
build=yes
if [ "${1:-}" = --no-build ]; then
  build=no
  shift
fi
out=${1:-docs/main_window.png}
case "$out" in /*) ;; *) out="$PWD/$out" ;; esac
if [ "$build" = yes ]; then bash scripts/build.sh default camera_controls_e2e_tests; fi
mkdir -p "$(dirname "$out")"
rm -f "$out"
# The test's own screenshot folder is left alone: the picture goes where asked.
(cd "${CAPDECK_BUILD_DIR:-build}/tests/e2e/camera_controls" &&
  QT_QPA_PLATFORM=offscreen CAPDECK_README_PICTURE="$out" \
    ./camera_controls_e2e_tests --gtest_filter='BothLinks/ReadmePicture.MainWindowInLiveViewWithTheShootingPanel/Usb')
# A PNG, whole: its signature, and more than a signature.
if [ "$(head -c 8 "$out" | od -An -tx1 | tr -d ' \n')" != 89504e470d0a1a0a ] || [ "$(stat -c %s "$out")" -lt 10000 ]; then
  echo "screenshot.sh: $out is not the picture of the window" >&2
  exit 1
fi
echo "screenshot.sh: wrote $out"
