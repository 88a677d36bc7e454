#!/usr/bin/env bash
# Fails when a C++ file of the project is not laid out as .clang-format says, and names each one.
# Fix them with: clang-format -i FILE...
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang-format >/dev/null; then
  echo "check-format.sh: clang-format not found (bash scripts/install-deps.sh installs it)" >&2
  exit 2
fi

mapfile -t files < <(git ls-files '*.cpp' '*.h')
mapfile -t unformatted < <(
  clang-format --dry-run --Werror "${files[@]}" 2>&1 |
    sed -n 's/^\([^ :]*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u)

if [ ${#unformatted[@]} -gt 0 ]; then
  printf '%s\n' "${unformatted[@]}" >&2
  echo "check-format.sh: ${#unformatted[@]} of ${#files[@]} files are not formatted" \
    "(clang-format -i FILE...)" >&2
  exit 1
fi
echo "check-format.sh: all ${#files[@]} files are formatted"
