#!/bin/sh
# The icons that the launcher and the bag file type name are installed at every size, each PNG
# drawn at the size its folder names.
# Usage: check-icons.sh WORK_DIR DATADIR
set -eu
work=$1 datadir=$2
. "$(dirname "$0")/prefix-env.sh"

hicolor=$datadir/icons/hicolor
appIcon=$(sed -n 's/^Icon=//p' "$datadir/applications/example.cofferly.Cofferly.desktop")
bagIcon=$(sed -n 's|^application/x-cofferly-bag:||p' "$datadir/mime/icons")
[ -n "$appIcon" ] || fail "the desktop entry names no icon"
[ -n "$bagIcon" ] || fail "the bag file type names no icon"

for icon in "apps/$appIcon" "mimetypes/$bagIcon"; do
    context=${icon%%/*} name=${icon#*/}
    svg=$hicolor/scalable/$context/$name.svg
    case $(file -b "$svg" 2>&1) in
    *SVG*) ;;
    *) fail "$svg is no SVG image" ;;
    esac
    for size in 16 24 32 48 64 128 256; do
        png=$hicolor/${size}x$size/$context/$name.png
        case $(file -b "$png" 2>&1) in
        "PNG image data, $size x $size,"*) ;;
        *) fail "$png is not a $size x $size PNG: $(file -b "$png" 2>&1)" ;;
        esac
    done
done
exit "$failed"
