#!/usr/bin/env bash
# Takes the pictures of the user's guide (docs/guide.md) under Xvfb (offscreen when Xvfb is
# missing) into docs/guide/ (or the folder given), from the example projects that the build
# makes out of examples/*.json (ladder-screenshots guide, tools/screenshots/). Run it again
# whenever a window changes.
set -euo pipefail
cd "$(dirname "$0")/.."

out=${1:-docs/guide}
build=${LADDER_BUILD:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "${LADDER_JOBS:-2}" --target ladder-screenshots examples

mkdir -p "$out"
if command -v xvfb-run >/dev/null; then
    xvfb-run -a -s "-screen 0 1920x1080x24" "$build/bin/ladder-screenshots" guide "$out" "$build/examples" examples
else
    QT_QPA_PLATFORM=offscreen "$build/bin/ladder-screenshots" guide "$out" "$build/examples" examples
fi
