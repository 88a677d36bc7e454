#!/usr/bin/env python3
"""Writes a ZIP archive whose end, or one entry, is at an edge of what the check reads.

    make_edge_archive.py KIND PATH LOCK_STRING
    make_edge_archive.py --kinds          (prints the kinds, one a line)

Archives with a comment are written by Info-ZIP's zip, whose -z takes the comment from standard
input byte for byte; the others by Python's zipfile. The comments are chosen from the lock string:
the key block byte at file offset o is K[(o % 4096 + 1) % 256], with K the lock string repeated to
256 bytes. Exits with 77 when zip is not installed.
"""

import io
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import zipfile

BLOCK_SIZE = 4096
WHEN = (2024, 5, 17, 12, 30, 0)
FILE_TIME = 1715949000
MISSING_TOOL = 77


def key_byte(lock, offset):
    key = (lock * 256)[:256]
    return key[(offset % BLOCK_SIZE + 1) % 256]


def text(lines):
    return "".join(f"line {n}: the quick brown fox\n" for n in range(lines)).encode()


def sample(size, seed):
    return random.Random(seed).randbytes(size)


def zip_with_comment(comment, options=()):
    """Info-ZIP's zip over two files of a fixed time, the comment given on standard input."""
    if shutil.which("zip") is None:
        sys.exit(MISSING_TOOL)
    with tempfile.TemporaryDirectory() as folder:
        for name, data in (("notes.txt", text(120)), ("data.bin", sample(1500, 4))):
            path = os.path.join(folder, name)
            with open(path, "wb") as f:
                f.write(data)
            os.utime(path, (FILE_TIME, FILE_TIME))
        subprocess.run(["zip", "-q", "-X", *options, "-z", "out.zip", "notes.txt", "data.bin"],
                       cwd=folder, input=comment, check=True)
        with open(os.path.join(folder, "out.zip"), "rb") as f:
            return f.read()


def ending_in_key_bytes(count, prefix=b"", options=()):
    """A plain-text comment whose last count characters are the key bytes at their places. Its
    length fixes where it lies, so the archive is made once to find the offsets and once more with
    the comment that ends there in the key bytes."""
    def make(lock):
        comment = b"Made by the packing script for release 2.4; see the notes"
        length = len(prefix) + len(zip_with_comment(comment, options))
        ending = bytes(key_byte(lock, offset) for offset in range(length - count, length))
        data = prefix + zip_with_comment(comment[:-count] + ending, options)
        if len(data) != length or not data.endswith(ending):
            sys.exit("zip did not end the archive with the comment as given")
        return data
    return make


def stub():
    """The program in front of a self-extracting archive whose offsets were not adjusted."""
    return b"#!/bin/sh\necho 'self-extracting archive'\nexit 0\n" + sample(700, 6)


def archive(entries, comment=b""):
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w") as zf:
        for name, data, method in entries:
            info = zipfile.ZipInfo(name, date_time=WHEN)
            info.compress_type = method
            zf.writestr(info, data)
        zf.comment = comment
    return bytearray(out.getvalue())


def comment_declared_past_the_block(lock):
    """A comment declared longer than the rest of the last block, so past the bag's end."""
    data = archive([("readme.txt", text(40), zipfile.ZIP_DEFLATED)], b"Cut short.")
    record = data.rfind(b"PK\x05\x06")
    struct.pack_into("<H", data, record + 20, len(b"Cut short.") + BLOCK_SIZE)
    return bytes(data)


def central_header(data, name):
    """Where the central directory header of the named entry starts."""
    record = data.rfind(b"PK\x05\x06")
    (offset,) = struct.unpack_from("<I", data, record + 16)
    while offset < record:
        name_length, extra_length, comment_length = struct.unpack_from("<HHH", data, offset + 28)
        if data[offset + 46:offset + 46 + name_length] == name:
            return offset
        offset += 46 + name_length + extra_length + comment_length
    sys.exit("no central header names " + name.decode())


def unknown_method(method, packed):
    """Three entries, the middle one written by zipfile with packed and marked in both of its
    headers as packed by method, which no ZIP tool here unpacks: unzip skips it and tests the
    others."""
    def make(lock):
        data = archive([("readme.txt", text(40), zipfile.ZIP_DEFLATED),
                        ("odd.bin", sample(800, 7), packed),
                        ("notes.txt", text(25), zipfile.ZIP_STORED)])
        with zipfile.ZipFile(io.BytesIO(bytes(data))) as zf:
            local = zf.getinfo("odd.bin").header_offset
        for offset in (local + 8, central_header(data, b"odd.bin") + 10):
            struct.pack_into("<H", data, offset, method)
        return bytes(data)
    return make


KINDS = {
    "comment-ends-in-one-key-byte": ending_in_key_bytes(1),
    "comment-ends-in-two-key-bytes": ending_in_key_bytes(2),
    "comment-ends-in-five-key-bytes": ending_in_key_bytes(5),
    "zip64-comment-ends-in-a-key-byte": ending_in_key_bytes(1, options=("-fz",)),
    "self-extractor-comment-ends-in-a-key-byte": ending_in_key_bytes(1, prefix=stub()),
    "comment-declared-past-the-block": comment_declared_past_the_block,
    "stored-entry-of-method-99": unknown_method(99, zipfile.ZIP_STORED),
    "deflated-entry-of-method-97": unknown_method(97, zipfile.ZIP_DEFLATED),
}


def main():
    if sys.argv[1:] == ["--kinds"]:
        print("\n".join(KINDS))
        return
    kind, path, lock = sys.argv[1], sys.argv[2], sys.argv[3].encode("cp1252")
    data = KINDS[kind](lock)
    with open(path, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
