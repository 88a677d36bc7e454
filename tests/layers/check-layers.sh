#!/bin/sh
# Fails when a source file reaches across its layer's boundary with an #include, and prints every
# such line as FILE:LINE: TEXT. What each layer may include besides the standard and system
# headers (the layers table below):
#
#   engine/     itself
#   checks/     itself, engine/, zlib, and the optional decoders liblzma, libbz2, libzstd
#   cli/        itself, engine/, checks/
#   ui/kit/     itself, Qt, xcb
#   ui/         the forms: ui/ (the kit included), engine/, checks/, Qt
#   app/        itself, ui/, engine/, checks/, Qt
#
# A quoted include is looked up beside the including file first, then from the top of the tree,
# as the compiler does; one found in neither place is taken to be generated beside the includer.
# Usage: check-layers.sh SOURCE_DIR
set -eu
cd "$1"

list=$(mktemp)
trap 'rm -f "$list"' EXIT
for folder in engine checks cli ui app; do
    [ ! -d "$folder" ] || find "$folder" -type f \( -name '*.cpp' -o -name '*.h' \)
done | LC_ALL=C sort >"$list"
[ -s "$list" ] || { echo "check-layers: no sources under $1" >&2; exit 1; }

# shellcheck disable=SC2046 # one argument per source path; the paths hold no blanks
awk -v layers='
engine|engine|
checks|checks engine|zlib decoders
cli|cli engine checks|
ui/kit|ui/kit|qt xcb
ui|ui engine checks|qt
app|app ui engine checks|qt
' '
BEGIN {
    n = split(layers, rows, "\n")
    for (i = 1; i <= n; i++) {
        if (split(rows[i], cell, "|") != 3) continue
        layerCount++
        layerDir[layerCount] = cell[1]
        layerMay[layerCount] = cell[2]
        layerLibs[layerCount] = " " cell[3] " "
        layerSays[layerCount] = cell[2]
        gsub(/ /, "/, ", layerSays[layerCount])
        layerSays[layerCount] = layerSays[layerCount] "/"
        if (index(layerLibs[layerCount], " qt ")) layerSays[layerCount] = layerSays[layerCount] ", Qt"
        if (index(layerLibs[layerCount], " xcb ")) layerSays[layerCount] = layerSays[layerCount] ", xcb"
        if (index(layerLibs[layerCount], " zlib ")) layerSays[layerCount] = layerSays[layerCount] ", zlib"
        if (index(layerLibs[layerCount], " decoders "))
            layerSays[layerCount] = layerSays[layerCount] ", lzma.h, bzlib.h, zstd.h"
    }
    # The C library, POSIX, Linux and Windows headers; the C++ library has names without a dot.
    cHeaders = "^(assert|complex|ctype|errno|fenv|float|inttypes|iso646|limits|locale|math|" \
        "setjmp|signal|stdalign|stdarg|stdatomic|stdbool|stddef|stdint|stdio|stdlib|stdnoreturn|string|" \
        "tgmath|threads|time|uchar|wchar|wctype|aio|cpio|dirent|dlfcn|fcntl|fmtmsg|fnmatch|ftw|" \
        "glob|grp|iconv|langinfo|libgen|monetary|mqueue|ndbm|netdb|nl_types|poll|pthread|pwd|" \
        "regex|sched|search|semaphore|spawn|strings|syslog|tar|termios|ulimit|unistd|utime|" \
        "utmpx|wordexp|endian|err|features|getopt|malloc|paths|pty|sysexits|windows|io)\\.h$"
}
FNR == NR { present[$0] = 1; next }
/^[ \t]*#[ \t]*include[ \t]*[<"]/ { Check(FILENAME, FNR, $0) }
END { exit failed }

function LayerOf(path,    i, best) {
    best = 0
    for (i = 1; i <= layerCount; i++)
        if (index(path, layerDir[i] "/") == 1)
            if (best == 0 || length(layerDir[i]) > length(layerDir[best]))
                best = i
    return best
}

function Normal(path,    n, part, i, out, depth, stack) {
    n = split(path, part, "/")
    depth = 0
    for (i = 1; i <= n; i++) {
        if (part[i] == "." || part[i] == "") continue
        if (part[i] == "..") { if (depth > 0) depth--; else stack[++depth] = ".."; continue }
        stack[++depth] = part[i]
    }
    out = ""
    for (i = 1; i <= depth; i++) out = out (i > 1 ? "/" : "") stack[i]
    return out
}

function IsSystem(name) {
    return name ~ /^[a-z_0-9]+$/ || name ~ cHeaders ||
        name ~ /^(sys|linux|asm|arpa|net|netinet)\/[a-z_0-9\/]+\.h$/
}

function IsLibrary(name, libs) {
    if (index(libs, " qt ") &&
        (name ~ /^Q[A-Za-z0-9_]*$/ || name ~ /^Qt[A-Za-z0-9]+\// || name ~ /^q[a-z0-9_]+\.h$/))
        return 1
    if (index(libs, " xcb ") && name ~ /^xcb\/[a-z_0-9]+\.h$/)
        return 1
    if (index(libs, " decoders ") && name ~ /^(lzma|bzlib|zstd)\.h$/)
        return 1
    return index(libs, " zlib ") && name ~ /^zlib\.h$/
}

function InFolders(path, folders,    n, f, i) {
    n = split(folders, f, " ")
    for (i = 1; i <= n; i++)
        if (index(path, f[i] "/") == 1) return 1
    return 0
}

function Check(file, line, text,    layer, name, dir, target, quoted) {
    layer = LayerOf(file)
    if (layer == 0) return
    quoted = text ~ /include[ \t]*"/
    name = text
    sub(/^[^<"]*[<"]/, "", name)
    sub(/[>"].*$/, "", name)
    dir = file
    sub(/\/[^\/]*$/, "", dir)
    if (quoted) {
        if (Normal(dir "/" name) in present) target = Normal(dir "/" name)
        else if (Normal(name) in present || index(name, "/")) target = Normal(name)
        else target = Normal(dir "/" name)
    } else {
        if (IsSystem(name) || IsLibrary(name, layerLibs[layer])) return
        target = Normal(name)
    }
    if (InFolders(target, layerMay[layer])) return
    printf "%s:%d: %s\n    (%s/ may include only %s and the standard and system headers)\n", \
        file, line, text, layerDir[layer], layerSays[layer] > "/dev/stderr"
    failed = 1
}
' "$list" $(cat "$list")
