#!/usr/bin/env bash
# Takes pictures of the editor's main window under Xvfb (offscreen when Xvfb is missing) into
# docs/screenshots/ (or the folder given): both symbol modes, editor and simulation; the parameter
# table windows in both languages go to its tables/ folder; the printing window and printed pages
# (pdftoppm) to its printing/ folder. One program takes them all: ladder-screenshots all
# (tools/screenshots/).
set -euo pipefail
cd "$(dirname "$0")/.."

out=${1:-docs/screenshots}
build=${LADDER_BUILD:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "${LADDER_JOBS:-2}" --target ladder-screenshots

mkdir -p "$out"
if command -v xvfb-run >/dev/null; then
    xvfb-run -a -s "-screen 0 1920x1080x24" "$build/bin/ladder-screenshots" all "$out" examples/greenhouse.json
else
    QT_QPA_PLATFORM=offscreen "$build/bin/ladder-screenshots" all "$out" examples/greenhouse.json
fi
