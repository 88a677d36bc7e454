#!/usr/bin/env bash
# Installs what is needed, builds Cofferly and starts the window; a FILE argument goes to it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh run
export CMAKE_GENERATOR=${CMAKE_GENERATOR:-Ninja}
cmake --preset dev >/dev/null
cmake --build --preset dev --parallel 2 --target cofferly >/dev/null
exec build/app/cofferly "$@"
