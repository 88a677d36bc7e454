#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Cofferly need, through sudo
# when not run as root. Each group says which script or test wants it.
set -euo pipefail

packages=(
  # The build: compiler, CMake and Ninja, Qt Widgets with its SVG module, and the font the
  # window's layout is measured in.
  cmake ninja-build g++
  qt6-base-dev qt6-svg-dev fonts-liberation
  # The ZIP check unpacks entries with zlib when asked to compare them with their CRC; the format
  # check decodes gzip members and computes PNG chunks' CRCs with it.
  zlib1g-dev pkg-config
  # The window layer writes the X11 icon name through xcb, found through pkg-config; the window
  # manager test and the start-up benchmark ask the X server about windows with it too.
  libxcb1-dev
  # The engine's, the ZIP check's and the command-line tool's tests; the benchmarks.
  libgtest-dev libbenchmark-dev
  # The ZIP check's tests and benchmark make their archives with a python3 script, and with zip
  # and bsdtar (libarchive-tools) for the archives Python does not write; the tests have unzip,
  # bsdtar and Python's zipfile read each one, to show that the ZIP tools accept it.
  python3 zip libarchive-tools unzip
  # The format check decodes xz, bzip2 and zstd contents with their libraries, each optional at
  # build time.
  liblzma-dev libbz2-dev libzstd-dev
  # The format check's tests write their samples with the programs that make such files, and
  # with python3 where none does: gzip, JPEG (libjpeg-turbo-progs), xz, bzip2, zstd, tar, 7z
  # (p7zip-full), ImageMagick, ffmpeg, qpdf, sqlite3.
  gzip libjpeg-turbo-progs xz-utils bzip2 zstd tar p7zip-full imagemagick ffmpeg qpdf sqlite3
  # bench/compare_files.sh times whole files against openssl with hyperfine (and works out the
  # ratios in python3); bench/peak_memory.sh reads the peak from GNU time.
  hyperfine openssl time
  # The desktop files: icons rendered from SVG, and the checks of the installed tree
  # (xdg-mime asks mimetype, from libfile-mimeinfo-perl; gio launches the desktop entry).
  librsvg2-bin desktop-file-utils appstream shared-mime-info xdg-utils libfile-mimeinfo-perl
  libglib2.0-bin man-db file
  # packaging/check-deb.sh: dpkg-shlibdeps works out the package's dependencies, lintian checks it.
  dpkg-dev lintian
  # The window on Wayland: Qt's Wayland platform, and weston as the compositor it runs under.
  qt6-wayland weston
  # The window under real window managers and the start-up benchmark: an X server without a
  # screen (Xvfb), openbox and icewm, xdotool to drive them; x11-utils (xprop, xwininfo) to look at
  # what a window manager made of one when that test fails.
  xvfb openbox icewm xdotool x11-utils
  # The window as a screen reader sees it: the accessibility bus and its registry, the Python
  # client that walks the tree, and a session bus to carry them (dbus-run-session).
  at-spi2-core python3-pyatspi dbus-daemon
  # scripts/check-format.sh: the files git tracks, laid out by clang-format.
  git clang-format
  # scripts/test-cross.sh: cofferly-cli for Windows, built with mingw-w64 against its zlib, and run
  # under wine.
  g++-mingw-w64-x86-64 libz-mingw-w64-dev wine wine64
  # scripts/fuzz.sh builds the ZIP check's fuzz targets with clang; libFuzzer and the sanitizer
  # runtimes come in libclang-rt-14-dev, which clang only recommends.
  clang libclang-rt-14-dev
  # scripts/cross/linux.sh: the cross compilers, and qemu-user to run what they build. The arm64
  # build links the compression libraries of Debian's arm64 packages, installed beside the host's
  # (multiarch), and its tests run on those and on the arm64 C++ runtime. The s390x build unpacks
  # its libraries instead (scripts/cross/s390x-sysroot.sh), and makes a big-endian C.UTF-8 locale
  # from the locale sources in locales. Google Benchmark for arm64 builds the transform benchmark
  # that bench/README.md runs under qemu-aarch64.
  g++-aarch64-linux-gnu g++-s390x-linux-gnu qemu-user
  zlib1g-dev:arm64 liblzma-dev:arm64 libzstd-dev:arm64 libbz2-dev:arm64 libstdc++6:arm64
  libbenchmark-dev:arm64 locales
)

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

# apt offers arm64 and s390x packages once dpkg takes them as foreign architectures: the arm64 ones
# above are installed, the s390x ones downloaded by scripts/cross/s390x-sysroot.sh.
foreign=$(dpkg --print-foreign-architectures)
added=()
for arch in arm64 s390x; do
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
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && [ ${#added[@]} -eq 0 ] && exit 0

$sudo apt-get update -q
[ ${#missing[@]} -eq 0 ] && exit 0
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
