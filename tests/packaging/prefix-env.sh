# shellcheck shell=sh
# Sourced by the checks of the installed tree. Expects $work (the checks' scratch folder, with the
# home folder that the install step made) and $datadir (the installed data folder).

# Runs a command as a desktop without a session would: it sees the installed tree and nothing of
# the caller's desktop, configuration or home.
inPrefix() {
    env -i PATH="$PATH" LC_ALL=C.UTF-8 HOME="$work/home" \
        XDG_DATA_HOME="$datadir" XDG_DATA_DIRS="$datadir" \
        XDG_CONFIG_HOME="$work/home/.config" XDG_CONFIG_DIRS="$work/home/.config" \
        "$@"
}

fail() {
    printf 'FAIL: %s\n' "$*" >&2
    failed=1
}

failed=0
