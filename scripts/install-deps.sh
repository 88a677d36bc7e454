#!/usr/bin/env bash
# Installs the Debian 12 packages that one purpose needs, through sudo when not run as root, and
# nothing else: a newcomer who only starts the window gets no cross compilers.
#   scripts/install-deps.sh PURPOSE...
#     run      build and start the window (scripts/run.sh)
#     test     build with every test and pass them (scripts/test.sh, the README's test command)
#     format   the layout check (scripts/check-format.sh)
#     fuzz     clang and libFuzzer (scripts/fuzz.sh)
#     cross    the Windows, arm64 and s390x builds and their tests (scripts/test-cross.sh)
#     package  the Debian package and its check (packaging/check-deb.sh)
#     bench    the whole-file and memory benchmarks (bench/compare_files.sh, bench/peak_memory.sh)
set -euo pipefail

usage() {
  echo "usage: scripts/install-deps.sh run|test|format|fuzz|cross|package|bench..." >&2
  exit 2
}

# What building the window needs: compiler, CMake and Ninja, Qt Widgets with its SVG module, the
# font the window's layout is measured in, zlib for the checks (required) and the optional xz,
# bzip2 and zstd decoders, xcb for the X11 icon name, and Qt's Wayland platform for Wayland
# sessions.
build=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-svg-dev qt6-wayland fonts-liberation
  zlib1g-dev liblzma-dev libbz2-dev libzstd-dev libxcb1-dev
)

packages=()
arches=()
[ $# -gt 0 ] || usage
for purpose in "$@"; do
  case "$purpose" in
  run)
    packages+=("${build[@]}")
    ;;
  test)
    packages+=(
      "${build[@]}" librsvg2-bin
      # The engine's, the ZIP check's and the command-line tool's tests; the benchmarks, which the
      # development build compiles with warnings as errors too.
      libgtest-dev libbenchmark-dev
      # The ZIP check's tests make their archives with a python3 script, and with zip and bsdtar
      # (libarchive-tools) for the archives Python does not write; unzip, bsdtar and Python's
      # zipfile read each one, to show that the ZIP tools accept it.
      python3 zip libarchive-tools unzip
      # The format check's samples are written by the programs that make such files, and with
      # python3 where none does: gzip, JPEG (libjpeg-turbo-progs), xz, bzip2, zstd, tar, 7z
      # (p7zip-full), ImageMagick, ffmpeg, qpdf, sqlite3, and a GDBM database (python3-gdbm).
      gzip libjpeg-turbo-progs xz-utils bzip2 zstd tar p7zip-full imagemagick ffmpeg qpdf sqlite3
      python3-gdbm
      # lzip, LZ4, compress (ncompress), cpio and Cabinet (gcab) files, gettext catalogs
      # (msgfmt); fonts with fontTools and its Brotli for WOFF2, Type 1 fonts assembled with t1asm
      # (t1utils), icons with icotool (icoutils); programs and libraries built by gcc, for Windows
      # by MinGW-w64 and for arm64 and s390x by their cross compilers.
      lzip lz4 ncompress cpio gcab python3-fonttools python3-brotli t1utils icoutils gettext
      gcc-mingw-w64-x86-64 gcc-aarch64-linux-gnu gcc-s390x-linux-gnu
      # The desktop files' checks of the installed tree (xdg-mime asks mimetype, from
      # libfile-mimeinfo-perl; gio launches the desktop entry).
      desktop-file-utils appstream shared-mime-info xdg-utils libfile-mimeinfo-perl
      libglib2.0-bin man-db file
      # The window on Wayland, under weston.
      weston
      # The window under real window managers and the start-up benchmark: an X server without a
      # screen (Xvfb), openbox and icewm, xdotool to drive them; x11-utils (xprop, xwininfo) to
      # look at what a window manager made of one when that test fails.
      xvfb openbox icewm xdotool x11-utils
      # The window as a screen reader sees it: the accessibility bus and its registry, the Python
      # client that walks the tree, and a session bus to carry them (dbus-run-session).
      at-spi2-core python3-pyatspi dbus-daemon
    )
    ;;
  format)
    # The files git tracks, laid out by clang-format.
    packages+=(git clang-format)
    ;;
  fuzz)
    # libFuzzer and the sanitizer runtimes come in libclang-rt-14-dev, which clang only
    # recommends; the seeds are the tests' samples, made with the test purpose's programs.
    packages+=(clang libclang-rt-14-dev cmake ninja-build)
    ;;
  cross)
    packages+=(
      cmake ninja-build
      # cofferly-cli for Windows, built with mingw-w64 against its zlib, and run under wine.
      g++-mingw-w64-x86-64 libz-mingw-w64-dev wine wine64
      # The Linux cross compilers and qemu-user to run what they build. The arm64 build links
      # Debian's arm64 compression libraries, installed beside the host's (multiarch), and its
      # tests run on those and on the arm64 C++ runtime; googletest's sources are compiled for
      # each target. The s390x build unpacks its libraries instead
      # (scripts/cross/s390x-sysroot.sh), and makes a big-endian C.UTF-8 locale from the locale
      # sources in locales. Google Benchmark for arm64 builds the transform benchmark that
      # bench/README.md runs under qemu-aarch64.
      g++-aarch64-linux-gnu g++-s390x-linux-gnu qemu-user googletest
      zlib1g-dev:arm64 liblzma-dev:arm64 libzstd-dev:arm64 libbz2-dev:arm64 libstdc++6:arm64
      libbenchmark-dev:arm64 locales
    )
    arches+=(arm64 s390x)
    ;;
  package)
    # dpkg-shlibdeps works out the package's dependencies, lintian checks it.
    packages+=(dpkg-dev lintian)
    ;;
  bench)
    # Whole files against openssl with hyperfine (python3 works out the ratios); the peak memory
    # from GNU time.
    packages+=(hyperfine openssl time python3)
    ;;
  *) usage ;;
  esac
done

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

# apt offers arm64 and s390x packages once dpkg takes them as foreign architectures: the arm64 ones
# are installed, the s390x ones downloaded by scripts/cross/s390x-sysroot.sh.
foreign=$(dpkg --print-foreign-architectures)
added=()
for arch in "${arches[@]}"; do
  grep -qx "$arch" <<<"$foreign" || added+=("$arch")
done
for arch in "${added[@]}"; do
  $sudo dpkg --add-architecture "$arch"
done

# A package named without an architecture is the machine's own (or one for all): the same
# library installed only for another architecture, as the cross builds have them, does not count.
native=$(dpkg --print-architecture)
installed() {
  case "$1" in
  *:*) dpkg-query -W -f='${Status}\n' "$1" 2>/dev/null | grep -q "^install ok installed$" ;;
  *) dpkg-query -W -f='${Status} ${Architecture}\n' "$1" 2>/dev/null |
       grep -Eq "^install ok installed ($native|all)$" ;;
  esac
}

missing=()
for p in $(printf '%s\n' "${packages[@]}" | sort -u); do
  installed "$p" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && [ ${#added[@]} -eq 0 ] && exit 0

$sudo apt-get update -q
[ ${#missing[@]} -eq 0 ] && exit 0
echo "install-deps.sh: installing ${#missing[@]} packages for $*: ${missing[*]}"
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
