#!/usr/bin/env bash
# Peak resident memory of cofferly-cli locking a 16 MiB input and a 4 GiB input. The job works on
# one block at a time through fixed buffers, so both peaks should be the same within 1 MiB.
# The 4 GiB input is sparse, so it costs no disk and reads quickly; its 4 GiB output is real and
# is deleted as soon as it has been measured.
#
# usage: bench/peak_memory.sh [path/to/cofferly-cli]
set -euo pipefail

repoRoot=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cli=$(realpath -m "${1:-$repoRoot/build/cli/cofferly-cli}")
neededKiB=$((10 * 1024 * 1024))
targetKiB=1024

[[ -x /usr/bin/time ]] ||
    { echo "peak_memory: GNU time (/usr/bin/time) is not installed (bash scripts/install-deps.sh bench)" >&2; exit 1; }
[[ -x $cli ]] || { echo "peak_memory: no cofferly-cli at $cli (build it first)" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/cofferly-memory.XXXXXX")
trap 'rm -rf "$work"' EXIT

peakKiB() { # peakKiB FILE: locks FILE and prints the peak resident set of cofferly-cli in KiB
    printf 'benchmark\n' |
        /usr/bin/time -v -o "$work/time.txt" "$cli" --quiet --lock-string-fd 0 "$1"
    awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/time.txt"
}

head -c $((16 * 1024 * 1024)) /dev/urandom >"$work/small"
smallKiB=$(peakKiB "$work/small")
echo "16 MiB input: peak resident ${smallKiB} KiB"

freeKiB=$(df -Pk "$work" | awk 'NR == 2 { print $4 }')
if ((freeKiB < neededKiB)); then
    echo "4 GiB input: skipped, $((freeKiB / 1024)) MiB free in $work," \
        "$((neededKiB / 1024)) MiB needed"
    exit 0
fi

truncate -s 4G "$work/large"
largeKiB=$(peakKiB "$work/large")
largeOutput=$(stat -c %s "$work/large.CFY")
rm -f "$work/large.CFY"
echo "4 GiB input:  peak resident ${largeKiB} KiB (output ${largeOutput} bytes)"

differenceKiB=$((largeKiB - smallKiB))
verdict=MISSED
((${differenceKiB#-} <= targetKiB)) && verdict=met
echo "difference:   ${differenceKiB} KiB (target: within ${targetKiB} KiB: ${verdict})"
