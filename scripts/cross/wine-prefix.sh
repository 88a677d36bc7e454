# Sourced by the scripts that run Windows programs: wine without a display or sound, quiet, in a
# prefix of its own under the system's temporary folder that is removed when the script ends.
WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/cofferly-wine.XXXXXX")
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY=
trap 'wineserver -k 2>/dev/null || true; rm -rf "$WINEPREFIX"' EXIT
# One wine server for the whole run: one that shut down between two programs could drop the
# next one's connection.
wineserver -p >/dev/null 2>&1
wineboot --init >/dev/null 2>&1 || true
