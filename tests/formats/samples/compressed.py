"""gzip, xz, zstd and bzip2 written by their programs, or field by field with Python."""

import bz2
import os
import random
import struct
import subprocess
import tempfile
import zlib

from .common import BLOCK_SIZE, ends_in_key_bytes, first, key_byte, text, whole_blocks


def gzip_member(data, comment_pad=0):
    """A member with a comment of comment_pad bytes, written field by field."""
    deflate = zlib.compressobj(9, zlib.DEFLATED, -15)
    body = deflate.compress(data) + deflate.flush()
    header = b"\x1f\x8b\x08\x10" + b"\0\0\0\0" + b"\x02\xff" + b"c" * comment_pad + b"\0"
    return header + body + struct.pack("<II", zlib.crc32(data), len(data) & 0xFFFFFFFF)


def gzip_fields(data):
    """A member with every optional header field: extra, name, comment and the header's CRC16."""
    deflate = zlib.compressobj(9, zlib.DEFLATED, -15)
    body = deflate.compress(data) + deflate.flush()
    extra = b"Cf" + struct.pack("<H", 5) + b"hello"
    header = (b"\x1f\x8b\x08\x1e" + b"\0\0\0\0" + b"\x00\x03" + struct.pack("<H", len(extra)) +
              extra + b"notes.txt\0" + b"a comment\0")
    header += struct.pack("<H", zlib.crc32(header) & 0xFFFF)
    return header + body + struct.pack("<II", zlib.crc32(data), len(data) & 0xFFFFFFFF)


def run(args, data):
    return subprocess.run(args, input=data, stdout=subprocess.PIPE, check=True).stdout


def gzip_tool(data):
    return run(["gzip", "-c", "-n"], data)


def gzip_named(data):
    """gzip -N keeps the original's name and time in the header."""
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "notes.txt")
        with open(path, "wb") as out:
            out.write(data)
        return run(["gzip", "-c", "-N", path], b"")


def noise(count):
    return random.Random(count).randbytes(count)


def xz_tool(data, *options):
    return run(["xz", "-T1", "-c", *options], data)


def zstd_tool(data, *options):
    return run(["zstd", "-q", "-c", *options], data)


def bzip2_tool(data, *options):
    return run(["bzip2", "-c", *options], data)


def growing_to_whole_blocks(make, start):
    """The first of make(start), make(start + 1), ... whose size is a whole number of blocks,
    where make's size grows with its argument about byte for byte."""
    guess = start + (-len(make(start))) % BLOCK_SIZE
    return first(lambda step: make(guess + step // 2 * (-1) ** step), whole_blocks)


def skippable(data, magic=0x184D2A5E):
    return struct.pack("<II", magic, len(data)) + data


def zstd_ending_in_key_bytes(lock):
    """A frame, then a skippable frame whose last three bytes are the key bytes there."""
    frame = zstd_tool(text(100))
    size = len(frame) + 8 + 20
    tail = bytes(key_byte(lock, offset) for offset in range(size - 3, size))
    data = frame + skippable(b"s" * 17 + tail)
    assert ends_in_key_bytes(data, 3, lock)
    return data


def zstd_padded_to_whole_blocks(frame):
    """The frame, then a skippable frame that fills the last block."""
    return frame + skippable(b"p" * ((-len(frame) - 8) % BLOCK_SIZE))


def bzip2_ending_in_key_bytes(lock):
    """The first of a run of texts whose stream ends in the key byte there; Python's bz2 is the
    bzip2 program's own library, and spares a process for each try."""
    return first(lambda n: bz2.compress(text(50 + n), 1),
                 lambda data: ends_in_key_bytes(data, 1, lock))


def xz_ending_in_key_bytes(lock):
    """An xz file ends in its footer's "YZ", and its size is a multiple of four: the key bytes of
    the lock string "ZY" are "YZ" there."""
    return xz_tool(text(200))


KINDS = {
    "gzip": lambda lock: gzip_tool(text(400)),
    "gzip-members": lambda lock: gzip_tool(text(300)) + gzip_tool(text(20)),
    "gzip-named": lambda lock: gzip_named(text(300)) + gzip_named(text(30)),
    "gzip-fields": lambda lock: gzip_fields(text(200)),
    "gzip-trailing": lambda lock: gzip_member(text(50)) + b"\0" * 12,
    "gzip-whole-blocks": lambda lock: first(lambda pad: gzip_member(text(400), pad), whole_blocks),
    "xz": lambda lock: xz_tool(text(400)),
    "xz-crc32": lambda lock: xz_tool(text(400), "--check=crc32"),
    "xz-sha256": lambda lock: xz_tool(text(400), "-e", "--check=sha256"),
    "xz-unchecked": lambda lock: xz_tool(text(400), "--check=none"),
    "xz-blocks": lambda lock: run(["xz", "-T2", "--block-size=4096", "-c"], text(2000)),
    "xz-streams": lambda lock: xz_tool(text(300)) + b"\0" * 4 + xz_tool(text(20), "-0"),
    "xz-padded": lambda lock: xz_tool(text(100)) + b"\0" * 8,
    "xz-trailing": lambda lock: xz_tool(text(100)) + b"extra data\n",
    "xz-whole-blocks": lambda lock: growing_to_whole_blocks(lambda n: xz_tool(noise(n)), 5000),
    "xz-key-tail": xz_ending_in_key_bytes,
    "xz-large": lambda lock: xz_tool(text(40000)),
    "zstd": lambda lock: zstd_tool(text(400)),
    "zstd-unchecked": lambda lock: zstd_tool(text(400), "--no-check"),
    "zstd-19": lambda lock: zstd_tool(text(400), "-19"),
    "zstd-frames": lambda lock: zstd_tool(text(300)) + zstd_tool(text(20), "--no-check"),
    "zstd-skippable": lambda lock: (skippable(b"index", 0x184D2A50) + zstd_tool(text(300)) +
                                    skippable(b"note")),
    "zstd-trailing": lambda lock: zstd_tool(text(100)) + b"extra data\n",
    "zstd-whole-blocks": lambda lock: zstd_padded_to_whole_blocks(zstd_tool(text(400))),
    "zstd-key-tail": zstd_ending_in_key_bytes,
    "zstd-large": lambda lock: zstd_tool(text(40000)),
    "bzip2": lambda lock: bzip2_tool(text(400)),
    "bzip2-fast": lambda lock: bzip2_tool(text(400), "-1"),
    "bzip2-streams": lambda lock: bzip2_tool(text(300)) + bzip2_tool(text(20)),
    "bzip2-trailing": lambda lock: bzip2_tool(text(100)) + b"extra data\n",
    "bzip2-whole-blocks": lambda lock: growing_to_whole_blocks(
        lambda n: bzip2_tool(noise(n)), 5000),
    "bzip2-key-tail": bzip2_ending_in_key_bytes,
    "bzip2-large": lambda lock: bzip2_tool(text(40000), "-1"),
}
