"""tar written by GNU tar, 7z by 7z (p7zip), RAR 4 and RAR 5 field by field (no RAR writer is
free to install): stored files, as the RAR format documents lay them out."""

import os
import random
import struct
import subprocess
import tempfile
import zlib

from .common import BLOCK_SIZE, text, whole_blocks

LONG_NAME = "a-folder-with-a-name-long-enough/" * 3 + "and-a-file-name-past-the-header-field.txt"


def grown_to_whole_blocks(make):
    """make(pad) grown by pad bytes until its length is a whole number of blocks."""
    pad = 0
    for _ in range(8):
        data = make(pad)
        if whole_blocks(data):
            return data
        pad += -len(data) % BLOCK_SIZE
    raise RuntimeError("no padding gives whole blocks")


def write_files(folder, files):
    for name, data in files.items():
        path = os.path.join(folder, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as out:
            out.write(data)
        os.utime(path, (1700000000, 1700000000))


def sample_files(long_names=True, pad=0):
    files = {
        "notes.txt": text(40),
        "empty": b"",
        "blob.bin": random.Random(5).randbytes(3000 + pad),
    }
    if long_names:
        files[LONG_NAME] = text(3)
    return files


def tar_tool(tar_format="gnu", blocking=20, files=None, extra=()):
    files = files if files is not None else sample_files(tar_format in ("gnu", "posix"))
    with tempfile.TemporaryDirectory() as folder:
        write_files(folder, files)
        return subprocess.run(
            ["tar", f"--format={tar_format}", f"--blocking-factor={blocking}", "--mtime=@0",
             "--owner=0", "--group=0", "--numeric-owner", "--sort=name", *extra,
             "-cf", "-", "-C", folder, *sorted(files)],
            stdout=subprocess.PIPE, check=True).stdout


def rewrite_headers(archive, change):
    """A tar archive whose headers change(header) rewrites, summing each checksum again."""
    out = bytearray(archive)
    offset = 0
    while out[offset:offset + 512] != bytes(512):
        header = change(bytes(out[offset:offset + 512]))
        out[offset:offset + 512] = header
        size = int(header[124:136].rstrip(b"\0 ") or b"0", 8) if header[124] != 0x80 \
            else int.from_bytes(header[125:136], "big")
        offset += 512 + -(-size // 512) * 512
    return bytes(out)


def with_checksum(header, signed):
    blank = header[:148] + b" " * 8 + header[156:]
    total = sum((b - 256 if signed and b > 127 else b) for b in blank)
    return header[:148] + b"%06o\0 " % (total & 0o777777) + header[156:]


def signed_checksums(header):
    """As old writers summed a header: its bytes as signed characters."""
    return with_checksum(header, signed=True)


def base256_size(header):
    """The size as GNU tar writes it past 8 GiB: 0x80, then the number in big-endian bytes."""
    size = int(header[124:136].rstrip(b"\0 "), 8)
    return with_checksum(header[:124] + b"\x80" + size.to_bytes(11, "big") + header[136:], False)


def sparse_tar(tar_format):
    """A file of many data runs between holes (more than a GNU sparse header maps at once)."""
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "sparse.img")
        with open(path, "wb") as out:
            for run in range(30):
                out.seek(run * 65536)
                out.write(b"run %d " % run * 50)
            out.truncate(30 * 65536)
        return subprocess.run(
            ["tar", f"--format={tar_format}", "--sparse", "--mtime=@0", "--owner=0", "--group=0",
             "--numeric-owner", "-cf", "-", "-C", folder, "sparse.img"],
            stdout=subprocess.PIPE, check=True).stdout


def without_end_blocks(archive):
    """A tar archive without its end blocks, as some writers leave it; cut short within its last
    member, it stands for a copy broken off early."""
    end = len(archive)
    while archive[end - 512:end] == bytes(512):
        end -= 512
    return archive[:end]


def seven_zip(switches, files=None):
    files = files if files is not None else sample_files()
    with tempfile.TemporaryDirectory() as folder:
        write_files(folder, files)
        subprocess.run(["7z", "a", "-bd", "-bso0", *switches, os.path.join(folder, "out.7z"),
                        *sorted(files)], cwd=folder, check=True)
        with open(os.path.join(folder, "out.7z"), "rb") as archive:
            return archive.read()


def empty_seven_zip():
    """A 7z archive of nothing: the signature header alone, its next header empty."""
    start = struct.pack("<QQI", 0, 0, 0)
    return b"7z\xbc\xaf\x27\x1c\x00\x04" + struct.pack("<I", zlib.crc32(start)) + start


def vint(value):
    out = bytearray()
    while True:
        out.append(value & 0x7F | (0x80 if value > 0x7F else 0))
        value >>= 7
        if not value:
            return bytes(out)


def rar5_header(fields, data=b""):
    size = vint(len(fields))
    return struct.pack("<I", zlib.crc32(size + fields)) + size + fields + data


def rar5_file(name, data, header_type=2):
    """A stored file (or a service header such as a comment) with its modification time in the
    extra area."""
    mtime = struct.pack("<I", 1700000000)
    time_record = vint(3) + vint(0x03) + mtime
    extra = vint(len(time_record)) + time_record
    fields = (vint(header_type) + vint(0x03) + vint(len(extra)) + vint(len(data))
              + vint(0x0006) + vint(len(data)) + vint(0o644) + mtime
              + struct.pack("<I", zlib.crc32(data)) + vint(0) + vint(1)
              + vint(len(name)) + name.encode() + extra)
    return rar5_header(fields, data)


def rar5(pad=0, more_volumes=False):
    return (b"Rar!\x1a\x07\x01\x00"
            + rar5_header(vint(1) + vint(0) + vint(0x0001 if more_volumes else 0))
            + rar5_file("notes.txt", text(40))
            + rar5_file("empty", b"")
            + rar5_file("blob.bin", random.Random(5).randbytes(3000 + pad))
            + rar5_file("CMT", b"a comment", header_type=3)
            + rar5_header(vint(5) + vint(0) + vint(0x0001 if more_volumes else 0)))


def rar4_block(block_type, flags, fields, data=b""):
    body = bytes([block_type]) + struct.pack("<HH", flags, 7 + len(fields)) + fields
    return struct.pack("<H", zlib.crc32(body) & 0xFFFF) + body + data


def rar4_file(name, data):
    fields = (struct.pack("<IIBIIBBHI", len(data), len(data), 3, zlib.crc32(data), 0x57710000,
                          29, 0x30, len(name), 0o100644) + name.encode())
    return rar4_block(0x74, 0x8000, fields, data)


def rar4(pad=0, end=True):
    return (b"Rar!\x1a\x07\x00"
            + rar4_block(0x73, 0, bytes(6))
            + rar4_file("notes.txt", text(40))
            + rar4_file("empty", b"")
            + rar4_file("blob.bin", random.Random(5).randbytes(3000 + pad))
            + (rar4_block(0x7B, 0x4000, b"") if end else b""))


def rar5_volume():
    """A volume of a split archive: its end header's last byte (more volumes follow) is 1, the key
    byte of a lock string of that character."""
    return rar5(more_volumes=True)


KINDS = {
    "tar": lambda lock: tar_tool("gnu"),
    "tar-posix": lambda lock: tar_tool("posix"),
    "tar-ustar": lambda lock: tar_tool("ustar", files=sample_files(long_names=False)),
    "tar-v7": lambda lock: tar_tool("v7", files=sample_files(long_names=False)),
    "tar-trailing": lambda lock: tar_tool("gnu") + b"appended\n",
    "tar-unpadded": lambda lock: tar_tool("gnu", blocking=1),
    "tar-whole-blocks": lambda lock: tar_tool("gnu", blocking=8),
    "tar-several-archives": lambda lock: tar_tool("gnu") + tar_tool("ustar", blocking=1,
                                                                      files={"b": b"b"}),
    "tar-signed-checksums": lambda lock: rewrite_headers(
        tar_tool("ustar", files={"caf\u00e9-\u00fcber.txt": text(5)}), signed_checksums),
    "tar-base256-sizes": lambda lock: rewrite_headers(
        tar_tool("gnu", files=sample_files(long_names=False)), base256_size),
    "tar-gnu-sparse": lambda lock: sparse_tar("gnu"),
    "tar-posix-sparse": lambda lock: sparse_tar("posix"),
    "tar-without-end": lambda lock: without_end_blocks(tar_tool("gnu")),
    "7z": lambda lock: seven_zip(["-mx=0"]),
    "7z-lzma-solid": lambda lock: seven_zip(["-mx=5", "-ms=on"]),
    "7z-lzma-non-solid": lambda lock: seven_zip(["-mx=5", "-ms=off"]),
    "7z-empty": lambda lock: empty_seven_zip(),
    "7z-trailing": lambda lock: seven_zip(["-mx=0"]) + b"appended\n",
    "7z-whole-blocks": lambda lock: grown_to_whole_blocks(
        lambda pad: seven_zip(["-mx=0", "-mhc=off"], sample_files(pad=pad))),
    "7z-cut-short": lambda lock: seven_zip(["-mx=0"])[:-40],
    "rar": lambda lock: rar5(),
    "rar5": lambda lock: rar5(),
    "rar5-trailing": lambda lock: rar5() + b"appended\n",
    "rar5-whole-blocks": lambda lock: grown_to_whole_blocks(rar5),
    "rar5-volume": lambda lock: rar5_volume(),
    "rar5-cut-short": lambda lock: rar5()[:-100],
    "rar4": lambda lock: rar4(),
    "rar4-trailing": lambda lock: rar4() + b"appended\n",
    "rar4-whole-blocks": lambda lock: grown_to_whole_blocks(rar4),
    "rar4-without-end": lambda lock: rar4(end=False),
}
