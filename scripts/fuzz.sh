#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and fuzzes every kind of the check's
# registry and the stream readers, seeded with every archive and sample the tests make, and with
# the inputs that once crashed (tests/fuzz-regressions/). A crash ends the run with its input saved
# as build-fuzz/crashes/<kind>-crash-<hash>: fix the fault, then add the input to that folder.
#   scripts/fuzz.sh [SECONDS]       each kind fuzzed for SECONDS (default 30); run it for minutes
#                                   on a reader you change
#   scripts/fuzz.sh --shared TOTAL  each kind first runs every seed and every regression input
#                                   once, then TOTAL seconds of fuzzing are shared out evenly over
#                                   the kinds (what CI runs)
set -euo pipefail
cd "$(dirname "$0")/.."

shared=""
case "${1:-}" in
--shared) shared=${2:?usage: scripts/fuzz.sh [SECONDS] or scripts/fuzz.sh --shared TOTAL} ;;
*) seconds=${1:-30} ;;
esac
build=build-fuzz

# The seeds are the tests' samples, made with the programs the tests use.
bash scripts/install-deps.sh test fuzz

cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCOFFERLY_FUZZ=ON -DCOFFERLY_BUILD_TESTS=OFF -DCOFFERLY_BUILD_BENCH=OFF >/dev/null
mapfile -t targets <"$build/fuzz-targets.txt"
cmake --build "$build" --parallel 2 --target "${targets[@]}"

# One run for each kind the registry lists, and one for the stream readers.
mapfile -t runs < <(COFFERLY_FUZZ_LIST=1 "$build/fuzz/check_fuzz")
runs+=(stream)
fuzz() { # fuzz RUN LIBFUZZER_ARGUMENTS...
  local run=$1
  shift
  if [ "$run" = stream ]; then
    "$build/fuzz/stream_fuzz" -artifact_prefix="$build/crashes/$run-" "$@"
  else
    COFFERLY_FUZZ_KIND=$run "$build/fuzz/check_fuzz" -artifact_prefix="$build/crashes/$run-" "$@"
  fi
}

# A run's first input byte steers it (see fuzz/CheckFuzz.cpp and fuzz/StreamReaderFuzz.cpp):
# 1 has the key block's fill put behind the data, and the output named as the run's kind, as
# unlocking a bag of it does. One seed for each kind the makers know: the file the tests made of
# it, when the development build's tests have kept one (build/test-samples/), else made here.
# Kinds whose writer (zip, bsdtar, gzip, cjpeg) is missing here are left out of the seeds.
seeds=$build/seeds
rm -rf "$seeds"
mkdir -p "$seeds" "$build/crashes"
seed() { # seed MAKER KIND
  local made kept
  made=$seeds/made
  kept=$(compgen -G "build/test-samples/*/$(basename "$1" .py).$2.*" | head -n 1) || true
  if [ -n "$kept" ]; then
    cp "$kept" "$made"
  elif ! python3 "$1" "$2" "$made" Secret7 2>/dev/null; then
    rm -f "$made"
    return
  fi
  { printf '\001'; cat "$made"; } >"$seeds/$2"
  rm -f "$made"
}
for kind in $(python3 tests/support/make_archive.py --kinds); do
  seed tests/support/make_archive.py "$kind"
done
for kind in $(python3 tests/formats/make_sample.py --kinds); do
  seed tests/formats/make_sample.py "$kind"
done
regressions=()
[ ! -d tests/fuzz-regressions ] || regressions=(tests/fuzz-regressions)

if [ -n "$shared" ]; then
  seconds=$(((shared + ${#runs[@]} - 1) / ${#runs[@]}))
  # Every input named as a file is run once, and any crash among them ends the run.
  inputs=("$seeds"/*)
  [ ${#regressions[@]} -eq 0 ] || inputs+=(tests/fuzz-regressions/*)
  for run in "${runs[@]}"; do
    echo "fuzz.sh: $run replays ${#inputs[@]} seeds and regression inputs"
    fuzz "$run" "${inputs[@]}" 2>"$build/replay.log" || { cat "$build/replay.log" >&2; exit 1; }
  done
fi

for run in "${runs[@]}"; do
  corpus=$build/corpus/$run
  mkdir -p "$corpus"
  echo "fuzz.sh: $run for $seconds s"
  fuzz "$run" -max_total_time="$seconds" -print_final_stats=1 "$corpus" "$seeds" "${regressions[@]}"
done
