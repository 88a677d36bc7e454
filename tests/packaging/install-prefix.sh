#!/bin/sh
# Installs the project into a scratch prefix, as a user installs it under ~/.local; the install
# step itself refreshes the prefix's MIME and desktop caches, which the checks that follow read.
# Usage: install-prefix.sh CMAKE BUILD_DIR WORK_DIR PREFIX DATADIR
set -eu
cmake=$1 build=$2 work=$3 prefix=$4 datadir=$5

rm -rf "$work"
mkdir -p "$work/home/.config"
"$cmake" --install "$build" --prefix "$prefix"
for cache in mime/mime.cache applications/mimeinfo.cache; do
    [ -f "$datadir/$cache" ] || { echo "FAIL: the install step left no $datadir/$cache" >&2; exit 1; }
done
