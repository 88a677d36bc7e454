#!/usr/bin/env bash
# Makes the folder that the s390x cross build gets as COFFERLY_SYSROOT, in two roles:
# - what it links statically: the headers and .a files of Debian's s390x compression library
#   packages. Those -dev packages cannot be installed beside the host's here, so they are
#   downloaded into DOWNLOADS and unpacked instead;
# - the root that qemu-s390x gives the tests: lib/ links to the cross toolchain's C library, and
#   usr/lib/locale/C.utf8 is a big-endian build of the C.UTF-8 locale (the host's is
#   little-endian, which the s390x C library cannot read).
# Does nothing when SYSROOT already holds all of it.
# Usage: scripts/cross/s390x-sysroot.sh SYSROOT DOWNLOADS
set -euo pipefail

[ $# -eq 2 ] || {
  echo "usage: scripts/cross/s390x-sysroot.sh SYSROOT DOWNLOADS" >&2
  exit 2
}
sysroot=$1
downloads=$2
packages=(zlib1g-dev:s390x liblzma-dev:s390x libzstd-dev:s390x libbz2-dev:s390x)
stamp=$sysroot/contents
contents="${packages[*]} lib C.utf8"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$contents" ]; then
  exit 0
fi

# apt knows s390x packages once scripts/install-deps.sh has made it a foreign architecture. Lists
# too old for the archive's current files are refreshed once.
download() { (cd "$downloads" && apt-get download -q "${packages[@]}"); }
rm -rf "$sysroot" "$downloads"
mkdir -p "$sysroot" "$downloads"
if ! download; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -q
  download
fi
for deb in "$downloads"/*.deb; do
  dpkg-deb -x "$deb" "$sysroot"
done
ln -s /usr/s390x-linux-gnu/lib "$sysroot/lib"
mkdir -p "$sysroot/usr/lib/locale"
localedef --big-endian -i C -f UTF-8 "$sysroot/usr/lib/locale/C.utf8"
echo "$contents" >"$stamp"
