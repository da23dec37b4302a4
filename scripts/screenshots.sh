#!/usr/bin/env bash
# Takes pictures of the editor's main window under Xvfb (offscreen when Xvfb is missing) into
# docs/screenshots/ (or the folder given): both symbol modes, editor and simulation; the parameter
# table windows in both languages go to its tables/ folder; the printing window and printed pages
# (pdftoppm) to its printing/ folder.
set -euo pipefail
cd "$(dirname "$0")/.."

out=${1:-docs/screenshots}
build=${LADDER_BUILD:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "${LADDER_JOBS:-2}" --target ladder-screenshots ladder-service-screenshots \
    ladder-table-screenshots ladder-simpanel-screenshots ladder-lcd-screenshots ladder-designer-screenshots \
    ladder-statemachine-screenshots ladder-print-screenshots

mkdir -p "$out"
if command -v xvfb-run >/dev/null; then
    xvfb-run -a -s "-screen 0 1920x1080x24" "$build/bin/ladder-screenshots" "$out"
    xvfb-run -a -s "-screen 0 1920x1080x24" "$build/bin/ladder-service-screenshots" "$out"
    xvfb-run -a -s "-screen 0 1920x1080x24" "$build/bin/ladder-table-screenshots" "$out/tables"
    xvfb-run -a -s "-screen 0 1920x1080x24" "$build/bin/ladder-simpanel-screenshots" "$out"
    xvfb-run -a -s "-screen 0 1920x1080x24" "$build/bin/ladder-lcd-screenshots" "$out/lcd"
    xvfb-run -a -s "-screen 0 1920x1080x24" "$build/bin/ladder-designer-screenshots" "$out/designers"
    xvfb-run -a -s "-screen 0 1920x1080x24" "$build/bin/ladder-statemachine-screenshots" "$out/designers"
    xvfb-run -a -s "-screen 0 1920x1080x24" "$build/bin/ladder-print-screenshots" "$out/printing" \
        examples/greenhouse.json
else
    QT_QPA_PLATFORM=offscreen "$build/bin/ladder-screenshots" "$out"
    QT_QPA_PLATFORM=offscreen "$build/bin/ladder-service-screenshots" "$out"
    QT_QPA_PLATFORM=offscreen "$build/bin/ladder-table-screenshots" "$out/tables"
    QT_QPA_PLATFORM=offscreen "$build/bin/ladder-simpanel-screenshots" "$out"
    QT_QPA_PLATFORM=offscreen "$build/bin/ladder-lcd-screenshots" "$out/lcd"
    QT_QPA_PLATFORM=offscreen "$build/bin/ladder-designer-screenshots" "$out/designers"
    QT_QPA_PLATFORM=offscreen "$build/bin/ladder-statemachine-screenshots" "$out/designers"
    QT_QPA_PLATFORM=offscreen "$build/bin/ladder-print-screenshots" "$out/printing" examples/greenhouse.json
fi
