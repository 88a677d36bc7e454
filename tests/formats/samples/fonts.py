"""TrueType and OpenType fonts, written table by table as font tools lay them out: each table's
checksum in the directory, each table padded with zeros to four bytes, and the head table's
adjustment that makes the whole font's checksum 0xB1B0AFBA."""

import struct

from .common import text


def checksum(data):
    data += b"\0" * (-len(data) % 4)
    return sum(struct.unpack(f">{len(data) // 4}L", data)) & 0xFFFFFFFF


def head_table():
    return struct.pack(
        ">LLLLHHQQhhhhHHhhh", 0x00010000, 0x00010000, 0, 0x5F0F3CF5, 0x000B, 1000, 0, 0,
        0, -200, 1000, 800, 0, 8, 2, 0, 0)


def sfnt(version, tables, pad_last=True):
    tables = dict(sorted(tables.items()))
    count = len(tables)
    entry_selector = count.bit_length() - 1
    search_range = 16 << entry_selector
    directory = struct.pack(">LHHHH", version, count, search_range, entry_selector,
                            count * 16 - search_range)
    offset = 12 + 16 * count
    records, body = b"", b""
    for n, (tag, data) in enumerate(tables.items()):
        records += struct.pack(">4sLLL", tag, checksum(data), offset + len(body), len(data))
        last = n == count - 1
        body += data + (b"\0" * (-len(data) % 4) if pad_last or not last else b"")
    font = bytearray(directory + records + body)
    head_at = offset + body.index(tables[b"head"])
    struct.pack_into(">L", font, head_at + 8, (0xB1B0AFBA - checksum(bytes(font))) & 0xFFFFFFFF)
    return bytes(font)


def tables(outlines):
    return {
        b"head": head_table(),
        b"hhea": struct.pack(">LhhhHhhhhhhhhhhhH", 0x00010000, 800, -200, 0, 600, 0, 0, 500,
                             1, 0, 0, 0, 0, 0, 0, 0, 1),
        b"maxp": struct.pack(">LH", 0x00005000, 1),
        b"name": struct.pack(">HHH", 0, 0, 6),
        b"post": struct.pack(">LLhhLLLLL", 0x00030000, 0, -100, 50, 0, 0, 0, 0, 0),
        b"hmtx": struct.pack(">Hh", 600, 0),
        outlines: text(40),
    }


KINDS = {
    "truetype": lambda lock: sfnt(0x00010000, tables(b"glyf")),
    "truetype-unpadded": lambda lock: sfnt(0x00010000, tables(b"glyf") | {b"zzzz": b"end"}, False),
    "opentype": lambda lock: sfnt(0x4F54544F, tables(b"CFF ")),
}
