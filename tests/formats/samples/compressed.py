"""gzip written by the gzip program, or field by field with Python's zlib."""

import struct
import subprocess
import zlib

from .common import first, text, whole_blocks


def gzip_member(data, comment_pad=0):
    """A member with a comment of comment_pad bytes, written field by field."""
    deflate = zlib.compressobj(9, zlib.DEFLATED, -15)
    body = deflate.compress(data) + deflate.flush()
    header = b"\x1f\x8b\x08\x10" + b"\0\0\0\0" + b"\x02\xff" + b"c" * comment_pad + b"\0"
    return header + body + struct.pack("<II", zlib.crc32(data), len(data) & 0xFFFFFFFF)


def gzip_tool(data):
    return subprocess.run(["gzip", "-c", "-n"], input=data, stdout=subprocess.PIPE,
                          check=True).stdout


KINDS = {
    "gzip": lambda lock: gzip_tool(text(400)),
    "gzip-members": lambda lock: gzip_tool(text(300)) + gzip_tool(text(20)),
    "gzip-trailing": lambda lock: gzip_member(text(50)) + b"\0" * 12,
    "gzip-whole-blocks": lambda lock: first(lambda pad: gzip_member(text(400), pad), whole_blocks),
}
