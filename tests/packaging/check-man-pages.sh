#!/bin/sh
# Both manual pages render with every roff warning switched on, and say nothing on stderr.
# Usage: check-man-pages.sh WORK_DIR MANDIR
set -eu
work=$1 mandir=$2
. "$(dirname "$0")/prefix-env.sh"

for page in cofferly cofferly-cli; do
    file=$mandir/man1/$page.1.gz
    if ! env -i PATH="$PATH" LC_ALL=C.UTF-8 HOME="$work/home" MANWIDTH=80 \
        man --warnings=w -l "$file" >"$work/$page.txt" 2>"$work/$page.err"; then
        fail "man could not render $file"
    fi
    [ -s "$work/$page.err" ] && fail "$file: $(cat "$work/$page.err")"
    grep -q "^NAME" "$work/$page.txt" || fail "$file renders without a NAME section"
done
exit "$failed"
