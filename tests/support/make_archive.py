#!/usr/bin/env python3
"""Writes a ZIP archive of a named kind, made with Python's zipfile, Info-ZIP's zip or bsdtar.

    make_archive.py KIND PATH LOCK_STRING
    make_archive.py --kinds          (prints the kinds, one a line)

The lock string is needed only by the kinds whose bytes are chosen to look like the fill that
locking adds behind a file's end: the key block byte at file offset o is K[(o % 4096 + 1) % 256],
with K the lock string repeated to 256 bytes.
"""

import io
import os
import random
import struct
import subprocess
import sys
import tempfile
import warnings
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


def made_by_tool(command, stdout_is_archive=False):
    """Runs a ZIP writer in a folder holding notes.txt and data.bin; it writes out.zip, or the
    archive to a pipe on its standard output."""
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "notes.txt"), "wb") as f:
            f.write(text(200))
        with open(os.path.join(folder, "data.bin"), "wb") as f:
            f.write(sample(3000, 4))
        run = subprocess.run(command, cwd=folder, check=True, stdout=subprocess.PIPE)
        if stdout_is_archive:
            return run.stdout
        with open(os.path.join(folder, "out.zip"), "rb") as f:
            return f.read()


def zip64_end_record(lock):
    """zip -fz writes the ZIP64 end record and its locator, and version 45 in the local headers
    against 10 or 20 in the central directory."""
    data = made_by_tool(["zip", "-q", "-X", "-fz", "out.zip", "notes.txt"])
    if b"PK\x06\x06" not in data or b"PK\x06\x07" not in data:
        sys.exit("zip wrote no ZIP64 end record")
    return data


def bsdtar_descriptor(lock):
    """bsdtar flags a data descriptor but puts the uncompressed size in the local header."""
    return made_by_tool(["bsdtar", "--format", "zip", "-cf", "out.zip", "notes.txt", "data.bin"])


def zip_to_pipe(lock):
    """zip writing to a pipe cannot seek back: data descriptors, sizes in the local headers."""
    return made_by_tool(["zip", "-q", "-X", "-", "notes.txt", "data.bin"], stdout_is_archive=True)


def end_record_at(data):
    return data.rfind(b"PK\x05\x06")


def local_headers(data):
    """The offsets of the local headers, as the central directory gives them."""
    with zipfile.ZipFile(io.BytesIO(bytes(data))) as zf:
        return [info.header_offset for info in zf.infolist()]


def local_version_differs(lock):
    """Version needed 45 in every local header, 20 in the central directory."""
    data = bytearray(archive(few_entries()))
    for header in local_headers(data):
        struct.pack_into("<H", data, header + 4, 45)
    return bytes(data)


def local_time_differs(lock):
    """Every local header a day and an hour later than the central directory says."""
    data = bytearray(archive(few_entries()))
    for header in local_headers(data):
        time, date = struct.unpack_from("<HH", data, header + 10)
        struct.pack_into("<HH", data, header + 10, time + (1 << 11), date + 1)
    return bytes(data)


def duplicate_names(lock):
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        return archive(few_entries() + [("readme.txt", text(40))])


def not_a_key_byte(lock, offset, candidates=b"#~!"):
    return bytes([next(c for c in candidates if c != key_byte(lock, offset))])


def trailing_zeros(lock):
    """bsdtar pads what it writes with zeros to whole 10240-byte blocks."""
    plain = archive(few_entries())
    return plain + b"\0" * (-len(plain) % 10240 or 10240)


def trailing_newline(lock):
    return archive(few_entries()) + b"\n"


def trailing_ctrl_z(lock):
    return archive(few_entries()) + b"\x1a"


def trailing_junk(lock):
    """Bytes after the end record, the last of them not the key byte at its place."""
    junk = archive(few_entries()) + b"trailer " + sample(300, 5)
    return junk + not_a_key_byte(lock, len(junk))


def self_extractor(lock):
    """A program with an archive appended, its offsets not adjusted (no zip -A)."""
    stub = b"#!/bin/sh\necho 'self-extracting archive'\nexit 0\n" + sample(2500, 6)
    return stub + archive(few_entries())


def zip64_layout(lock):
    """Python's zipfile with its ZIP64 limit lowered: ZIP64 extra fields in place of sizes and
    offsets, and a ZIP64 end record, with the plain end record's fields all ones."""
    limit = zipfile.ZIP64_LIMIT
    zipfile.ZIP64_LIMIT = 64
    try:
        data = bytearray(archive(few_entries()))
    finally:
        zipfile.ZIP64_LIMIT = limit
    if b"PK\x06\x06" not in data:
        sys.exit("zipfile wrote no ZIP64 end record")
    struct.pack_into("<HHII", data, end_record_at(data) + 8, 0xFFFF, 0xFFFF, 0xFFFFFFFF,
                     0xFFFFFFFF)
    return bytes(data)


def multi_disk(lock):
    """An end record that names disk 1 for itself and for the central directory."""
    data = bytearray(archive(few_entries()))
    struct.pack_into("<HH", data, end_record_at(data) + 4, 1, 1)
    return bytes(data)


def extra_padding(lock):
    """Every header's extra fields padded with a field of 0xFF bytes under the id 0xFFFF."""
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w") as zf:
        for name, data in few_entries():
            info = entry(name)
            info.extra = b"\xff\xff\x04\x00" + b"\xff" * 4
            zf.writestr(info, data)
    return out.getvalue()


def comment_overshoot(extra):
    """An end record whose comment is declared longer than the bytes that follow it."""
    def make(lock):
        data = bytearray(archive(few_entries(), b"Archive comment, cut short."))
        record = end_record_at(data)
        (length,) = struct.unpack_from("<H", data, record + 20)
        struct.pack_into("<H", data, record + 20, length + extra)
        return bytes(data)
    return make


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


def patched(patch):
    """An ordinary archive with one thing broken, which the ZIP tools refuse too."""
    def make(lock):
        data = bytearray(archive(few_entries()))
        patch(data, local_headers(data), end_record_at(data))
        return bytes(data)
    return make


def central_headers(data, record):
    start = struct.unpack_from("<I", data, record + 16)[0]
    headers = []
    while start < record:
        headers.append(start)
        start += 46 + sum(struct.unpack_from("<HHH", data, start + 28))
    return headers


def break_local_name(data, locals_, record):
    data[locals_[1] + 30] ^= 0x20


def break_local_signature(data, locals_, record):
    data[locals_[1] + 3] = 5


def break_count(data, locals_, record):
    struct.pack_into("<HH", data, record + 8, 4, 4)


def break_directory_offset(data, locals_, record):
    (offset,) = struct.unpack_from("<I", data, record + 16)
    struct.pack_into("<I", data, record + 16, offset + 1)


def break_entry_length(data, locals_, record):
    last = central_headers(data, record)[-1]
    struct.pack_into("<H", data, last + 32, 10)


def break_compressed_size(data, locals_, record):
    first = central_headers(data, record)[0]
    struct.pack_into("<I", data, first + 20, record)


def break_local_offset(data, locals_, record):
    second = central_headers(data, record)[1]
    struct.pack_into("<I", data, second + 42, locals_[1] + 2)


def small(entries, method):
    """A small archive for the typo table: a few short texts, under 4 KiB."""
    def make(lock):
        return archive([(f"notes/part{n}.txt", text(2 + n)) for n in range(entries)],
                       method=method)
    return make


def many_entries(lock):
    """More entries than the check reads local headers of: it reads a spread sample."""
    return archive([(f"notes/{n:04}.txt", f"note {n}\n".encode()) for n in range(3000)],
                   method=zipfile.ZIP_STORED)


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
    "bsdtar-descriptor": bsdtar_descriptor,
    "zip-to-pipe": zip_to_pipe,
    "local-version-differs": local_version_differs,
    "local-time-differs": local_time_differs,
    "duplicate-names": duplicate_names,
    "trailing-zeros": trailing_zeros,
    "trailing-newline": trailing_newline,
    "trailing-ctrl-z": trailing_ctrl_z,
    "trailing-junk": trailing_junk,
    "self-extractor": self_extractor,
    "zip64-layout": zip64_layout,
    "multi-disk": multi_disk,
    "extra-padding": extra_padding,
    "comment-overshoot-1": comment_overshoot(1),
    "comment-overshoot-32": comment_overshoot(32),
    "small-one-entry": small(1, zipfile.ZIP_STORED),
    "small-stored": small(6, zipfile.ZIP_STORED),
    "small-deflated": small(10, zipfile.ZIP_DEFLATED),
    "key-bytes-at-end": key_bytes_at_end,
    "record-in-comment": record_in_comment,
    "stored-damaged": stored_damaged,
    "broken-local-name": patched(break_local_name),
    "broken-local-signature": patched(break_local_signature),
    "broken-count": patched(break_count),
    "broken-directory-offset": patched(break_directory_offset),
    "broken-entry-length": patched(break_entry_length),
    "broken-compressed-size": patched(break_compressed_size),
    "broken-local-offset": patched(break_local_offset),
    "broken-truncated": lambda lock: archive(few_entries())[:6000],
    "large-stored": large_stored,
    "many-entries": many_entries,
}


def main():
    if sys.argv[1:] == ["--kinds"]:
        print("\n".join(KINDS))
        return
    kind, path, lock = sys.argv[1], sys.argv[2], sys.argv[3].encode("cp1252")
    with open(path, "wb") as f:
        f.write(KINDS[kind](lock))


if __name__ == "__main__":
    main()
