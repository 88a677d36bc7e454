#!/bin/sh
# The layer check passes each allowed include and fails each forbidden one, naming its line.
# Every case is a tree of a few empty project headers plus one file that includes one thing.
# Usage: check-layers-cases.sh CHECK_LAYERS_SCRIPT
set -eu
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

while IFS='|' read -r file include verdict; do
    tree=$work/tree
    rm -rf "$tree"
    for header in engine/Keys.h engine/InOutError.h cli/Options.h ui/kit/Form.h ui/lock.h \
        ui/lockPacer.h ui/Unit2.h zipcheck/ZipCheck.h; do
        mkdir -p "$tree/${header%/*}"
        : >"$tree/$header"
    done
    mkdir -p "$tree/${file%/*}"
    printf '// One include, on line 2.\n%s\n' "$include" >"$tree/$file"

    if sh "$check" "$tree" 2>"$work/out"; then got=pass; else got=fail; fi
    if [ "$got" != "$verdict" ]; then
        printf 'FAIL: %s with %s: expected %s, got %s\n' "$file" "$include" "$verdict" "$got" >&2
        cat "$work/out" >&2
        failed=1
    elif [ "$got" = fail ] && ! grep -qF "$file:2: $include" "$work/out"; then
        printf 'FAIL: %s with %s: the offending line is not printed\n' "$file" "$include" >&2
        cat "$work/out" >&2
        failed=1
    fi
done <<'CASES'
engine/A.cpp|#include "Keys.h"|pass
engine/A.cpp|#include "engine/Keys.h"|pass
engine/A.cpp|#include <vector>|pass
engine/A.cpp|#include <sys/stat.h>|pass
engine/A.cpp|#include <fcntl.h>|pass
engine/A.cpp|#include <QString>|fail
engine/A.cpp|#include <QtCore/QString>|fail
engine/A.cpp|#include <zip.h>|fail
engine/A.cpp|#include <gtest/gtest.h>|fail
engine/A.cpp|#include "ui/kit/Form.h"|fail
engine/A.cpp|#include "../cli/Options.h"|fail
engine/A.cpp|#include "zipcheck/ZipCheck.h"|fail
cli/A.cpp|#include "engine/Keys.h"|pass
cli/A.cpp|#include "Options.h"|pass
cli/A.cpp|#include <termios.h>|pass
cli/A.cpp|#include "ui/lock.h"|fail
cli/A.cpp|#include "ui/kit/Form.h"|fail
cli/A.cpp|#include <QCoreApplication>|fail
ui/kit/A.cpp|#include <QWidget>|pass
ui/kit/A.cpp|#include "ui/kit/Form.h"|pass
ui/kit/A.cpp|#include "Form.h"|pass
ui/kit/A.cpp|#include "engine/InOutError.h"|fail
ui/kit/A.cpp|#include "ui/lock.h"|fail
ui/kit/A.cpp|#include "ui/lockPacer.h"|fail
ui/kit/A.cpp|#include "../Unit2.h"|fail
ui/A.cpp|#include "engine/Keys.h"|pass
ui/A.cpp|#include "ui/kit/Form.h"|pass
ui/A.cpp|#include <QWidget>|pass
ui/A.cpp|#include "cli/Options.h"|fail
zipcheck/A.cpp|#include <zip.h>|pass
zipcheck/A.cpp|#include "engine/Keys.h"|pass
zipcheck/A.cpp|#include "ZipCheck.h"|pass
zipcheck/A.cpp|#include <QString>|fail
zipcheck/A.cpp|#include "cli/Options.h"|fail
zipcheck/A.cpp|#include "ui/kit/Form.h"|fail
app/main.cpp|#include "ui/lock.h"|pass
app/main.cpp|#include "cli/Options.h"|fail
CASES

exit "$failed"
