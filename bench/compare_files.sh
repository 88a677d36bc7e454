#!/usr/bin/env bash
# Times cofferly-cli locking and unlocking a 1 GiB file that sits in the page cache against
# dd bs=1M conv=fsync (a copy that, like cofferly-cli, is on the disk when it ends), plain dd bs=1M,
# cp and openssl AES-128-CTR on the same file, in one hyperfine run, and prints the ratios of
# locking and unlocking against the two dd copies and cp.
#
# usage: bench/compare_files.sh [path/to/cofferly-cli] [runs per command]
set -euo pipefail

repoRoot=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cli=$(realpath -m "${1:-$repoRoot/build/cli/cofferly-cli}")
runs=${2:-10}
fileBytes=$((1024 * 1024 * 1024))
# The input, its bag copy and six outputs of 1 GiB each, plus room to spare.
neededKiB=$((9 * 1024 * 1024))
lockString=benchmark
aesKey=000102030405060708090a0b0c0d0e0f
aesIv=f0f1f2f3f4f5f6f7f8f9fafbfcfdfeff

for tool in hyperfine python3 openssl; do
    command -v "$tool" >/dev/null || { echo "compare_files: $tool is not installed (bash scripts/install-deps.sh bench)" >&2; exit 1; }
done
[[ -x $cli ]] || { echo "compare_files: no cofferly-cli at $cli (build it first)" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/cofferly-compare.XXXXXX")
trap 'rm -rf "$work"' EXIT

freeKiB=$(df -Pk "$work" | awk 'NR == 2 { print $4 }')
if ((freeKiB < neededKiB)); then
    echo "compare_files: skipped, $((freeKiB / 1024)) MiB free in $work," \
        "$((neededKiB / 1024)) MiB needed"
    exit 0
fi

expectSizes() { # expectSizes FILE...: each FILE in the work folder must hold exactly 1 GiB
    local file size
    for file; do
        size=$(stat -c %s "$work/$file")
        ((size == fileBytes)) ||
            { echo "compare_files: $file holds $size bytes, not $fileBytes" >&2; exit 1; }
    done
}

runCli() { # runCli FILE: locks or unlocks FILE, the lock string coming through a pipe
    printf '%s\n' "$lockString" | "$cli" --quiet --lock-string-fd 0 "$1"
}

echo "Preparing 1 GiB of random bytes in $work ..."
# Written in 1 MiB pieces, like the bag that cofferly-cli writes: the page cache keeps a file
# written in small pieces in small pages, which are several times dearer to read, and the unlock
# would then read a cheaper file than every other command.
dd if=/dev/urandom of="$work/plain" bs=1M count=$((fileBytes >> 20)) iflag=fullblock status=none
# Unlocking FILE.CFY writes FILE, so the bag that is unlocked is a copy under another name,
# and the unlock never overwrites the input of the other commands.
runCli "$work/plain"
mv "$work/plain.CFY" "$work/sealed.CFY"
runCli "$work/sealed.CFY"
expectSizes plain sealed.CFY sealed
cmp --silent "$work/plain" "$work/sealed" ||
    { echo "compare_files: unlocking the locked file did not give the input back" >&2; exit 1; }
cat "$work/plain" "$work/sealed.CFY" >/dev/null # into the page cache

# Every run writes a new output into the page cache: the command's output from its previous run
# is removed and nothing is left dirty before it starts (neither is timed). Cutting an existing
# file would make ext4 start writing it back at close, which times the disk, not the command.
q() { printf '%q' "$1"; }
fresh() { printf -- '--prepare\nrm -f %q; sync\n' "$work/$1"; }
mapfile -t prepares < <(fresh cp.out; fresh dd-fsync.out; fresh dd.out; fresh aes.out
    fresh plain.CFY; fresh sealed)
hyperfine --style basic --runs "$runs" --warmup 1 "${prepares[@]}" \
    --export-json "$work/results.json" \
    -n cp "cp $(q "$work/plain") $(q "$work/cp.out")" \
    -n "dd bs=1M conv=fsync" \
    "dd if=$(q "$work/plain") of=$(q "$work/dd-fsync.out") bs=1M conv=fsync status=none" \
    -n "dd bs=1M" "dd if=$(q "$work/plain") of=$(q "$work/dd.out") bs=1M status=none" \
    -n "openssl aes-128-ctr" \
    "openssl enc -aes-128-ctr -K $aesKey -iv $aesIv \
        -in $(q "$work/plain") -out $(q "$work/aes.out")" \
    -n "cofferly lock" \
    "printf '$lockString\\n' | $(q "$cli") --quiet --lock-string-fd 0 $(q "$work/plain")" \
    -n "cofferly unlock" \
    "printf '$lockString\\n' | $(q "$cli") --quiet --lock-string-fd 0 $(q "$work/sealed.CFY")"

expectSizes plain sealed.CFY plain.CFY sealed

# The target is on elapsed time. Processor time (user + system, the mean per run) is printed
# beside it: on a busy machine it still shows the work itself when waiting for a processor swamps
# the elapsed time.
python3 - "$work/results.json" "$fileBytes" <<'EOF'
import json
import statistics
import sys

results = json.load(open(sys.argv[1]))["results"]
fileBytes = int(sys.argv[2])
elapsed = {r["command"]: statistics.median(r["times"]) for r in results}
processor = {r["command"]: r["user"] + r["system"] for r in results}
target = 1.15
durable = "dd bs=1M conv=fsync"

print()
print(f"{'command':<22}{'median s':>10}{'MiB/s':>10}{'cpu s':>10}")
for name, seconds in elapsed.items():
    print(f"{name:<22}{seconds:>10.3f}{fileBytes / seconds / 2**20:>10.0f}{processor[name]:>10.3f}")
print()
print(f"{'ratio':<30}{'elapsed':>9}{'cpu':>7}   target on elapsed")
for job in ("cofferly lock", "cofferly unlock"):
    for reference in (durable, "dd bs=1M", "cp"):
        ratio = elapsed[job] / elapsed[reference]
        cpuRatio = processor[job] / processor[reference]
        verdict = ""
        if reference == durable:
            verdict = f"at most {target}: " + ("met" if ratio <= target else "MISSED")
        print(f"{job + ' / ' + reference:<30}{ratio:>9.2f}{cpuRatio:>7.2f}   {verdict}")
EOF
