#!/usr/bin/env bash
# Runs a built test suite once more as an ordinary user (nobody, uid 65534), as a contributor runs
# it: over a copy of the build folder that the user owns, with a home and a temporary folder of
# its own. Run it as root after scripts/test.sh; CI does.
# Usage: scripts/test-as-user.sh [BUILD_DIR]    (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."

build=$(realpath "${1:-build}")
user=65534
[ "$(id -u)" -eq 0 ] ||
  { echo "test-as-user.sh: needs root; as an ordinary user, run scripts/test.sh itself" >&2; exit 2; }
[ -f "$build/CTestTestfile.cmake" ] || { echo "test-as-user.sh: $build holds no built tests" >&2; exit 2; }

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
pattern=$(printf '%s' "$build" | sed 's/[]\/$*.^[]/\\&/g')
grep -rlF --include='*.cmake' "$build" "$copy" |
  xargs -r sed -i "s/${pattern}\([^-A-Za-z0-9_.]\|\$\)/$(printf '%s' "$copy" | sed 's/[\/&]/\\&/g')\1/g"
chown -R "$user:$user" "$work"

asUser test -r "$PWD/CMakeLists.txt" ||
  { echo "test-as-user.sh: uid $user cannot read the checkout at $PWD" >&2; exit 2; }
asUser ctest --test-dir "$copy" --output-on-failure --parallel 2
