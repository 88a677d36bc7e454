#!/bin/sh
# A name is a bag file's exactly when the program would unlock it: its last four characters are
# .CFY in any letter case.
# Usage: check-bag-names.sh WORK_DIR DATADIR
set -eu
work=$1 datadir=$2
. "$(dirname "$0")/prefix-env.sh"

bagType=application/x-cofferly-bag
files=$work/bag-names
rm -rf "$files"
mkdir -p "$files"

while IFS='|' read -r name isBag; do
    # One block of bytes that no content sniffing claims, so that only the name decides.
    head -c 4096 /dev/zero | tr '\000' '\245' >"$files/$name"
    type=$(inPrefix xdg-mime query filetype "$files/$name")
    if [ "$isBag" = yes ] && [ "$type" != "$bagType" ]; then
        fail "'$name' is $type, expected $bagType"
    elif [ "$isBag" = no ] && [ "$type" = "$bagType" ]; then
        fail "'$name' is $bagType, expected another type"
    fi
done <<'CASES'
x.CFY|yes
x.cfy|yes
x.Cfy|yes
report.zip.cFY|yes
x.CFY.zip|no
xCFY|no
x.CFY |no
x.CF|no
CASES

exit "$failed"
