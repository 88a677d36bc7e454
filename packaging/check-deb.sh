#!/usr/bin/env bash
# Builds the Debian package from a configured build folder, checks it with lintian, installs it on
# this machine with apt-get, checks what got installed and removes the package again. The package
# is made from a Release build, which carries the distribution's hardening flags.
# Usage: packaging/check-deb.sh BUILD_DIR      (for example build-release: cmake --preset release)
set -euo pipefail

build=$(realpath "${1:?usage: check-deb.sh BUILD_DIR}")
out=$build/deb
buildType=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")
if [ "$buildType" != Release ]; then
  echo "check-deb.sh: $build is a ${buildType:-default} build; the package is made from a" \
    "Release build (cmake --preset release)" >&2
  exit 1
fi
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
bash "$(dirname "$0")/../scripts/install-deps.sh" package

# The check ends by removing the package, which must not take away an installation of the user's.
if dpkg-query -W -f='${Status}' cofferly 2>/dev/null | grep -q "ok installed"; then
  echo "check-deb.sh: cofferly is installed on this machine already; remove it first" >&2
  exit 1
fi

cmake --build "$build" --parallel 2
rm -rf "$out"
(cd "$build" && cpack -G DEB -B "$out")
deb=$(find "$out" -maxdepth 1 -name 'cofferly_*.deb')
dpkg-deb --info "$deb"
dpkg-deb --contents "$deb"

echo "== lintian"
# Every tag fails the check, info tags (hardening, unneeded sections) included.
lintian --display-info --info --fail-on error,warning,info "$deb"

echo "== install"
removePackage() { $sudo env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q cofferly; }
trap removePackage EXIT
# apt-get, unlike dpkg -i, fetches whatever the computed dependencies still lack.
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$deb"
changed=$($sudo dpkg --verify cofferly || true)
if [ -n "$changed" ]; then
  echo "check-deb.sh: installed files differ from the package:" >&2
  echo "$changed" >&2
  exit 1
fi
/usr/bin/cofferly-cli --version
# The shared MIME database is rebuilt by a trigger once the package's type is unpacked.
grep -q ':application/x-cofferly-bag:' /usr/share/mime/globs2 ||
  { echo "check-deb.sh: the bag file type did not reach the MIME database" >&2; exit 1; }

echo "== remove"
trap - EXIT
removePackage
left=$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { sub(/^\./, "", $6); print $6 }' |
  while read -r path; do [ ! -e "$path" ] || echo "$path"; done)
if [ -n "$left" ]; then
  echo "check-deb.sh: files left behind after removal:" >&2
  echo "$left" >&2
  exit 1
fi
grep -q ':application/x-cofferly-bag:' /usr/share/mime/globs2 &&
  { echo "check-deb.sh: the bag file type stayed in the MIME database" >&2; exit 1; }

echo "check-deb.sh: $deb passes lintian without a tag, installs and removes cleanly"
