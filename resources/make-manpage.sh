#!/bin/sh
# Writes a program's manual page from its own --help texts, so the two cannot say different things:
# the general help as the description and, for ladder-cli, every command's help ("ladder-cli help
# COMMAND") as a section of its own. The texts are kept as they are printed (no filling).
# Writes OUT and OUT.gz (compressed without a time stamp, as Debian keeps manual pages).
# Usage: make-manpage.sh PROGRAM NAME VERSION SUMMARY OUT
set -eu
program=$1 name=$2 version=$3 summary=$4 out=$5

# Backslashes print as themselves; a line starting with "." or "'" is text, not a request.
verbatim() {
    printf '.nf\n'
    sed -e 's/\\/\\e/g' -e "s/^\\([.']\\)/\\\\\\&\\1/"
    printf '.fi\n'
}

upper=$(printf '%s' "$name" | tr 'a-z' 'A-Z')
{
    printf '.TH %s 1 "" "%s %s" "User Commands"\n' "$upper" "$name" "$version"
    printf '.SH NAME\n%s \\- %s\n' "$name" "$summary"
    printf '.SH DESCRIPTION\n'
    "$program" --help | verbatim
    if [ "$name" = ladder-cli ]; then
        printf '.SH COMMANDS\n'
        for command in $("$program" --help | awk '/^Commands:/ { c = 1; next } c && /^  [a-z]/ { print $1 }'); do
            printf '.SS %s\n' "$command"
            "$program" help "$command" | verbatim
        done
        printf '.SH SEE ALSO\nladder\\-editor(1)\n'
    else
        printf '.SH SEE ALSO\nladder\\-cli(1)\n'
    fi
} >"$out.tmp"
mv "$out.tmp" "$out"
gzip -9nc "$out" >"$out.gz"
