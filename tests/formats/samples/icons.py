"""Windows icons and cursors, made by icotool (icoutils) from PNG images written here: small
images stored as bitmaps, a large one kept as a PNG image, as icon editors lay them out. Apple
icon images, which no tool here writes, are laid out element by element as iconutil writes
them: a table of contents, a version, and PNG images."""

import os
import struct
import subprocess
import tempfile
import zlib


def png(side, seed):
    """A truecolour PNG image with alpha, a gradient of its own for each seed."""
    def chunk(name, data):
        return struct.pack(">L", len(data)) + name + data + \
            struct.pack(">L", zlib.crc32(name + data))
    rows = b"".join(
        b"\0" + bytes(v for x in range(side)
                      for v in ((x * 7 + seed) % 256, (y * 5) % 256, (x + y + seed) % 256, 255))
        for y in range(side))
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">LLBBBBB", side, side, 8, 6, 0, 0, 0)) + \
        chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def icotool(*options):
    """What icotool creates of a 16, a 32 and a raw 64-pixel image, given options."""
    with tempfile.TemporaryDirectory() as folder:
        paths = []
        for side in (16, 32, 64):
            path = os.path.join(folder, f"{side}.png")
            with open(path, "wb") as out:
                out.write(png(side, side))
            paths.append(path)
        out = os.path.join(folder, "made")
        subprocess.run(["icotool", "-c", "-o", out, *options, paths[0], paths[1],
                        "--raw=" + paths[2]], check=True)
        with open(out, "rb") as made:
            return made.read()


def icns():
    images = [(b"ic11", png(32, 3)), (b"ic12", png(64, 5))]
    toc = b"TOC " + struct.pack(">L", 8 + 8 * len(images)) + b"".join(
        kind + struct.pack(">L", 8 + len(data)) for kind, data in images)
    body = toc + b"icnV" + struct.pack(">Lf", 12, 1.0) + b"".join(
        kind + struct.pack(">L", 8 + len(data)) + data for kind, data in images)
    return b"icns" + struct.pack(">L", 8 + len(body)) + body


KINDS = {
    "ico": lambda lock: icotool(),
    "ico-trailing": lambda lock: icotool() + b"trailing data",
    "cur": lambda lock: icotool("--cursor", "-X", "3", "-Y", "5"),
    "icns": lambda lock: icns(),
    "icns-trailing": lambda lock: icns() + b"trailing data",
}
