"""PNG written here, JPEG by cjpeg."""

import random
import struct
import subprocess
import zlib

from .common import ends_in_key_bytes, first, whole_blocks


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png(pad=0):
    width, height = 16, 8
    rows = b"".join(b"\0" + random.Random(row).randbytes(width * 3) for row in range(height))
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"tEXt", b"Comment\0" + b"x" * pad)
            + chunk(b"IDAT", zlib.compress(rows))
            + chunk(b"IEND", b""))


def jpeg(pad=0):
    """A JPEG image by cjpeg, with a comment segment of pad bytes after SOI."""
    width, height = 24, 16
    pixels = random.Random(3).randbytes(width * height * 3)
    image = subprocess.run(["cjpeg", "-quality", "80"],
                           input=b"P6 %d %d 255\n" % (width, height) + pixels,
                           stdout=subprocess.PIPE, check=True).stdout
    comment = b"\xff\xfe" + struct.pack(">H", pad + 2) + b"c" * pad
    return image[:2] + comment + image[2:]


KINDS = {
    "png": lambda lock: png(),
    "png-trailing": lambda lock: png() + b"appended\n",
    "png-whole-blocks": lambda lock: first(png, whole_blocks),
    "png-key-tail": lambda lock: first(png, lambda d: ends_in_key_bytes(d, 4, lock)),
    "jpeg": lambda lock: jpeg(),
    "jpeg-trailing": lambda lock: jpeg() + b"appended\n",
    "jpeg-whole-blocks": lambda lock: first(jpeg, whole_blocks),
}
