#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each for SECONDS (default 30),
# seeded with every archive the ZIP check's tests make, every sample the format check's tests make,
# and with the inputs that once crashed
# (tests/fuzz-regressions/). A crash ends the run with its input saved as
# build-fuzz/crashes/<target>-crash-<hash>: fix the fault, then add the input to that folder.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-30}
build=build-fuzz

# The seeds are the tests' samples, made with the programs the tests use.
bash scripts/install-deps.sh test fuzz

cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCOFFERLY_FUZZ=ON -DCOFFERLY_BUILD_TESTS=OFF -DCOFFERLY_BUILD_BENCH=OFF >/dev/null
mapfile -t targets <"$build/fuzz-targets.txt"
cmake --build "$build" --parallel 2 --target "${targets[@]}"

# A target's first input byte steers it (see fuzz/ZipCheckFuzz.cpp and fuzz/FormatCheckFuzz.cpp):
# 1 has the key block's fill put behind the data, and the output named as the target's kind, as
# unlocking a bag of it does. Kinds whose writer (zip, bsdtar, gzip, cjpeg) is missing here are left out
# of the seeds.
seeds=$build/seeds
rm -rf "$seeds"
mkdir -p "$seeds" "$build/crashes"
for kind in $(python3 tests/support/make_archive.py --kinds); do
  if python3 tests/support/make_archive.py "$kind" "$seeds/archive" Secret7 2>/dev/null; then
    { printf '\001'; cat "$seeds/archive"; } >"$seeds/$kind"
  fi
  rm -f "$seeds/archive"
done
for kind in $(python3 tests/formats/make_sample.py --kinds); do
  if python3 tests/formats/make_sample.py "$kind" "$seeds/sample" Secret7 2>/dev/null; then
    { printf '\001'; cat "$seeds/sample"; } >"$seeds/$kind"
  fi
  rm -f "$seeds/sample"
done
regressions=()
[ ! -d tests/fuzz-regressions ] || regressions=(tests/fuzz-regressions)

for target in "${targets[@]}"; do
  corpus=$build/corpus/$target
  mkdir -p "$corpus"
  echo "fuzz.sh: $target for $seconds s"
  "$build/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$build/crashes/$target-" "$corpus" "$seeds" "${regressions[@]}"
done
