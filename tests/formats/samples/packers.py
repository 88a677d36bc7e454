"""Compressors and archivers beyond the common four, written by their own programs: lzip, lz4,
compress, cpio, Microsoft Cabinet."""

import os
import random
import struct
import subprocess
import tempfile

from .common import BLOCK_SIZE, first, text, whole_blocks


def noise(count):
    return random.Random(count).randbytes(count)


def run(args, data=b""):
    return subprocess.run(args, input=data, stdout=subprocess.PIPE, check=True).stdout


def lzip(data, *options):
    return run(["lzip", "-c", *options], data)


def lz4(data, *options):
    return run(["lz4", "-c", "-q", *options], data)


def lz4_sized(data):
    """lz4 writes the content size into the frame only for a named file, whose size it knows."""
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "notes.txt")
        with open(path, "wb") as out:
            out.write(data)
        return run(["lz4", "-c", "-q", "--content-size", path])


def skippable(data, magic=0x184D2A50):
    return struct.pack("<II", magic, len(data)) + data


def compress(data, *options):
    return run(["compress", "-c", *options], data)


def compress_whole_blocks(data):
    """A .Z file holds no end, so the check keeps its whole last block: only a file of whole
    blocks comes back byte for byte. Noise put before data adds a code of 9 to 16 bits for each
    byte, so a prefix of it grows the file nearly byte for byte towards a block's end."""
    prefix = noise(4 * BLOCK_SIZE)
    half, whole = (len(compress(prefix[:n] + data)) for n in (BLOCK_SIZE // 2, BLOCK_SIZE))
    guess = BLOCK_SIZE + (-whole % BLOCK_SIZE) * (BLOCK_SIZE // 2) // (whole - half)
    return first(lambda step: compress(prefix[:guess + step // 2 * (-1) ** step] + data),
                 whole_blocks)


def cpio(form, *options):
    """An archive of a few files, a folder and a symbolic link in the given header form."""
    with tempfile.TemporaryDirectory() as folder:
        os.mkdir(os.path.join(folder, "docs"))
        for name, data in (("notes.txt", text(300)), ("docs/empty", b""), ("docs/odd", b"abc")):
            with open(os.path.join(folder, name), "wb") as out:
                out.write(data)
        os.symlink("notes.txt", os.path.join(folder, "link"))
        for name in ("notes.txt", "docs/empty", "docs/odd", "docs"):
            os.chmod(os.path.join(folder, name), 0o755 if name == "docs" else 0o644)
        for name in ("notes.txt", "docs/empty", "docs/odd", "docs", "link"):
            os.utime(os.path.join(folder, name), (1700000000, 1700000000), follow_symlinks=False)
        names = b"notes.txt\ndocs\ndocs/empty\ndocs/odd\nlink\n"
        return subprocess.run(["cpio", "-o", "--quiet", "--reproducible", "-R", "0:0", "-H", form,
                               *options], input=names,
                              stdout=subprocess.PIPE, cwd=folder, check=True).stdout


def gcab(lines, *options):
    """A cabinet of a text and a small file, by gcab, which needs named files and writes their
    times as local time."""
    with tempfile.TemporaryDirectory() as folder:
        for name, data in (("notes.txt", text(lines)), ("odd.bin", b"abc")):
            with open(os.path.join(folder, name), "wb") as out:
                out.write(data)
            os.utime(os.path.join(folder, name), (1700000000, 1700000000))
        path = os.path.join(folder, "out.cab")
        subprocess.run(["gcab", "-c", *options, path, "notes.txt", "odd.bin"], cwd=folder,
                       env={**os.environ, "TZ": "UTC"}, check=True)
        with open(path, "rb") as cab:
            return cab.read()


KINDS = {
    "lzip": lambda lock: lzip(text(400)),
    "lzip-members": lambda lock: lzip(text(300)) + lzip(text(20), "-0"),
    "lzip-trailing": lambda lock: lzip(text(100)) + b"extra data\n",
    "lzip-large": lambda lock: lzip(text(40000)),
    "lz4": lambda lock: lz4(text(400)),
    "lz4-blocks": lambda lock: lz4(text(5000), "-B4", "-BD", "-BX"),
    "lz4-frames": lambda lock: lz4(text(300)) + lz4(text(20), "--no-frame-crc"),
    "lz4-skippable": lambda lock: lz4(text(300)) + skippable(b"note") + lz4(text(20)),
    "lz4-sized": lambda lock: lz4_sized(text(300)),
    "lz4-legacy": lambda lock: lz4(text(400), "-l"),
    "lz4-trailing": lambda lock: lz4(text(100)) + b"extra data\n",
    "lz4-large": lambda lock: lz4(text(40000)),
    "compress": lambda lock: compress_whole_blocks(text(400)),
    "compress-text": lambda lock: compress(text(400)),
    "compress-cleared": lambda lock: compress(noise(3000) + text(2000) + noise(30000), "-b", "12"),
    "compress-large": lambda lock: compress(text(40000)),
    "cpio": lambda lock: cpio("newc"),
    "cpio-crc": lambda lock: cpio("crc"),
    "cpio-odc": lambda lock: cpio("odc"),
    "cpio-binary": lambda lock: cpio("bin"),
    "cpio-blocked": lambda lock: cpio("newc", "-B"),
    "cpio-trailing": lambda lock: cpio("newc") + b"extra data\n",
    "cabinet": lambda lock: gcab(300, "-z"),
    "cabinet-blocks": lambda lock: gcab(3000, "-z"),
    "cabinet-stored": lambda lock: gcab(300),
    "cabinet-trailing": lambda lock: gcab(300, "-z") + b"extra data\n",
}
