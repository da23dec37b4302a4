#!/usr/bin/env bash
# Builds the Debian package from the build tree and checks its control data and contents: the name,
# dependencies found by dpkg-shlibdeps plus the Qt run-time packages, and the desktop files.
# Usage: package_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Fast compression: the test looks at the package, not at its size (dpkg-shlibdeps takes most of the time).
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" -D CPACK_DEBIAN_COMPRESSION_TYPE=zstd >"$out/cpack.log" 2>&1 ||
    { cat "$out/cpack.log"; fail "cpack"; }
debs=("$out"/ladder-editor_*.deb)
[[ -f ${debs[0]} ]] || fail "no ladder-editor_*.deb in $(ls "$out")"
deb=${debs[0]}

info=$(dpkg-deb --info "$deb")
grep -q '^ Package: ladder-editor$' <<<"$info" || fail "package name"
grep -q '^ Section: electronics$' <<<"$info" || fail "section"
grep -q '^ Maintainer: .*<.*@.*>$' <<<"$info" || fail "maintainer"
depends=$(sed -n 's/^ Depends: //p' <<<"$info")
for package in libc6 libstdc++6 libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins qt6-translations-l10n; do
    [[ ", $depends," == *", $package"[\ ,]* ]] || fail "Depends lacks $package: $depends"
done
if grep -qE '^ +[0-9]+ bytes, +[0-9]+ lines +\*? *(postinst|postrm|preinst|prerm)' <<<"$info"; then
    fail "maintainer scripts: the dpkg triggers of shared-mime-info and desktop-file-utils do their work"
fi
echo "ok: control data (Depends: $depends)"

contents=$(dpkg-deb --contents "$deb" | awk '{ print $6 }')
for f in ./usr/bin/ladder-editor ./usr/bin/ladder-cli ./usr/share/applications/ladder-editor.desktop \
         ./usr/share/mime/packages/ladder-editor.xml ./usr/share/icons/hicolor/scalable/apps/ladder-editor.svg \
         ./usr/share/icons/hicolor/48x48/apps/ladder-editor.png \
         ./usr/share/bash-completion/completions/ladder-cli; do
    grep -qxF "$f" <<<"$contents" || fail "package lacks $f"
done
echo "ok: contents ($(du -k "$deb" | cut -f1) KiB)"
