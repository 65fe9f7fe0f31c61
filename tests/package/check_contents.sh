#!/usr/bin/env bash
# The package built by build_package.sh: its desktop entry and AppStream record validate, it holds
# the application tree, the launcher, the icons and the udev rule, it names its library
# dependencies, and no installed file carries a path of this build.
set -euo pipefail
build=$1
source_dir=$2
deb=$(ls "$build"/package-test/capdeck_*.deb)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "package: $*" >&2; exit 1; }

listing=$(dpkg-deb -c "$deb" | awk '{print $NF}')
expected=(
  ./usr/bin/capdeck
  ./usr/lib/capdeck/Capdeck.app/Contents/MacOS/Capdeck
  ./usr/lib/capdeck/Capdeck.app/Contents/Resources/KorvaneLR_Pro.bundle/Contents/MacOS/KorvaneLR_Pro
  ./usr/lib/capdeck/Capdeck.app/Contents/Resources/ZAMOAPI.bundle/Contents/MacOS/ZAMOAPI
  ./usr/lib/capdeck/Capdeck.app/Contents/Resources/QLNPTP.dylib
  ./usr/lib/capdeck/Capdeck.app/Contents/Resources/QLNPTPIP.dylib
  ./usr/lib/capdeck/Capdeck.app/Contents/Resources/ZSDK.DAT
  ./usr/lib/capdeck/Capdeck.app/Contents/Resources/ShortcutDefault.plist
  ./usr/lib/capdeck/Instelo
  ./usr/share/applications/org.capdeck.tether.desktop
  ./usr/share/metainfo/org.capdeck.tether.metainfo.xml
  ./usr/share/icons/hicolor/48x48/apps/capdeck.png
  ./usr/share/icons/hicolor/256x256/apps/capdeck.png
  ./usr/lib/udev/rules.d/60-capdeck-still-image.rules
)
for n in $(seq -w 0 23); do expected+=("./usr/lib/capdeck/Capdeck.app/Contents/Resources/KV00${n}API.bundle/Contents/MacOS/KV00${n}API"); done
for f in "${expected[@]}"; do grep -qxF "$f" <<<"$listing" || fail "$f is not in the package"; done

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libusb-1.0-0 libplist; do
  grep -q "$lib" <<<"$depends" || fail "Depends ($depends) lacks $lib"
done

dpkg -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/org.capdeck.tether.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.capdeck.tether.metainfo.xml" >/dev/null \
  || appstreamcli validate --no-net "$root/usr/share/metainfo/org.capdeck.tether.metainfo.xml"
[ -x "$root/usr/bin/capdeck" ] || fail "the launcher is not executable"
if found=$(grep -rlF -e "$build" -e "$source_dir" "$root"); then fail "build paths in: $found"; fi

dpkg-deb -e "$deb" "$root/DEBIAN"
for script in postinst postrm; do
  [ -x "$root/DEBIAN/$script" ] || fail "$script is not executable"
  if grep -Eq 'curl|wget|apt-get|apt |pip ' "$root/DEBIAN/$script"; then fail "$script downloads"; fi
done
echo "package: $(basename "$deb") checked"
