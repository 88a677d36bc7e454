#!/usr/bin/env bash
# Runs a built test suite as an ordinary user (nobody, uid 65534), as a contributor runs it: over a
# copy of the build folder that the user owns, with a home and a temporary folder of its own. Run
# it as root on a built folder; scripts/test.sh --as-user builds and then runs it, as CI does for
# the sanitizer build.
# Usage: scripts/test-as-user.sh [BUILD_DIR]    (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."

build=$(realpath "${1:-build}")
user=65534
fail() {
  echo "test-as-user.sh: $*" >&2
  exit 2
}
[ "$(id -u)" -eq 0 ] || fail "needs root; as an ordinary user, run scripts/test.sh itself"
[ -f "$build/CTestTestfile.cmake" ] || fail "$build holds no built tests"

asUser() {
  setpriv --reuid="$user" --regid="$user" --clear-groups \
    env -i PATH="$PATH" LANG=C.UTF-8 HOME="$work/home" TMPDIR="$work/tmp" "$@"
}

work=$(mktemp -d "${TMPDIR:-/tmp}/cofferly-as-user.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/home" "$work/tmp"
# The object files are left behind: the tests need the programs, not what they were linked from.
copy=$work/build
mkdir "$copy"
tar -C "$build" --exclude='*.o' -cf - . | tar -C "$copy" -xf -

# The copy's test and install scripts name the build folder by its path: point them at the copy.
from=$(printf '%s' "$build" | sed 's/[]\/$*.^[]/\\&/g')
to=$(printf '%s' "$copy" | sed 's/[\/&]/\\&/g')
grep -rlF --include='*.cmake' "$build" "$copy" |
  xargs -r sed -i "s/${from}\([^-A-Za-z0-9_.]\|\$\)/${to}\1/g"
chown -R "$user:$user" "$work"

asUser test -r "$PWD/CMakeLists.txt" || fail "uid $user cannot read the checkout at $PWD"
asUser test -w "$copy" || fail "uid $user cannot reach $work; set TMPDIR to a folder it can"
asUser ctest --test-dir "$copy" --output-on-failure --parallel 2
