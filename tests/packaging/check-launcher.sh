#!/bin/sh
# A file handed to the launcher, as a file manager or a drop on the launcher does, reaches
# cofferly as its first and only argument, whole even with blanks in its path.
# Usage: check-launcher.sh WORK_DIR DATADIR
set -eu
work=$1 datadir=$2
. "$(dirname "$0")/prefix-env.sh"

dir=$work/launcher
rm -rf "$dir"
mkdir -p "$dir/bin"
# The stand-in program hands its arguments over a FIFO: reading it waits exactly until they come.
mkfifo "$dir/arguments"
cat >"$dir/bin/cofferly" <<STUB
#!/bin/sh
printf '%s\n' "\$#" "\$@" >"$dir/arguments"
STUB
chmod +x "$dir/bin/cofferly"
file="$dir/my report.zip.CFY"
: >"$file"

PATH=$dir/bin:$PATH
inPrefix gio launch "$datadir/applications/example.cofferly.Cofferly.desktop" "$file"
received=$(cat "$dir/arguments")
expected=$(printf '%s\n' 1 "$file")
[ "$received" = "$expected" ] || fail "cofferly was started with: $received"
exit "$failed"
