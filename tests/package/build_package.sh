#!/usr/bin/env bash
# Builds the Debian package of this build tree into <build>/package-test, as scripts/package.sh does.
set -euo pipefail
build=$1
out=$build/package-test
rm -rf "$out"
mkdir -p "$out"
cpack --config "$build/CPackConfig.cmake" -B "$out" > "$out/cpack.log" 2>&1 || { cat "$out/cpack.log"; exit 1; }
rm -rf "$out/_CPack_Packages"
ls "$out"/capdeck_*.deb
