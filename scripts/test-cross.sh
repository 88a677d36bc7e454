#!/usr/bin/env bash
# Builds cofferly-cli for the systems it ships for besides Linux x86-64 and tests each one where
# it runs here: Windows x86-64 (mingw-w64) under wine, Linux arm64 and Linux s390x (big-endian)
# under qemu-user. Each build's own tests run first (engine, checks and command line, as far as
# the system has them); then every build locks and unlocks the same files as the Linux x86-64
# build, and their bags are compared byte for byte and unlocked across builds.
#   scripts/test-cross.sh          every target
#   scripts/test-cross.sh TARGET   windows, arm64 or s390x alone, still held to Linux x86-64
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=(windows arm64 s390x)
fi

bash scripts/install-deps.sh test cross

# The emulators' roots are those the cross builds' tests run in (cmake/toolchains/).
# The build the others are held to: the command-line tool of the development build when it is
# there (CI has built it by now), else one of its own.
reference=build/cli/cofferly-cli
if [ ! -x "$reference" ]; then
  cmake -S . -B build-cross/linux-x86_64 -G Ninja -DCOFFERLY_BUILD_WINDOW=OFF \
    -DCOFFERLY_BUILD_TESTS=OFF -DCOFFERLY_BUILD_BENCH=OFF
  cmake --build build-cross/linux-x86_64 --target cofferly-cli --parallel 2
  reference=build-cross/linux-x86_64/cli/cofferly-cli
fi
builds=("linux-x86_64=$PWD/$reference")

for target in "${targets[@]}"; do
  case "$target" in
  windows)
    bash scripts/cross/windows.sh
    builds+=("windows-x86_64=wine $PWD/build-cross/windows/cli/cofferly-cli.exe")
    ;;
  arm64)
    bash scripts/cross/linux.sh arm64
    builds+=("linux-arm64=qemu-aarch64 -L / $PWD/build-cross/arm64/cli/cofferly-cli")
    ;;
  s390x)
    bash scripts/cross/linux.sh s390x
    builds+=("linux-s390x=qemu-s390x -L $PWD/build-cross/s390x-sysroot $PWD/build-cross/s390x/cli/cofferly-cli")
    ;;
  *)
    echo "scripts/test-cross.sh: unknown target '$target' (windows, arm64, s390x)" >&2
    exit 2
    ;;
  esac
done

# wine runs in a prefix of its own for the comparison too.
source scripts/cross/wine-prefix.sh
bash tests/cross/bags-across-builds.sh "${builds[@]}"
