#!/usr/bin/env python3
"""Writes a file of KIND holding about MIB mebibytes to PATH, for format_bench: random bytes in
the formats that store data as it is (PNG, WAV, tar, PDF), and text-like data (random bytes in
base64) through the compressors' own programs for gzip, bzip2, xz and zstd.

    make_big_sample.py KIND PATH MIB
"""

import base64
import os
import struct
import subprocess
import sys
import tarfile
import zlib

MIB = 1 << 20


def random_pieces(mebibytes):
    for _ in range(mebibytes):
        yield os.urandom(MIB)


def png(out, mebibytes):
    def chunk(kind, data):
        out.write(struct.pack(">I", len(data)) + kind + data)
        out.write(struct.pack(">I", zlib.crc32(kind + data)))

    out.write(b"\x89PNG\r\n\x1a\n")
    chunk(b"IHDR", struct.pack(">IIBBBBB", 4096, 4096, 8, 2, 0, 0, 0))
    for piece in random_pieces(mebibytes):
        chunk(b"IDAT", piece)
    chunk(b"IEND", b"")


def wav(out, mebibytes):
    size = mebibytes * MIB
    out.write(b"RIFF" + struct.pack("<I", 36 + size) + b"WAVE")
    out.write(b"fmt " + struct.pack("<IHHIIHH", 16, 1, 2, 44100, 44100 * 4, 4, 16))
    out.write(b"data" + struct.pack("<I", size))
    for piece in random_pieces(mebibytes):
        out.write(piece)


class RandomReader:
    """Random bytes read in any amounts, mebibytes in all."""

    def __init__(self, mebibytes):
        self.pieces = random_pieces(mebibytes)
        self.piece = memoryview(b"")

    def read(self, count):
        if not self.piece:
            self.piece = memoryview(next(self.pieces, b""))
        taken, self.piece = self.piece[:count], self.piece[count:]
        return bytes(taken)


def tar(out, mebibytes):
    with tarfile.open(fileobj=out, mode="w", format=tarfile.GNU_FORMAT) as archive:
        info = tarfile.TarInfo("data.bin")
        info.size = mebibytes * MIB
        archive.addfile(info, RandomReader(mebibytes))


def pdf(out, mebibytes):
    size = mebibytes * MIB
    written = out.write(b"%PDF-1.4\n")
    offsets = [written]
    written += out.write(b"1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n")
    offsets.append(written)
    written += out.write(b"2 0 obj\n<< /Type /Pages /Kids [] /Count 0 >>\nendobj\n")
    offsets.append(written)
    written += out.write(b"3 0 obj\n<< /Length %d >>\nstream\n" % size)
    for piece in random_pieces(mebibytes):
        written += out.write(piece)
    written += out.write(b"\nendstream\nendobj\n")
    out.write(b"xref\n0 4\n0000000000 65535 f \n")
    out.write(b"".join(b"%010d 00000 n \n" % offset for offset in offsets))
    out.write(b"trailer\n<< /Size 4 /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % written)


COMPRESSORS = {
    "gzip": ["gzip", "-1", "-c"],
    "bzip2": ["bzip2", "-1", "-c"],
    "xz": ["xz", "-0", "-T2", "-c"],
    "zstd": ["zstd", "-1", "-q", "-c"],
}


def compressed(out, mebibytes, command):
    with subprocess.Popen(command, stdin=subprocess.PIPE, stdout=out) as compressor:
        # Base64 makes 4 bytes of 3: the text is about the asked size.
        for _ in range(mebibytes):
            compressor.stdin.write(base64.encodebytes(os.urandom(MIB * 3 // 4)))
        compressor.stdin.close()
    if compressor.returncode != 0:
        sys.exit(f"{command[0]} failed")


def main():
    kind, path, mebibytes = sys.argv[1], sys.argv[2], int(sys.argv[3])
    with open(path, "wb") as out:
        if kind in COMPRESSORS:
            compressed(out, mebibytes, COMPRESSORS[kind])
        else:
            {"png": png, "wav": wav, "tar": tar, "pdf": pdf}[kind](out, mebibytes)


if __name__ == "__main__":
    main()
