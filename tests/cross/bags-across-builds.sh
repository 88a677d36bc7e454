#!/usr/bin/env bash
# Runs several builds of cofferly-cli over the same files and lock strings and compares what they
# do: the bags they lock must be byte for byte the first build's, each build must unlock every
# other build's bags into the same bytes, and failures must end with the same exit status and,
# where no system's own words are in it, the same message.
#   bags-across-builds.sh NAME=COMMAND...   COMMAND runs one build (an emulator before it, say);
#                                          the first is the one the others are held to
# Every build runs in a folder of its own with relative file names, as a Windows program under
# wine sees the Linux file system through a drive of its own.
set -uo pipefail

[ $# -ge 2 ] || { echo "usage: $0 NAME=COMMAND NAME=COMMAND..." >&2; exit 2; }
names=()
commands=()
for given in "$@"; do
  names+=("${given%%=*}")
  commands+=("${given#*=}")
done

work=$(mktemp -d "${TMPDIR:-/tmp}/cofferly-across.XXXXXX")
trap 'rm -rf "$work"' EXIT
passed=0
failed=0

pass() { passed=$((passed + 1)); }
fail() { failed=$((failed + 1)); echo "FAIL: $*" >&2; }

# Runs build number $1 in its folder with the rest as arguments; the lock string comes on
# standard input (--lock-string-fd 0), as a script on any system gives it.
run() {
  local build=$1 lockString=$2
  shift 2
  (cd "$work/${names[$build]}" && printf '%s\n' "$lockString" |
    ${commands[$build]} --lock-string-fd 0 "$@")
}

# The samples: names with spaces and letters of several scripts, sizes at and around the block
# size, and kinds whose unlocking the checks cut exactly (PNG, gzip, ZIP).
samples=$work/samples
mkdir -p "$samples"
python3 - "$samples" <<'PY'
import gzip, io, os, random, struct, sys, zipfile, zlib
out = sys.argv[1]
rng = random.Random(7)
def put(name, data):
    with open(os.path.join(out, name), "wb") as f:
        f.write(data)
put("empty.bin", b"")
put("one byte.bin", b"x")
put("exact 4096.bin", bytes(rng.randrange(256) for _ in range(4096)))
put("données été.txt", ("Grüße aus Köln, " * 700).encode("utf-8"))
put("日本語 папка.bin", bytes(rng.randrange(256) for _ in range(10001)))
def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
rows = b"".join(b"\x00" + bytes((x * y) & 255 for x in range(64)) for y in range(64))
put("picture.png", b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 64, 64, 8, 0, 0, 0, 0))
    + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))
put("notes.txt.gz", gzip.compress(b"line of notes\n" * 500, mtime=0))
buffer = io.BytesIO()
with zipfile.ZipFile(buffer, "w", zipfile.ZIP_DEFLATED) as archive:
    archive.writestr("a.txt", "alpha " * 300)
    archive.writestr("b/b.txt", "beta " * 200)
put("archive.zip", buffer.getvalue())
PY
lockStrings=("secret12" "Grüße-été" "$(python3 -c 'print("Lk9" * 100)')")

for build in "${!names[@]}"; do
  mkdir -p "$work/${names[$build]}"
done

# Locking: the same bag from every build.
for file in "$samples"/*; do
  name=$(basename "$file")
  for l in "${!lockStrings[@]}"; do
    for build in "${!names[@]}"; do
      folder=$work/${names[$build]}
      rm -f "$folder/$name" "$folder/$name.CFY"
      cp "$file" "$folder/$name"
      if ! run "$build" "${lockStrings[$l]}" -q "$name"; then
        fail "${names[$build]} could not lock '$name' with lock string $l"
        continue
      fi
      mv "$folder/$name.CFY" "$folder/$name.$l.CFY"
      if [ "$build" -gt 0 ]; then
        if cmp -s "$folder/$name.$l.CFY" "$work/${names[0]}/$name.$l.CFY"; then pass; else
          fail "${names[$build]} locked '$name' with lock string $l into other bytes than ${names[0]}"
        fi
      fi
    done
  done
done

# Unlocking across builds: each build unlocks the first build's bags, and the first build
# unlocks each other build's, into the same bytes as the first build unlocking its own.
for file in "$samples"/*; do
  name=$(basename "$file")
  for l in "${!lockStrings[@]}"; do
    reference=$work/${names[0]}/$name.$l.CFY
    (cd "$work/${names[0]}" && rm -f "$name" && cp "$name.$l.CFY" "$name.CFY" &&
      run 0 "${lockStrings[$l]}" -q "$name.CFY" && mv "$name" "$name.$l.unlocked" &&
      rm "$name.CFY") || fail "${names[0]} could not unlock its own '$name' bag $l"
    expected=$work/${names[0]}/$name.$l.unlocked
    for build in "${!names[@]}"; do
      [ "$build" -gt 0 ] || continue
      for pair in "$build:$reference" "0:$work/${names[$build]}/$name.$l.CFY"; do
        unlocker=${pair%%:*}
        folder=$work/${names[$unlocker]}
        rm -f "$folder/$name" "$folder/$name.CFY"
        cp "${pair#*:}" "$folder/$name.CFY"
        if run "$unlocker" "${lockStrings[$l]}" -q "$name.CFY" && cmp -s "$folder/$name" "$expected"
        then pass; else
          fail "${names[$unlocker]} unlocked a bag of '$name' ($l) from another build differently"
        fi
        rm -f "$folder/$name" "$folder/$name.CFY"
      done
    done
  done
done

# Kinds the checks read come back exactly as they were locked.
for name in picture.png notes.txt.gz archive.zip; do
  if cmp -s "$work/${names[0]}/$name.0.unlocked" "$samples/$name"; then pass; else
    fail "'$name' did not come back exactly"
  fi
done

# Streams: a FILE locked to standard output gives the bag the FILE's own output is.
for build in "${!names[@]}"; do
  folder=$work/${names[$build]}
  cp "$samples/日本語 папка.bin" "$folder/stream.bin"
  if run "$build" secret12 --stdout stream.bin > "$folder/stream.CFY" &&
     cmp -s "$folder/stream.CFY" "$work/${names[0]}/日本語 папка.bin.0.CFY"; then pass; else
    fail "${names[$build]} locked a FILE to standard output into other bytes"
  fi
done

# A path longer than Windows' old limit of 260 characters, through folders of several scripts.
deep=$(python3 -c 'print("/".join(f"папка {i} 文件夹 dossier été" for i in range(9)))')
for build in "${!names[@]}"; do
  folder=$work/${names[$build]}
  mkdir -p "$folder/$deep"
  cp "$samples/picture.png" "$folder/$deep/picture.png"
  if run "$build" secret12 -q "$deep/picture.png" &&
     cmp -s "$folder/$deep/picture.png.CFY" "$work/${names[0]}/picture.png.0.CFY"; then pass; else
    fail "${names[$build]} could not lock a file ${#deep} characters deep into the same bag"
  fi
done

# Failures: the same exit status from every build, and the same message where it holds no words
# of the system's own (those come in parentheses and differ between systems).
failures=(
  "2|secret12|--bogus x"
  "2|secret12|"
  "2|abc|short.bin"
  "1|secret12|missing.bin"
  "1|secret12|taken.bin"
  "1|secret12|broken.CFY"
  "1|wrong-lock|archive.zip.CFY"
  "0|secret12|-f taken.bin"
)
for build in "${!names[@]}"; do
  folder=$work/${names[$build]}
  printf 'old' > "$folder/taken.bin.CFY"
  printf 'x' > "$folder/taken.bin"
  printf 'short' > "$folder/broken.CFY"
  printf 'x' > "$folder/short.bin"
  cp "$folder/archive.zip.0.CFY" "$folder/archive.zip.CFY"
  rm -f "$folder/archive.zip"
done
for row in "${failures[@]}"; do
  IFS='|' read -r status lockString arguments <<< "$row"
  referenceText=
  for build in "${!names[@]}"; do
    folder=$work/${names[$build]}
    # shellcheck disable=SC2086 # the arguments are words
    run "$build" "$lockString" $arguments > "$folder/out.txt" 2> "$folder/err.txt"
    got=$?
    text=$(sed -e 's/ ([^)]*)\././' "$folder/err.txt")
    [ "$build" -eq 0 ] && referenceText=$text
    if [ "$got" = "$status" ] && [ "$text" = "$referenceText" ]; then pass; else
      fail "${names[$build]} '$arguments': status $got (want $status), message: $text"
    fi
    # An existing output is kept, whole, when writing it is refused.
    if [ "$arguments" = taken.bin ] && [ "$(cat "$folder/taken.bin.CFY")" != old ]; then
      fail "${names[$build]} changed an existing output it refused to overwrite"
    fi
  done
  for build in "${!names[@]}"; do
    printf 'old' > "$work/${names[$build]}/taken.bin.CFY"
  done
done

# A stop (SIGINT, which wine hands a Windows program as Ctrl-C) during a job throws its output
# away and ends the program as Ctrl-C does. The job is stopped once its progress line shows.
for build in "${!names[@]}"; do
  folder=$work/${names[$build]}
  mkdir -p "$folder/stop"
  truncate -s 64G "$folder/stop/big.bin"
  # A job of its own process group, which the signal reaches whole, as Ctrl-C in a terminal. A
  # script started in the background without job control ignores SIGINT, and so would the
  # program, as gzip does: the job gets it back at its default.
  set -m
  (cd "$folder/stop" && printf 'secret12\n' |
    env --default-signal=INT ${commands[$build]} --lock-string-fd 0 --progress big.bin 2> err.txt) &
  job=$!
  set +m
  for _ in $(seq 600); do
    [ -s "$folder/stop/err.txt" ] && break
    sleep 0.1
  done
  kill -INT -- "-$job"
  wait "$job"
  got=$?
  if [ "$got" -eq 130 ] && [ "$(ls -A "$folder/stop")" = "$(printf 'big.bin\nerr.txt')" ] &&
     grep -q "Program Halted. File erased" "$folder/stop/err.txt"; then pass; else
    fail "${names[$build]} stopped with status $got, leaving: $(ls -A "$folder/stop" | tr '\n' ' ')"
  fi
  rm -rf "$folder/stop"
done

echo "bags across builds ($*): $passed passed, $failed failed"
[ "$failed" -eq 0 ]
