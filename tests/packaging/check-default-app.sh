#!/bin/sh
# Opening a bag file from the file manager starts Cofferly.
# Usage: check-default-app.sh WORK_DIR DATADIR
set -eu
work=$1 datadir=$2
. "$(dirname "$0")/prefix-env.sh"

app=$(inPrefix xdg-mime query default application/x-cofferly-bag)
[ "$app" = example.cofferly.Cofferly.desktop ] ||
    fail "bag files open with '$app', expected example.cofferly.Cofferly.desktop"
exit "$failed"
