#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Cofferly need.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-svg-dev qt6-base-dev-tools fonts-liberation
  libgtest-dev libgmock-dev libbenchmark-dev hyperfine openssl
  librsvg2-bin desktop-file-utils appstream shared-mime-info xdg-utils man-db lintian file dpkg-dev
  libfile-mimeinfo-perl libglib2.0-bin
  time python3
  xvfb xauth
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
