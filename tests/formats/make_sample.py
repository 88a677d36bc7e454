#!/usr/bin/env python3
"""Writes a file of a named kind for the format check's tests: PNG and PDF written here, gzip
written by the gzip program or by Python's zlib, JPEG by cjpeg.

    make_sample.py KIND PATH LOCK_STRING
    make_sample.py --kinds           (prints the kinds, one a line)

The lock string is needed only by the kinds whose last bytes are chosen to equal the key bytes
that locking puts behind a file's end: the key block byte at file offset o is
K[(o % 4096 + 1) % 256], with K the lock string repeated to 256 bytes.
"""

import io
import os
import random
import struct
import subprocess
import sys
import zipfile
import zlib

BLOCK_SIZE = 4096


def key_byte(lock, offset):
    key = (lock * 256)[:256]
    return key[(offset % BLOCK_SIZE + 1) % 256]


def ends_in_key_bytes(data, count, lock):
    return all(data[o] == key_byte(lock, o) for o in range(len(data) - count, len(data)))


def text(lines):
    return "".join(f"line {n}: the quick brown fox\n" for n in range(lines)).encode()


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


def gzip_member(data, comment_pad=0):
    """A member with a comment of comment_pad bytes, written field by field."""
    deflate = zlib.compressobj(9, zlib.DEFLATED, -15)
    body = deflate.compress(data) + deflate.flush()
    header = b"\x1f\x8b\x08\x10" + b"\0\0\0\0" + b"\x02\xff" + b"c" * comment_pad + b"\0"
    return header + body + struct.pack("<II", zlib.crc32(data), len(data) & 0xFFFFFFFF)


def gzip_tool(data):
    return subprocess.run(["gzip", "-c", "-n"], input=data, stdout=subprocess.PIPE,
                          check=True).stdout


def pdf(pad=0, end=b"%%EOF\n"):
    objects = [b"<< /Type /Catalog /Pages 2 0 R >>",
               b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
               b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>"]
    out = b"%PDF-1.4\n%" + b"p" * pad + b"\n"
    offsets = []
    for number, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % number + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    out += b"".join(b"%010d 00000 n \n" % offset for offset in offsets)
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n" % (len(objects) + 1, xref)
    return out + end


def jpeg(pad=0):
    """A JPEG image by cjpeg, with a comment segment of pad bytes after SOI."""
    width, height = 24, 16
    pixels = random.Random(3).randbytes(width * height * 3)
    image = subprocess.run(["cjpeg", "-quality", "80"],
                           input=b"P6 %d %d 255\n" % (width, height) + pixels,
                           stdout=subprocess.PIPE, check=True).stdout
    comment = b"\xff\xfe" + struct.pack(">H", pad + 2) + b"c" * pad
    return image[:2] + comment + image[2:]


def zip_archive():
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w") as archive:
        archive.writestr("notes.txt", text(10))
    return out.getvalue()


def first(make, accept):
    return next(data for data in map(make, range(BLOCK_SIZE + 256)) if accept(data))


def whole_blocks(data):
    return len(data) % BLOCK_SIZE == 0


KINDS = {
    "png": lambda lock: png(),
    "png-trailing": lambda lock: png() + b"appended\n",
    "png-whole-blocks": lambda lock: first(png, whole_blocks),
    "png-key-tail": lambda lock: first(png, lambda d: ends_in_key_bytes(d, 4, lock)),
    "gzip": lambda lock: gzip_tool(text(400)),
    "gzip-members": lambda lock: gzip_tool(text(300)) + gzip_tool(text(20)),
    "gzip-trailing": lambda lock: gzip_member(text(50)) + b"\0" * 12,
    "gzip-whole-blocks": lambda lock: first(lambda pad: gzip_member(text(400), pad), whole_blocks),
    "pdf": lambda lock: pdf(),
    "pdf-trailing": lambda lock: pdf() + b"junk that followed the document\n",
    "pdf-whole-blocks": lambda lock: first(pdf, whole_blocks),
    "pdf-key-tail": lambda lock: first(lambda pad: pdf(pad, b"%%EOF"),
                                       lambda d: ends_in_key_bytes(d, 5, lock)),
    "jpeg": lambda lock: jpeg(),
    "jpeg-trailing": lambda lock: jpeg() + b"appended\n",
    "jpeg-whole-blocks": lambda lock: first(jpeg, whole_blocks),
    "zip": lambda lock: zip_archive(),
    "unknown": lambda lock: random.Random(7).randbytes(5000),
}


def main():
    if sys.argv[1:] == ["--kinds"]:
        print("\n".join(KINDS))
        return
    kind, path, lock = sys.argv[1], sys.argv[2], os.fsencode(sys.argv[3])
    with open(path, "wb") as out:
        out.write(KINDS[kind](lock))


if __name__ == "__main__":
    main()
