#!/usr/bin/env bash
# Installs what is needed, builds Cofferly with warnings as errors and runs every test. Root is not
# needed: run it as yourself (packages are installed through sudo when some are missing).
#   scripts/test.sh                        the dev preset, in build/
#   scripts/test.sh --sanitize             the sanitize preset (AddressSanitizer and UBSan), in
#                                          build-sanitize/
#   scripts/test.sh [--sanitize] --as-user run as root, the tests run as an ordinary user
#                                          (scripts/test-as-user.sh); as anyone else it changes
#                                          nothing
set -euo pipefail
cd "$(dirname "$0")/.."

preset=dev
asUser=false
for option in "$@"; do
  case "$option" in
  --sanitize) preset=sanitize ;;
  --as-user) asUser=true ;;
  *) echo "usage: scripts/test.sh [--sanitize] [--as-user]" >&2; exit 2 ;;
  esac
done

bash scripts/install-deps.sh test

# Ninja for a build folder made here; one made before keeps the generator it was made with.
export CMAKE_GENERATOR=${CMAKE_GENERATOR:-Ninja}
cmake --preset "$preset"
cmake --build --preset "$preset" --parallel 2
if $asUser && [ "$(id -u)" -eq 0 ]; then
  bash scripts/test-as-user.sh "build$([ "$preset" = dev ] || echo "-$preset")"
else
  ctest --preset "$preset" --parallel 2
fi
