#!/usr/bin/env bash
# The manual pages say what --help says: each page, rendered by man, holds the program's general
# help and (ladder-cli) every command's help, line by line, in order.
# Usage: manpage_test.sh BIN_DIR MAN_DIR PROGRAM...
set -euo pipefail
bin=$1 man_dir=$2
shift 2
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for program in "$@"; do
    page=$man_dir/$program.1
    [[ -f $page ]] || fail "no $page"
    {
        "$bin/$program" --help
        if [[ $program == ladder-cli ]]; then
            for command in $("$bin/$program" --help | awk '/^Commands:/ { c = 1; next } c && /^  [a-z]/ { print $1 }'); do
                "$bin/$program" help "$command"
            done
        fi
    } | sed -e 's/[[:space:]]*$//' -e '/^$/d' >"$work/expected"
    # The text of the DESCRIPTION and COMMANDS sections, without man's indentation.
    LC_ALL=C.UTF-8 MANWIDTH=250 man -E UTF-8 --no-hyphenation --no-justification -l "$page" 2>"$work/warnings" |
        awk '/^[A-Z]/ { keep = ($1 == "DESCRIPTION" || $1 == "COMMANDS"); next }
                      keep && /^       / { print substr($0, 8); next }' |
        sed -e 's/[[:space:]]*$//' -e '/^$/d' >"$work/rendered"
    [[ ! -s $work/warnings ]] || fail "man warns about $page: $(cat "$work/warnings")"
    diff -u "$work/expected" "$work/rendered" >"$work/diff" || fail "$page differs from --help:
$(head -40 "$work/diff")"
    echo "ok: $program.1 holds its --help ($(wc -l <"$work/expected") lines)"
done
