#!/usr/bin/env bash
# Installs what is needed, builds Cofferly and starts it; arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCOFFERLY_BUILD_TESTS=OFF -DCOFFERLY_BUILD_BENCH=OFF >/dev/null
cmake --build build --parallel 2 >/dev/null
exec build/cli/cofferly-cli "${@:---help}"
