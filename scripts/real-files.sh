#!/usr/bin/env bash
# Locks and unlocks files that nobody here made: the files installed on this machine, sampled by
# their MIME type as file(1) names it, so that each kind of file the machine holds is tried, not
# only the many of a few kinds. For each file it tells
#   - whether the right lock string gives it back byte for byte, or refuses it (goal: none),
#     or loses bytes from its end (goal: none), or keeps the fill behind it (a kind not read);
#   - whether a lock string with one character mistyped is refused (the share of typos caught).
# Exits 1 when a file was refused with the right lock string or came back changed or short.
#
#   scripts/real-files.sh [--cli PATH] [--per-type N] [--candidates N] [--keep DIR] [ROOT...]
#     --cli         the cofferly-cli to try (default: build/cli/cofferly-cli)
#     --per-type    files tried of each MIME type (default 20)
#     --candidates  files looked at by file(1) before the sample is drawn (default 20000)
#     --keep        copy every file that failed into DIR, for a closer look
#     ROOT          where the files are taken from (default: /usr /etc)
set -uo pipefail

cli=build/cli/cofferly-cli
perType=20
candidates=20000
keep=
roots=()
while [ $# -gt 0 ]; do
  case "$1" in
  --cli) cli=$2; shift 2 ;;
  --per-type) perType=$2; shift 2 ;;
  --candidates) candidates=$2; shift 2 ;;
  --keep) keep=$2; shift 2 ;;
  -*) echo "real-files.sh: unknown option $1" >&2; exit 2 ;;
  *) roots+=("$1"); shift ;;
  esac
done
[ ${#roots[@]} -gt 0 ] || roots=(/usr /etc)
command -v file >/dev/null || { echo "real-files.sh: file(1) is not installed" >&2; exit 2; }
[ -x "$cli" ] || { echo "real-files.sh: no cofferly-cli at $cli" >&2; exit 2; }
cli=$(realpath "$cli")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rightLock='Correct Horse 7'
# One character of the right lock string mistyped, as a hurried hand does.
typoLock='Correct Horsw 7'

# Regular files of up to 8 MiB that this user may read, in an order fixed by a seed, so that two
# runs on one machine try the same files.
find "${roots[@]}" -xdev -type f -size -8M -readable -print0 2>/dev/null |
  shuf -z --random-source=<(yes cofferly) | head -z -n "$candidates" >"$work/candidates"
# file(1) names each MIME type; up to perType files of each are drawn.
xargs -0 -r file -N -0 --mime-type <"$work/candidates" 2>/dev/null |
  awk -v per="$perType" 'BEGIN { RS = "\n"; FS = "\0" }
    { type = $2; sub(/^: */, "", type); if (++seen[type] <= per) print type "\t" $1 }' \
    >"$work/sample"

unlockInto() {
  local folder=$1 lock=$2 bag=$3
  mkdir -p "$folder"
  "$cli" -q -d -o "$folder" --lock-string-fd=3 "$bag" 3<<<"$lock" 2>"$folder.err"
}

tried=0 exact=0 fillKept=0 refused=0 changed=0 short=0 typos=0 caught=0
declare -A typeTried typeCaught
failures=()
while IFS=$'\t' read -r type path; do
  [ -f "$path" ] || continue
  name=$(basename "$path")
  rm -rf "$work/try" && mkdir -p "$work/try"
  cp -p -- "$path" "$work/try/$name" 2>/dev/null || continue
  "$cli" -q -e --lock-string-fd=3 "$work/try/$name" 3<<<"$rightLock" 2>/dev/null || continue
  bag="$work/try/$name.CFY"
  tried=$((tried + 1))
  typeTried[$type]=$((${typeTried[$type]:-0} + 1))

  outcome=
  if ! unlockInto "$work/try/right" "$rightLock" "$bag"; then
    refused=$((refused + 1))
    outcome="refused with the right lock string: $(head -c 300 "$work/try/right.err")"
  elif cmp -s "$path" "$work/try/right/$name"; then
    exact=$((exact + 1))
  else
    size=$(stat -c %s "$path")
    back=$(stat -c %s "$work/try/right/$name")
    if [ "$back" -gt "$size" ] && cmp -s -n "$size" "$path" "$work/try/right/$name"; then
      fillKept=$((fillKept + 1))
    elif [ "$back" -lt "$size" ] && cmp -s -n "$back" "$path" "$work/try/right/$name"; then
      short=$((short + 1))
      outcome="came back $((size - back)) bytes short"
    else
      changed=$((changed + 1))
      outcome="came back changed"
    fi
  fi
  if [ -n "$outcome" ]; then
    failures+=("$type  $path: $outcome")
    [ -z "$keep" ] || { mkdir -p "$keep" && cp -- "$path" "$keep/"; }
  fi

  typos=$((typos + 1))
  if ! unlockInto "$work/try/typo" "$typoLock" "$bag" && grep -q 'lock string may be wrong' "$work/try/typo.err"; then
    caught=$((caught + 1))
    typeCaught[$type]=$((${typeCaught[$type]:-0} + 1))
  fi
done <"$work/sample"

echo "== files tried by MIME type (typos caught / tried)"
for type in "${!typeTried[@]}"; do
  printf '   %-60s %3d / %3d\n' "$type" "${typeCaught[$type]:-0}" "${typeTried[$type]}"
done | sort
echo "== $tried files from ${roots[*]}, $(wc -l <"$work/sample") drawn of $(tr -cd '\0' <"$work/candidates" | wc -c) looked at"
echo "   back byte for byte:             $exact"
echo "   back with the fill kept:        $fillKept (a kind the checks do not read)"
echo "   refused with the right string:  $refused"
echo "   came back short:                $short"
echo "   came back changed:              $changed"
if [ "$typos" -gt 0 ]; then
  echo "   typos caught:                   $caught of $typos ($((100 * caught / typos)) %)"
fi
if [ ${#failures[@]} -gt 0 ]; then
  echo "== failures"
  printf '   %s\n' "${failures[@]}"
  exit 1
fi
