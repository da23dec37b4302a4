#!/usr/bin/env bash
# Checks that every C++ file of the repository is laid out as .clang-format says; a difference
# fails with the files and the command that fixes them. "check-format.sh --fix" reformats them.
set -euo pipefail
cd "$(dirname "$0")/.."

command -v clang-format >/dev/null || { echo 'check-format: clang-format is not installed' >&2; exit 1; }
mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
if [[ ${1:-} == --fix ]]; then
  clang-format -i "${files[@]}"
  exit 0
fi

# One clang-format for all files; each difference is reported as "FILE:LINE:COL: error: ...".
mapfile -t unformatted < <(clang-format --dry-run -Werror "${files[@]}" 2>&1 |
                           sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: .*/\1/p' | sort -u)
if ((${#unformatted[@]})); then
  echo "check-format: ${#unformatted[@]} file(s) differ from .clang-format:" >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  echo "check-format: fix them with: scripts/check-format.sh --fix" >&2
  exit 1
fi
