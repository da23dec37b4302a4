#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors under AddressSanitizer and
# UndefinedBehaviorSanitizer (build-asan/), builds the fuzz targets with clang (build-fuzz/),
# and runs every test through ctest, the fuzz targets briefly (LADDER_FUZZ_SECONDS, default 60).
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh

# Layout first: a file that differs from .clang-format fails the run before anything is built,
# naming the files and the command that fixes them.
scripts/check-format.sh

jobs=${LADDER_JOBS:-2}

# A compiler cache makes a second run of the same tree (or of another clone of it) cheap;
# paths are hashed relative to the clone so that clones in other folders share the cache.
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_COMPILER=clang++ -DLADDER_FUZZ=ON "${launcher[@]}" >/dev/null
cmake --build build-fuzz -j "$jobs"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
      -DLADDER_SANITIZE=ON -DLADDER_WERROR=ON \
      -DLADDER_FUZZ_DIR="$PWD/build-fuzz" -DLADDER_FUZZ_SECONDS="${LADDER_FUZZ_SECONDS:-60}" \
      "${launcher[@]}" >/dev/null
cmake --build build-asan -j "$jobs"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd build-asan
ctest --output-on-failure -j "$jobs" "$@"
