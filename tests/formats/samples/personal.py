"""The other kinds of file a person keeps: AIFF sound written by ffmpeg, and DjVu pages, ILBM
pictures, MIDI songs, Flash movies, KeePass databases, disk images (qcow2, VHD) and ISO 9660
images written here as their programs lay them out."""

import hashlib
import hmac
import lzma
import random
import struct
import subprocess
import zlib

from .common import text
from .media import EXACT, SINE, ffmpeg

APPENDED = b"appended\n"


def noise(seed, count):
    return random.Random(seed).randbytes(count)


# IFF: chunks of a big-endian size, each padded to an even length.

def chunk(kind, payload):
    return kind + struct.pack(">I", len(payload)) + payload + b"\0" * (len(payload) & 1)


def form(kind, *chunks):
    return chunk(b"FORM", kind + b"".join(chunks))


def aiff(*codec):
    return ffmpeg(".aiff", *SINE, *codec)


def aiff_to_a_pipe():
    """What ffmpeg writes to a pipe: it cannot go back to fill in the FORM and data sizes."""
    return subprocess.run(["ffmpeg", "-nostdin", "-loglevel", "error", *SINE, *EXACT, "-f", "aiff",
                           "-"], stdout=subprocess.PIPE, check=True).stdout


def djvu():
    info = struct.pack(">HHBB", 64, 48, 26, 0) + struct.pack("<H", 300) + bytes([22, 1])
    annotation = b'(metadata (title "notes"))'
    return b"AT&T" + form(b"DJVU", chunk(b"INFO", info), chunk(b"Sjbz", noise(1, 1501)),
                          chunk(b"ANTa", annotation + b"!"))


def djvu_bundled():
    page = form(b"DJVU", chunk(b"INFO", bytes(10)), chunk(b"Sjbz", noise(2, 700)))
    return b"AT&T" + form(b"DJVM", chunk(b"DIRM", noise(3, 33)), page, page)


def ilbm():
    width, height = 32, 24
    header = struct.pack(">HHhhBBBBHBBhh", width, height, 0, 0, 8, 0, 0, 0, 0, 10, 11, width,
                         height)
    palette = bytes(range(256)) * 3
    body = bytes((x * y) & 0xFF for y in range(height * 8) for x in range(width // 8))
    return form(b"ILBM", chunk(b"BMHD", header), chunk(b"CMAP", palette), chunk(b"BODY", body))


# MIDI: a header chunk, then track chunks of events after variable-length delta times.

def number(value):
    out = [value & 0x7F]
    while value > 0x7F:
        value >>= 7
        out.append(value & 0x7F | 0x80)
    return bytes(reversed(out))


def track(events):
    data = b"".join(number(delta) + event for delta, event in events)
    return b"MTrk" + struct.pack(">I", len(data) + 4) + data + b"\0\xff\x2f\0"


def midi(bad_status=False):
    tempo = [(0, b"\xff\x03\x05tempo"), (0, b"\xff\x51\x03\x07\xa1\x20"),
             (0, b"\xff\x58\x04\x04\x02\x18\x08")]
    notes = [(0, b"\xc0\x00"), (0, b"\x90\x3c\x64")]
    for n in range(400):
        # Running status: note on, and note off as a note on of velocity 0.
        notes += [(96 + n % 7, bytes([0x3c + n % 24, 0])), (0, bytes([0x3c + (n + 1) % 24, 80]))]
    notes += [(0, b"\xf0\x05\x7e\x7f\x09\x01\xf7"), (480, b"\x80\x3c\x40")]
    if bad_status:
        notes[1] = (0, b"\x3c\x64")
    header = b"MThd" + struct.pack(">IHHH", 6, 1, 2, 480)
    return header + track(tempo) + track(notes)


# Flash movies: a header, then tags of a short or a long length.

def tag(code, payload):
    if len(payload) < 0x3F:
        return struct.pack("<H", code << 6 | len(payload)) + payload
    return struct.pack("<HI", code << 6 | 0x3F, len(payload)) + payload


def rect(bits, *values):
    field = format(bits, "05b") + "".join(format(v & (1 << bits) - 1, f"0{bits}b")
                                         for v in values)
    field += "0" * (-len(field) % 8)
    return int(field, 2).to_bytes(len(field) // 8, "big")


def swf_body():
    frame = rect(15, 0, 11000, 0, 8000) + struct.pack("<HH", 24 << 8, 1)
    binary = struct.pack("<HI", 1, 0) + text(20) + noise(14, 2500)
    tags = tag(9, b"\x20\x40\x60") + tag(87, binary) + tag(1, b"") + tag(0, b"")
    return frame + tags


def swf(signature=b"FWS"):
    body = swf_body()
    length = struct.pack("<I", 8 + len(body))
    if signature == b"CWS":
        return b"CWS\x0a" + length + zlib.compress(body, 9)
    if signature == b"ZWS":
        filters = [{"id": lzma.FILTER_LZMA1, "dict_size": 1 << 16, "lc": 3, "lp": 0, "pb": 2}]
        packed = lzma.compress(body, format=lzma.FORMAT_RAW, filters=filters)
        properties = bytes([(2 * 5 + 0) * 9 + 3]) + struct.pack("<I", 1 << 16)
        return b"ZWS\x0d" + length + struct.pack("<I", len(packed)) + properties + packed
    return b"FWS\x0a" + length + body


# KeePass databases: a header of fields, then the encrypted payload.

KDBX_SIGNATURES = struct.pack("<II", 0x9AA2D903, 0xB54BFB67)
AES_CIPHER = bytes.fromhex("31c1f2e6bf714350be5805216afc5aff")
CHACHA20_CIPHER = bytes.fromhex("d6038a2b8b6f4cb5a524339a31dbb59a")
AES_KDF = bytes.fromhex("c9d9f39a628a4460bf740d08c18a4fea")


def variant(entries):
    out = struct.pack("<H", 0x0100)
    for kind, key, value in entries:
        out += bytes([kind]) + struct.pack("<I", len(key)) + key + struct.pack("<I", len(value))
        out += value
    return out + b"\0"


def kdbx4():
    kdf = variant([(0x42, b"$UUID", AES_KDF), (0x05, b"R", struct.pack("<Q", 60000)),
                   (0x42, b"S", noise(4, 32))])
    fields = [(2, AES_CIPHER), (3, struct.pack("<I", 1)), (4, noise(5, 32)), (7, noise(6, 16)),
              (11, kdf), (0, b"\r\n\r\n")]
    header = KDBX_SIGNATURES + struct.pack("<HH", 0, 4)
    header += b"".join(bytes([i]) + struct.pack("<I", len(d)) + d for i, d in fields)
    key = hashlib.sha512(b"database key").digest()
    out = header + hashlib.sha256(header).digest() + hmac.new(key, header, "sha256").digest()
    for n, data in enumerate([noise(7, 2992), b""]):
        out += hmac.new(key, struct.pack("<QI", n, len(data)) + data, "sha256").digest()
        out += struct.pack("<I", len(data)) + data
    return out


def kdbx3(cipher=AES_CIPHER):
    fields = [(2, cipher), (3, struct.pack("<I", 1)), (4, noise(8, 32)), (5, noise(9, 32)),
              (6, struct.pack("<Q", 60000)), (7, noise(10, 16)), (8, noise(11, 32)),
              (9, noise(12, 32)), (10, struct.pack("<I", 2)), (0, b"\r\n\r\n")]
    header = KDBX_SIGNATURES + struct.pack("<HH", 1, 3)
    header += b"".join(bytes([i]) + struct.pack("<H", len(d)) + d for i, d in fields)
    return header + noise(13, 3008 if cipher == AES_CIPHER else 3001)


# Virtual hard disks: a footer, its copy at the start of a dynamic disk, the dynamic header and
# the block allocation table, then each allocated block's sector bitmap and data.

def vhd_checksum(data):
    return ~sum(data) & 0xFFFFFFFF


def vhd_footer(disk_size):
    footer = bytearray(512)
    struct.pack_into(">8sIIQI4sI4sQQIII16sB", footer, 0, b"conectix", 2, 0x10000, 512, 0,
                     b"cfy ", 0x10000, b"Wi2k", disk_size, disk_size, 0x00F0043F, 3, 0,
                     noise(15, 16), 0)
    struct.pack_into(">I", footer, 64, vhd_checksum(footer))
    return bytes(footer)


def vhd():
    block_size, blocks = 1 << 21, 4
    footer = vhd_footer(block_size * blocks)
    header = bytearray(1024)
    struct.pack_into(">8sQQIII", header, 0, b"cxsparse", 0xFFFFFFFFFFFFFFFF, 1536, 0x10000,
                     blocks, block_size)
    struct.pack_into(">I", header, 36, vhd_checksum(header))
    table = struct.pack(">4I", 0xFFFFFFFF, 4, 0xFFFFFFFF, 0xFFFFFFFF).ljust(512, b"\0")
    bitmap = b"\xff" * 512
    data = text(200).ljust(block_size, b"\0")
    return footer + bytes(header) + table + bitmap + data + footer


# qcow2: the header cluster, the refcount table and its one block, the L1 table, one L2 table and
# one cluster of data, as QEMU lays out a small image after its first write.

def qcow2():
    bits = 16
    cluster = 1 << bits
    header = struct.pack(">4sIQIIQIIQQIIQQQQII", b"QFI\xfb", 3, 0, 0, bits, 64 << 20, 0, 1,
                         3 * cluster, cluster, 1, 0, 0, 0, 0, 0, 4, 104)
    copied = 1 << 63
    refcount_table = struct.pack(">Q", 2 * cluster)
    refcounts = struct.pack(">6H", *[1] * 6)
    l1 = struct.pack(">Q", 4 * cluster | copied)
    l2 = struct.pack(">Q", 5 * cluster | copied)
    data = text(300)
    clusters = [header, refcount_table, refcounts, l1, l2, data]
    return b"".join(c.ljust(cluster, b"\0") for c in clusters[:-1]) + data


# ISO 9660: the system area, the volume descriptors from sector 16, the path tables, the root
# directory and a file's data, in sectors of 2048 bytes.

SECTOR = 2048


def both(fmt, value):
    return struct.pack("<" + fmt, value) + struct.pack(">" + fmt, value)


def directory_record(name, extent, size, flags):
    record = (bytes(2) + both("I", extent) + both("I", size) + bytes(7) + bytes([flags, 0, 0])
              + both("H", 1) + bytes([len(name)]) + name)
    record += b"\0" * (len(record) & 1)
    return bytes([len(record)]) + record[1:]


def path_table(order, root):
    return bytes([1, 0]) + struct.pack(order + "IH", root, 1) + b"\0\0"


def iso9660():
    data = text(120)
    root, file_at = 20, 21
    volume = file_at + -(-len(data) // SECTOR)
    root_record = directory_record(b"\0", root, SECTOR, 2)
    stamp = b"0" * 16 + b"\0"
    primary = (bytes([1]) + b"CD001\x01\0" + b"LINUX".ljust(32) + b"NOTES".ljust(32) + bytes(8)
               + both("I", volume) + bytes(32) + both("H", 1) + both("H", 1) + both("H", SECTOR)
               + both("I", 10) + struct.pack("<II", 18, 0) + struct.pack(">II", 19, 0)
               + root_record + b" " * (128 * 4 + 37 * 3) + stamp * 4 + b"\x01")
    terminator = bytes([255]) + b"CD001\x01"
    entries = (directory_record(b"\0", root, SECTOR, 2) + directory_record(b"\1", root, SECTOR, 2)
               + directory_record(b"NOTES.TXT;1", file_at, len(data), 0))
    sectors = [bytes(SECTOR * 16), primary, terminator, path_table("<", root),
               path_table(">", root), entries, data]
    return b"".join(sector.ljust(-(-len(sector) // SECTOR) * SECTOR, b"\0") for sector in sectors)


KINDS = {
    "aiff": lambda lock: aiff(),
    "aiff-trailing": lambda lock: aiff() + APPENDED,
    "aifc": lambda lock: aiff("-c:a", "pcm_f32be"),
    "aiff-to-a-pipe": lambda lock: aiff_to_a_pipe(),
    "djvu": lambda lock: djvu(),
    "djvu-bundled": lambda lock: djvu_bundled(),
    "djvu-trailing": lambda lock: djvu() + APPENDED,
    "iff": lambda lock: ilbm(),
    "iff-trailing": lambda lock: ilbm() + APPENDED,
    "midi": lambda lock: midi(),
    "midi-trailing": lambda lock: midi() + APPENDED,
    "midi-without-a-first-status": lambda lock: midi(bad_status=True),
    "swf": lambda lock: swf(),
    "swf-trailing": lambda lock: swf() + APPENDED,
    "swf-zlib": lambda lock: swf(b"CWS"),
    "swf-zlib-trailing": lambda lock: swf(b"CWS") + APPENDED,
    "swf-lzma": lambda lock: swf(b"ZWS"),
    "keepass": lambda lock: kdbx4(),
    "keepass-trailing": lambda lock: kdbx4() + APPENDED,
    "keepass-v3": lambda lock: kdbx3(),
    "keepass-v3-chacha20": lambda lock: kdbx3(CHACHA20_CIPHER),
    "iso9660": lambda lock: iso9660(),
    "iso9660-trailing": lambda lock: iso9660() + APPENDED,
    "qcow2": lambda lock: qcow2().ljust(6 << 16, b"\0"),
    "qcow2-trailing": lambda lock: qcow2().ljust(6 << 16, b"\0") + APPENDED,
    "qcow2-last-cluster-in-part": lambda lock: qcow2(),
    "vhd": lambda lock: vhd(),
    "vhd-trailing": lambda lock: vhd() + APPENDED,
}
