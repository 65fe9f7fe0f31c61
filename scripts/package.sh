#!/usr/bin/env bash
# Builds Capdeck and its Debian package: build/capdeck_<version>_<arch>.deb. Install it with
# `sudo apt install ./build/capdeck_<version>_<arch>.deb`.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh default
bash scripts/deps.sh
cpack --config build/CPackConfig.cmake -B build >/dev/null
ls build/capdeck_*.deb
