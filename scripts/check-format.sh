#!/usr/bin/env bash
# Fails when a C++ file of the project is not laid out as .clang-format says, and names each one.
# Fix them with: clang-format -i FILE...
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh format
if ! command -v clang-format >/dev/null; then
  echo "check-format.sh: clang-format not found (bash scripts/install-deps.sh format installs it)" >&2
  exit 2
fi

# The files git tracks; with none (no checkout, or git refusing it), nothing would be checked.
listed=$(git ls-files '*.cpp' '*.h')
mapfile -t files <<<"$listed"
if [ -z "$listed" ]; then
  echo "check-format.sh: git lists no C++ files here" >&2
  exit 2
fi

if report=$(clang-format --dry-run --Werror "${files[@]}" 2>&1); then
  echo "check-format.sh: all ${#files[@]} files are formatted"
  exit 0
fi
mapfile -t unformatted < <(
  sed -n 's/^\([^ :]*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' <<<"$report" |
    sort -u)
if [ ${#unformatted[@]} -eq 0 ]; then
  printf '%s\n' "$report" >&2
  echo "check-format.sh: clang-format failed" >&2
  exit 2
fi
printf '%s\n' "${unformatted[@]}" >&2
echo "check-format.sh: ${#unformatted[@]} of ${#files[@]} files are not formatted" \
  "(clang-format -i FILE...)" >&2
exit 1
