#!/usr/bin/env bash
# Installs what is needed, builds Cofferly and starts the window; a FILE argument goes to it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --parallel 2 --target cofferly >/dev/null
exec build/app/cofferly "$@"
