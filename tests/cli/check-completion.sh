#!/bin/bash
# The bash completion for cofferly-cli loads in a plain bash, registers itself, offers every long
# option that the manual page lists, completes FILEs with file names (a name with blanks kept
# whole) and the folder of --output-dir with folders only.
# Usage: check-completion.sh COMPLETION_FILE MANUAL_PAGE
set -u
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

# shellcheck source=/dev/null
source "$1" || { echo "FAIL: $1 does not load" >&2; exit 1; }
complete -p cofferly-cli | grep -q -- "-F _cofferly_cli" || fail "no completion registered"

offered() {
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _cofferly_cli
    printf '%s\n' "${COMPREPLY[@]}"
}

# Each item of the manual page's OPTIONS section starts with a line that names the option, its
# long form last, with an '=' where it takes a value.
manual_options=$(sed -n '/^\.SH OPTIONS/,/^\.SH /p' "$2" | grep -A1 '^\.TP' |
    sed -n 's/.*\(\\-\\-[a-z\\-]*=\?\).*/\1/p' | sed 's/\\-/-/g')
[ "$(wc -l <<<"$manual_options")" -ge 15 ] || fail "the manual page lists too few options"
options=$(offered cofferly-cli --)
for option in $manual_options; do
    grep -qx -- "$option" <<<"$options" || fail "option $option is not offered"
done

work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
mkdir dest-folder
: >data.zip
: >data.zip.CFY
: >'my file.zip'
mkdir 'my folder'

[ "$(offered cofferly-cli -q dat | sort | tr '\n' ' ')" = "data.zip data.zip.CFY " ] ||
    fail "FILE names are not completed"
[ "$(offered cofferly-cli my | sort | tr '\n' '|')" = "my file.zip|my folder|" ] ||
    fail "a FILE name with a blank is not offered whole"
[ "$(offered cofferly-cli -o 'my f')" = "my folder" ] ||
    fail "a folder name with a blank is not offered whole for --output-dir"
[ "$(offered cofferly-cli -o de)" = "dest-folder" ] || fail "--output-dir does not offer the folder"
[ -z "$(offered cofferly-cli --output-dir dat)" ] || fail "--output-dir offers files"
[ "$(offered cofferly-cli -- --s)" = "" ] || fail "options are offered after --"
exit "$failed"
