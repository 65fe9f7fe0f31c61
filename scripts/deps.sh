#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
set -euo pipefail
# bash scripts/deps.sh [run]: "run" installs only what the application and the simulated camera need
# to build and run (scripts/run.sh); without it, also what the test suites, benchmarks and checks need.
run_packages=(
  build-essential cmake ninja-build ccache pkg-config
  libusb-1.0-0-dev      # USB transport
  libplist-dev          # property lists (bundle Info.plist, settings files)
  qt6-base-dev          # interface (the bundle's USB-mode alert, the application)
  libturbojpeg0-dev     # JPEG for the simulated camera's images and for display
  libssl-dev            # the simulator only: SHA-256 of the images it serves, checked against saved files
)
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  libplist-utils        # tests only: plistutil reads back the settings files written
  libjpeg62-turbo-dev   # tests only: JPEGs with restart intervals for the image codec
  iproute2              # network namespaces for the discovery tests
  libimage-exiftool-perl  # tests only: tags and dumps the image codec's EXIF fixtures
  libtiff-tools         # tests only: tiffinfo, tiffdump and tiffcp check the image codec's TIFF strips
  dpkg-dev              # the Debian package: dpkg-shlibdeps finds the libraries it depends on
  desktop-file-utils    # tests only: desktop-file-validate checks the desktop entry
  appstream             # tests only: appstreamcli checks the AppStream record
  dosfstools fusefat    # tests only: images saved to a FAT32 folder (a memory card's file system)
  exfatprogs exfat-fuse # tests only: the same on exFAT
  gnuplot-nox           # the soak's plot of frames per minute and memory over time
  # tests only, the acceptance suite (tests/acceptance): the shipped binary on a virtual display,
  # driven with real input events, its controls found through the accessibility tree
  xvfb xdotool          # the X server and a person's pointer and keys
  x11-apps              # xwd: the screenshot a scenario keeps
  dbus-daemon dbus-bin  # dbus-run-session (a private session bus), dbus-send
  at-spi2-core python3-pyatspi  # the accessibility bus and Debian's Python reading it
)
packages=("${run_packages[@]}")
[ "${1:-}" = run ] || packages+=("${test_packages[@]}")
# The fuzz targets need clang and its libFuzzer runtime; only installed when a run asks for them.
if [ "${CAPDECK_NEEDS_CLANG:-0}" = 1 ]; then
  packages+=(clang libclang-rt-dev)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq </dev/null
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
