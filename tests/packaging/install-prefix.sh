#!/bin/sh
# Installs the project into a scratch prefix and refreshes the caches that the package's triggers
# refresh on a real system.
# Usage: install-prefix.sh CMAKE BUILD_DIR WORK_DIR PREFIX DATADIR
set -eu
cmake=$1 build=$2 work=$3 prefix=$4 datadir=$5

rm -rf "$work"
mkdir -p "$work/home/.config"
"$cmake" --install "$build" --prefix "$prefix"
update-mime-database "$datadir/mime"
update-desktop-database "$datadir/applications"
