#!/usr/bin/env python3
"""Writes a ZIP archive of a named kind, made with Python's zipfile or Debian's zip.

    make_archive.py KIND PATH LOCK_STRING

The lock string is needed only by the kinds whose bytes are chosen to look like the fill that
locking adds behind a file's end: the key block byte at file offset o is K[(o % 4096 + 1) % 256],
with K the lock string repeated to 256 bytes.
"""

import io
import os
import random
import subprocess
import sys
import tempfile
import zipfile

BLOCK_SIZE = 4096
END_RECORD_SIZE = 22
WHEN = (2024, 5, 17, 12, 30, 0)


def key_byte(lock, offset):
    key = (lock * 256)[:256]
    return key[(offset % BLOCK_SIZE + 1) % 256]


def sample(size, seed):
    return random.Random(seed).randbytes(size)


def text(lines):
    return "".join(f"line {n}: the quick brown fox\n" for n in range(lines)).encode()


def entry(name, method=zipfile.ZIP_DEFLATED):
    info = zipfile.ZipInfo(name, date_time=WHEN)
    info.compress_type = method
    return info


def archive(entries, comment=b"", method=zipfile.ZIP_DEFLATED):
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w") as zf:
        for name, data in entries:
            zf.writestr(entry(name, method), data)
        zf.comment = comment
    return out.getvalue()


def few_entries():
    return [("readme.txt", text(300)), ("data/random.bin", sample(9000, 1)),
            ("data/empty", b"")]


def ordinary(lock):
    return archive(few_entries())


def with_comment(lock):
    return archive(few_entries(), b"Archive comment: kept as it is.")


def block_multiple(lock):
    plain = archive(few_entries())
    padding = -len(plain) % BLOCK_SIZE or BLOCK_SIZE
    return archive(few_entries(), b"#" * padding)


def empty(lock):
    return archive([])


def zip64_entry(lock):
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w") as zf:
        with zf.open(entry("big-in-name-only.bin"), "w", force_zip64=True) as member:
            member.write(sample(5000, 2))
        zf.writestr(entry("small.txt"), text(20))
    return out.getvalue()


def zip64_end_record(lock):
    """Debian's zip with -fz writes the ZIP64 end record and its locator."""
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "notes.txt"), "wb") as f:
            f.write(text(200))
        subprocess.run(["zip", "-q", "-X", "-fz", "out.zip", "notes.txt"], cwd=folder,
                       check=True)
        with open(os.path.join(folder, "out.zip"), "rb") as f:
            data = f.read()
    if b"PK\x06\x06" not in data or b"PK\x06\x07" not in data:
        sys.exit("zip wrote no ZIP64 end record")
    return data


def key_bytes_at_end(lock):
    """The comment's last 64 bytes equal the key block bytes at their own file offsets."""
    plain = archive(few_entries(), b"x" * 100)
    start = len(plain) - 64
    tail = bytes(key_byte(lock, offset) for offset in range(start, len(plain)))
    return plain[:start] + tail


def record_in_comment(lock):
    """The comment ends with an end record signature whose own comment length would reach into
    the fill, so that cutting there would keep fill bytes."""
    base = archive(few_entries(), b"-" * 40 + b"\0" * END_RECORD_SIZE)
    fill = -len(base) % BLOCK_SIZE
    if fill < 4:
        sys.exit("no room for the fill")
    fake = b"PK\x05\x06" + b"\0" * 16 + (fill // 2).to_bytes(2, "little")
    return base[:-END_RECORD_SIZE] + fake


def stored_damaged(lock):
    """Stored entries, with one byte of the first entry's data changed: only its CRC shows it."""
    data = bytearray(archive(few_entries(), method=zipfile.ZIP_STORED))
    with zipfile.ZipFile(io.BytesIO(bytes(data))) as zf:
        info = zf.infolist()[0]
    header = info.header_offset
    name_length = int.from_bytes(data[header + 26:header + 28], "little")
    extra_length = int.from_bytes(data[header + 28:header + 30], "little")
    data[header + 30 + name_length + extra_length + 10] ^= 0xFF
    return bytes(data)


def large_stored(lock):
    """Longer than the tail the check reads, so that its first local header lies before it."""
    return archive([("big.bin", sample(100_000, 3)), ("small.txt", text(10))],
                   method=zipfile.ZIP_STORED)


KINDS = {
    "ordinary": ordinary,
    "comment": with_comment,
    "block-multiple": block_multiple,
    "empty": empty,
    "zip64-entry": zip64_entry,
    "zip64-end-record": zip64_end_record,
    "key-bytes-at-end": key_bytes_at_end,
    "record-in-comment": record_in_comment,
    "stored-damaged": stored_damaged,
    "large-stored": large_stored,
}


def main():
    kind, path, lock = sys.argv[1], sys.argv[2], sys.argv[3].encode("cp1252")
    with open(path, "wb") as f:
        f.write(KINDS[kind](lock))


if __name__ == "__main__":
    main()
