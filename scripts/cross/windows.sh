#!/usr/bin/env bash
# Cross-builds the command-line tool for Windows x86-64 with mingw-w64 into build-cross/windows,
# then runs its tests under wine, headless, in a wine prefix made for this run alone.
#   scripts/cross/windows.sh [--release]   --release builds the .zip that is shipped instead
set -euo pipefail
cd "$(dirname "$0")/../.."

folder=build-cross/windows
# Optimised as the development build is, without the debugging information that no test under
# wine reads and that takes a good part of the time to compile.
settings=(-DCOFFERLY_WERROR=ON -DCOFFERLY_BUILD_BENCH=OFF "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG")
if [ "${1:-}" = --release ]; then
  folder=build-cross/windows-release
  settings=(-DCMAKE_BUILD_TYPE=Release -DCOFFERLY_BUILD_TESTS=OFF -DCOFFERLY_BUILD_BENCH=OFF)
fi

bash scripts/install-deps.sh test cross

cmake -S . -B "$folder" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/x86_64-w64-mingw32.cmake \
  -DCOFFERLY_BUILD_WINDOW=OFF "${settings[@]}"
cmake --build "$folder" --parallel 2

if [ "${1:-}" = --release ]; then
  (cd "$folder" && cpack)
  exit 0
fi

source scripts/cross/wine-prefix.sh
ctest --test-dir "$folder" --parallel 2 --output-on-failure
