#!/usr/bin/env bash
# Builds the Debian package from the build tree and checks its control data and contents: the name,
# dependencies found by dpkg-shlibdeps plus the Qt run-time packages, the desktop files, Debian's
# documentation files; then lintian (when installed) must find no error and no warning.
# Usage: package_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Fast compression: the test looks at the package, not at its size (dpkg-shlibdeps takes most of the time).
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip >"$out/cpack.log" 2>&1 ||
    { cat "$out/cpack.log"; fail "cpack"; }
debs=("$out"/ladder-editor_*.deb)
[[ -f ${debs[0]} ]] || fail "no ladder-editor_*.deb in $(ls "$out")"
deb=${debs[0]}

info=$(dpkg-deb --info "$deb")
grep -q '^ Package: ladder-editor$' <<<"$info" || fail "package name"
grep -q '^ Section: electronics$' <<<"$info" || fail "section"
grep -q '^ Maintainer: .*<.*@.*>$' <<<"$info" || fail "maintainer"
depends=$(sed -n 's/^ Depends: //p' <<<"$info")
for package in libc6 libstdc++6 libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins; do
    [[ ", $depends," == *", $package"[\ ,]* ]] || fail "Depends lacks $package: $depends"
done
# The editor runs without Qt's translations (its dialogs then speak English).
recommends=$(sed -n 's/^ Recommends: //p' <<<"$info")
[[ ", $depends," != *", qt6-translations-l10n"[\ ,]* ]] || fail "qt6-translations-l10n is a Depends"
[[ ", $recommends," == *", qt6-translations-l10n"[\ ,]* ]] || fail "Recommends lacks qt6-translations-l10n: $recommends"
grep -q '^ Maintainer: .*placeholder\|^ Maintainer: .*ladder-editor\.example' <<<"$info" && fail "placeholder maintainer"
if grep -qE '^ +[0-9]+ bytes, +[0-9]+ lines +\*? *(postinst|postrm|preinst|prerm)' <<<"$info"; then
    fail "maintainer scripts: the dpkg triggers of shared-mime-info and desktop-file-utils do their work"
fi
echo "ok: control data (Depends: $depends)"

contents=$(dpkg-deb --contents "$deb" | awk '{ print $6 }')
for f in ./usr/bin/ladder-editor ./usr/bin/ladder-cli ./usr/share/applications/ladder-editor.desktop \
         ./usr/share/mime/packages/ladder-editor.xml ./usr/share/icons/hicolor/scalable/apps/ladder-editor.svg \
         ./usr/share/icons/hicolor/48x48/apps/ladder-editor.png \
         ./usr/share/bash-completion/completions/ladder-cli ./usr/share/zsh/vendor-completions/_ladder-cli \
         ./usr/share/fish/vendor_completions.d/ladder-cli.fish \
         ./usr/share/man/man1/ladder-cli.1.gz ./usr/share/man/man1/ladder-editor.1.gz \
         ./usr/share/doc/ladder-editor/copyright ./usr/share/doc/ladder-editor/changelog.gz \
         ./usr/share/metainfo/org.ladder_editor.LadderEditor.metainfo.xml \
         ./usr/share/ladder-editor/help/guide.md ./usr/share/ladder-editor/help/guide/editor-staircase-en.png; do
    grep -qxF "$f" <<<"$contents" || fail "package lacks $f"
done
echo "ok: contents ($(du -k "$deb" | cut -f1) KiB)"

if command -v lintian >/dev/null; then
    # Root may run it too (the tests run as root on a build machine).
    lintian --allow-root --no-tag-display-limit "$deb" >"$out/lintian.log" 2>&1 || true
    if grep -E '^(E|W): ' "$out/lintian.log"; then
        fail "lintian finds errors or warnings"
    fi
    echo "ok: lintian ($(grep -c '^[IPX]: ' "$out/lintian.log" || true) notes below warning level)"
else
    echo "lintian is not installed: the package was not checked by it"
fi
