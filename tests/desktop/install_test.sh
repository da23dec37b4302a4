#!/usr/bin/env bash
# Installs the build into a temporary root (DESTDIR) and checks what a Linux desktop sees there: the
# files, a valid desktop entry, the MIME type of work files by name and by content, the editor as
# the default application for them, and the bash completion of ladder-cli.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
build=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
usr=$root/usr
share=$usr/share
for f in bin/ladder-cli bin/ladder-editor share/applications/ladder-editor.desktop \
         share/mime/packages/ladder-editor.xml share/bash-completion/completions/ladder-cli \
         share/icons/hicolor/scalable/apps/ladder-editor.svg share/icons/hicolor/48x48/apps/ladder-editor.png \
         share/icons/hicolor/256x256/apps/ladder-editor.png; do
    [[ -s $usr/$f ]] || fail "not installed: $f"
done
echo "ok: files installed"

desktop-file-validate "$share/applications/ladder-editor.desktop" || fail "desktop-file-validate"
echo "ok: desktop entry valid"

# The installed data folder stands in for the user's own one, the system's for the base types.
export XDG_DATA_HOME=$share XDG_DATA_DIRS=/usr/share XDG_CONFIG_HOME=$root/config
export PATH=$usr/bin:$PATH
update-mime-database "$share/mime"
update-desktop-database "$share/applications"

work=$root/work
mkdir -p "$work"
ladder-cli new "$work/plant.ldr" --seed 0102030405060708090a
cp "$work/plant.ldr" "$work/plant-renamed"
printf 'LADDER' >"$work/not-a-project" # right length of start, wrong magic
for file in plant.ldr plant-renamed; do
    type=$(gio info -a standard::content-type "$work/$file" | sed -n 's/.*standard::content-type: //p')
    [[ $type == application/x-ladder-project ]] || fail "gio: $file is $type"
    type=$(XDG_CURRENT_DESKTOP=GNOME xdg-mime query filetype "$work/$file")
    [[ $type == application/x-ladder-project ]] || fail "xdg-mime: $file is $type"
done
type=$(gio info -a standard::content-type "$work/not-a-project" | sed -n 's/.*standard::content-type: //p')
[[ $type != application/x-ladder-project ]] || fail "a file without the magic number counts as a work file"
echo "ok: work files recognised by name and by magic number"

default=$(xdg-mime query default application/x-ladder-project)
[[ $default == ladder-editor.desktop ]] || fail "default application: '$default'"
echo "ok: the editor opens work files"

# The completion as bash runs it on TAB.
complete_words() {
    COMP_WORDS=("$@")
    COMP_CWORD=$(($# - 1))
    COMPREPLY=()
    _ladder_cli
    printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | tr '\n' ' '
}
expect() { # WANTED then the words typed
    local wanted=$1 got
    shift
    got=$(complete_words "$@")
    [[ $got == "$wanted " ]] || fail "completion of '$*': got '$got', wanted '$wanted'"
}
# shellcheck disable=SC1091
source "$share/bash-completion/completions/ladder-cli"
cd "$work"
mkdir folder
touch notes.txt project.json
expect "device device-sim diff download dump" ladder-cli d
expect "folder plant.ldr" ladder-cli check ""
expect "--help --lang --output --seed --v22" ladder-cli save plant.ldr --
expect "device device-sim diff download dump" ladder-cli help d
expect "en tr" ladder-cli info plant.ldr --lang ""
expect "folder project.json" ladder-cli build ""
expect "folder plant.ldr" ladder-cli build project.json ""
expect "check erase reset" ladder-cli device ""
expect "folder not-a-project notes.txt plant-renamed plant.ldr project.json" ladder-cli diff plant.ldr ""
expect "screen3 screen30 screen31 screen32" ladder-cli table plant.ldr screen3
expect "insert" ladder-cli state plant.ldr --lang en i
expect "--lines" ladder-cli replace plant.ldr Tmr1 Tmr2 --li
all=$(complete_words ladder-cli "")
for command in $(ladder-cli --help | awk '/^Commands:/ { c = 1; next } c && /^  [a-z]/ { print $1 }'); do
    [[ " $all " == *" $command "* ]] || fail "completion lacks the command $command"
done
echo "ok: bash completion"

# The other shells' completions at least parse, where those shells are installed.
for shell in zsh fish; do
    if command -v $shell >/dev/null; then
        file=$(find "$share/$shell" -type f | head -n1)
        $shell -n "$file" || fail "$shell does not parse $file"
        echo "ok: $shell completion parses"
    fi
done
