#!/usr/bin/env bash
# Builds the command-line tool and its tests for Linux on another processor, with Debian's cross
# compiler, and runs the tests under qemu-user:
#   scripts/cross/linux.sh arm64   64-bit ARM, on Debian's arm64 libraries installed beside the
#                                  host's (multiarch)
#   scripts/cross/linux.sh s390x   IBM Z, big-endian, linking the compression libraries of Debian's
#                                  s390x packages unpacked into build-cross/s390x-sysroot
# Installs what is missing first (scripts/install-deps.sh test cross), then configures into build-cross/ARCH.
set -euo pipefail
cd "$(dirname "$0")/../.."

case "${1:-}" in
arm64) toolchain=aarch64-linux-gnu ;;
s390x) toolchain=s390x-linux-gnu ;;
*)
  echo "usage: scripts/cross/linux.sh arm64|s390x" >&2
  exit 2
  ;;
esac
arch=$1
build=build-cross/$arch

bash scripts/install-deps.sh test cross

# The tests' samples are those the development build's tests made natively (when it has run): the
# emulated tests copy them instead of making them again. Optimised as the development build is,
# without the debugging information that no emulated test reads and that takes a good part of the
# time to compile.
options=("-DCOFFERLY_SAMPLE_CACHE=$PWD/build/test-samples" "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG")
if [ "$arch" = s390x ]; then
  sysroot=$PWD/build-cross/s390x-sysroot
  bash scripts/cross/s390x-sysroot.sh "$sysroot" build-cross/s390x-downloads
  options+=("-DCOFFERLY_SYSROOT=$sysroot")
fi

cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="cmake/toolchains/$toolchain.cmake" \
  -DCOFFERLY_BUILD_WINDOW=OFF -DCOFFERLY_BUILD_BENCH=OFF -DCOFFERLY_WERROR=ON "${options[@]}"
cmake --build "$build" --parallel 2
# The typo tables measure how often each reader catches a mistyped lock string, which its logic
# alone decides; they unlock each sample once per character, the slowest rows under emulation,
# so they run natively only.
# Every kind's round trip, reader rows and refusals still run here, in this byte order.
ctest --test-dir "$build" --parallel 2 --output-on-failure -E 'FormatTypo'
