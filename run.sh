#!/usr/bin/env bash
# Installs what is missing, builds the optimised editor, ladder-cli and the example projects in
# build/ (nothing else: no tests, benchmarks or picture programs) and starts the editor with the
# arguments given.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh

# A compiler cache makes the next start after a change cheap (see test.sh).
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" >/dev/null
# The editor needs Qt Widgets; without it the build has only the command-line tool. The example
# projects are what File > "Open Example" lists.
targets=(ladder-cli examples)
if cmake --build build --target help | grep -q '^ladder-editor:'; then
  targets+=(ladder-editor)
fi
cmake --build build -j "${LADDER_JOBS:-2}" --target "${targets[@]}"

if [[ -x build/bin/ladder-editor ]]; then
    exec build/bin/ladder-editor "$@"
fi
exec build/bin/ladder-cli --help
