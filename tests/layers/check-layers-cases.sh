#!/bin/sh
# The layer check passes each allowed include and fails each forbidden one, naming its line. One
# tree holds a few empty project headers and one file per case, Case<N>.cpp in the case's folder,
# whose second line is the case's include; the check runs once over it all.
# Usage: check-layers-cases.sh CHECK_LAYERS_SCRIPT
set -eu
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tree=$work/tree
failed=0

for header in engine/Keys.h engine/InOutError.h cli/Options.h ui/kit/Form.h ui/lock.h \
    ui/lockPacer.h ui/Unit2.h checks/zip/ZipCheck.h; do
    mkdir -p "$tree/${header%/*}"
    : >"$tree/$header"
done

cat >"$work/cases" <<'CASES'
engine|#include "Keys.h"|pass
engine|#include "engine/Keys.h"|pass
engine|#include <vector>|pass
engine|#include <sys/stat.h>|pass
engine|#include <fcntl.h>|pass
engine|#include <QString>|fail
engine|#include <QtCore/QString>|fail
engine|#include <zlib.h>|fail
engine|#include <gtest/gtest.h>|fail
engine|#include "ui/kit/Form.h"|fail
engine|#include "../cli/Options.h"|fail
engine|#include "checks/zip/ZipCheck.h"|fail
cli|#include "engine/Keys.h"|pass
cli|#include "Options.h"|pass
cli|#include <termios.h>|pass
cli|#include "ui/lock.h"|fail
cli|#include "ui/kit/Form.h"|fail
cli|#include <QCoreApplication>|fail
ui/kit|#include <QWidget>|pass
ui/kit|#include "ui/kit/Form.h"|pass
ui/kit|#include "Form.h"|pass
ui/kit|#include <xcb/xcb.h>|pass
ui/kit|#include "engine/InOutError.h"|fail
ui/kit|#include "ui/lock.h"|fail
ui/kit|#include "ui/lockPacer.h"|fail
ui/kit|#include "../Unit2.h"|fail
ui|#include "engine/Keys.h"|pass
ui|#include "ui/kit/Form.h"|pass
ui|#include <QWidget>|pass
ui|#include "cli/Options.h"|fail
ui|#include <xcb/xcb.h>|fail
checks|#include <zlib.h>|pass
checks|#include <zip.h>|fail
checks|#include <lzma.h>|pass
cli|#include <zstd.h>|fail
checks|#include "engine/Keys.h"|pass
checks|#include "ZipCheck.h"|pass
checks|#include <QString>|fail
checks|#include "cli/Options.h"|fail
checks|#include "ui/kit/Form.h"|fail
app|#include "ui/lock.h"|pass
app|#include "cli/Options.h"|fail
CASES

number=0
while IFS='|' read -r folder include verdict; do
    number=$((number + 1))
    mkdir -p "$tree/$folder"
    printf '// One include, on line 2.\n%s\n' "$include" >"$tree/$folder/Case$number.cpp"
done <"$work/cases"

if sh "$check" "$tree" 2>"$work/out"; then
    echo "FAIL: the check passed a tree with forbidden includes" >&2
    failed=1
fi

number=0
while IFS='|' read -r folder include verdict; do
    number=$((number + 1))
    if grep -qF "$folder/Case$number.cpp:2: $include" "$work/out"; then got=fail; else got=pass; fi
    if [ "$got" != "$verdict" ]; then
        printf 'FAIL: %s in %s/: expected %s, got %s\n' "$include" "$folder" "$verdict" "$got" >&2
        failed=1
    fi
done <"$work/cases"

[ "$failed" -eq 0 ] || cat "$work/out" >&2
exit "$failed"
