#!/usr/bin/env bash
# Installs what is missing, builds the optimised build in build/ and starts the program.
# Until the editor exists, the program's entry point is the command-line tool.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "${LADDER_JOBS:-2}"

if [[ -x build/bin/ladder-editor ]]; then
    exec build/bin/ladder-editor "$@"
fi
exec build/bin/ladder-cli --help
