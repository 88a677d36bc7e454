#!/bin/sh
# The newest release named by the AppStream metadata, the Debian changelog and the manual pages is
# the version being built.
# Usage: check-release.sh VERSION PACKAGING_SOURCE_DIR
set -eu
version=$1 source=$2
failed=0

check() {
    [ "$2" = "$version" ] || { printf 'FAIL: %s names %s, the project is %s\n' "$1" "$2" "$version" >&2; failed=1; }
}

check "the AppStream metadata" \
    "$(sed -n 's/.*<release [^>]*version="\([^"]*\)".*/\1/p' "$source/example.cofferly.Cofferly.metainfo.xml" | head -n 1)"
check "the Debian changelog" "$(sed -n '1s/^cofferly (\([^)]*\)).*/\1/p' "$source/changelog")"
for page in cofferly.1 cofferly-cli.1; do
    check "$page" "$(sed -n '1s/^\.TH .* "Cofferly \([^"]*\)".*/\1/p' "$source/$page")"
done
exit "$failed"
