#!/usr/bin/env bash
# Installs what is needed, builds Cofferly with warnings as errors and runs every test. Root is not
# needed: run it as yourself (packages are installed through sudo when some are missing).
#   scripts/test.sh             the dev preset, in build/
#   scripts/test.sh --sanitize  the sanitize preset (AddressSanitizer and UBSan), in build-sanitize/
set -euo pipefail
cd "$(dirname "$0")/.."

case "${1:-}" in
"") preset=dev ;;
--sanitize) preset=sanitize ;;
*) echo "usage: scripts/test.sh [--sanitize]" >&2; exit 2 ;;
esac

bash scripts/install-deps.sh test

# Ninja for a build folder made here; one made before keeps the generator it was made with.
export CMAKE_GENERATOR=${CMAKE_GENERATOR:-Ninja}
cmake --preset "$preset"
cmake --build --preset "$preset" --parallel 2
ctest --preset "$preset" --parallel 2
