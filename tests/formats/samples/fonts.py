"""TrueType and OpenType fonts, written table by table as font tools lay them out: each table's
checksum in the directory, each table padded with zeros to four bytes, and the head table's
adjustment that makes the whole font's checksum 0xB1B0AFBA."""

import io
import os
import struct
import subprocess
import tempfile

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


def unavailable(what):
    """Ends the sample with status 77, naming what is missing."""
    raise FileNotFoundError(2, "not installed", what)


def font_tools():
    try:
        from fontTools import fontBuilder, ttLib
        from fontTools.pens.ttGlyphPen import TTGlyphPen
    except ImportError:
        unavailable("python3's fontTools (python3-fonttools)")
    return fontBuilder, ttLib, TTGlyphPen


# The letters the built fonts draw, each a box of its own proportions, so that the glyph, metrics
# and character map tables take a few KiB.
LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"


def built_font(family):
    """A TrueType font as fontTools' FontBuilder lays one out, dated at a fixed time so that it is
    the same on every run."""
    fontBuilder, _, TTGlyphPen = font_tools()
    builder = fontBuilder.FontBuilder(1000, isTTF=True)
    names = [".notdef"] + [f"g{n}" for n in range(len(LETTERS))]
    builder.setupGlyphOrder(names)
    builder.setupCharacterMap({ord(c): f"g{n}" for n, c in enumerate(LETTERS)})
    glyphs = {}
    for n, name in enumerate(names):
        pen = TTGlyphPen(None)
        width, height = 100 + n * 7, 300 + n * 5
        pen.moveTo((50, 0))
        pen.lineTo((50 + width, 0))
        pen.lineTo((50 + width, height))
        pen.lineTo((50, height))
        pen.closePath()
        glyphs[name] = pen.glyph()
    builder.setupGlyf(glyphs)
    builder.setupHorizontalMetrics({name: (200 + n * 7, 50) for n, name in enumerate(names)})
    builder.setupHorizontalHeader(ascent=800, descent=-200)
    builder.setupNameTable({"familyName": family, "styleName": "Regular"})
    builder.setupOS2(sTypoAscender=800, usWinAscent=800, usWinDescent=200)
    builder.setupPost()
    font = builder.font
    font["head"].created = font["head"].modified = 0x7C259DC0
    font.recalcTimestamp = False
    return font


def saved(font, flavor=None):
    font.flavor = flavor
    out = io.BytesIO()
    font.save(out)
    return out.getvalue()


def collection():
    """Two fonts that share their glyphs, as fontTools writes a collection."""
    _, ttLib, _ = font_tools()
    fonts = [ttLib.TTFont(io.BytesIO(saved(built_font(name))), recalcTimestamp=False)
             for name in ("Sample", "Other")]
    bundle = ttLib.TTCollection()
    bundle.fonts = fonts
    out = io.BytesIO()
    bundle.save(out)
    return out.getvalue()


def woff2():
    try:
        import brotli  # noqa: F401  (fontTools compresses WOFF2 with it)
    except ImportError:
        unavailable("python3's brotli (python3-brotli)")
    return saved(built_font("Sample"), "woff2")


def utf16(name):
    data = name.encode("utf-16-le")
    return struct.pack("<H", len(data)) + data


def eot(version=0x00020001):
    """An embedded OpenType file around a TrueType font, its header laid out field by field: sizes,
    version, no compression, the font's PANOSE, weight and ranges, the magic number, its names,
    and an empty root string."""
    data = saved(built_font("Sample"))
    font = font_tools()[1].TTFont(io.BytesIO(data))
    os2 = font["OS/2"]
    fixed = struct.pack(
        "<LLL10sBBLHH4L2LL4LH", len(data), version, 0, bytes(10), 1, 0, os2.usWeightClass, os2.fsType, 0x504C,
        os2.ulUnicodeRange1, os2.ulUnicodeRange2, os2.ulUnicodeRange3, os2.ulUnicodeRange4,
        os2.ulCodePageRange1, os2.ulCodePageRange2, font["head"].checkSumAdjustment, 0, 0, 0, 0,
        0)
    names = utf16("Sample") + b"\0\0" + utf16("Regular") + b"\0\0" + utf16("Version 1.0") + \
        b"\0\0" + utf16("Sample Regular")
    if version == 0x00020001:
        names += b"\0\0" + struct.pack("<H", 0)
    header = fixed + names
    return struct.pack("<L", 4 + len(header) + len(data)) + header + data


def pfb():
    """A Type 1 font assembled by t1asm from its PostScript text, each letter a box."""
    glyphs = "".join(
        f"/g{n} {{\n\t0 {200 + n * 7} hsbw\n\t50 0 rmoveto\n\t{100 + n * 7} 0 rlineto\n"
        f"\t0 {300 + n * 5} rlineto\n\t{-(100 + n * 7)} 0 rlineto\n\tclosepath\n\tendchar\n"
        "\t} ND\n" for n in range(len(LETTERS)))
    source = T1_HEAD + f"2 index /CharStrings {len(LETTERS) + 1} dict dup begin\n" + \
        "/.notdef {\n\t0 500 hsbw\n\tendchar\n\t} ND\n" + glyphs + T1_TAIL
    with tempfile.TemporaryDirectory() as folder:
        raw = os.path.join(folder, "font.raw")
        with open(raw, "w") as out:
            out.write(source)
        return subprocess.run(["t1asm", "-b", raw], stdout=subprocess.PIPE, check=True).stdout


T1_HEAD = """%!PS-AdobeFont-1.0: CofferlySample 001.000
11 dict begin
/FontInfo 7 dict dup begin
/version (001.000) readonly def
/Notice (A sample font) readonly def
/FullName (Cofferly Sample) readonly def
/FamilyName (Cofferly Sample) readonly def
/Weight (Regular) readonly def
/ItalicAngle 0 def
/isFixedPitch false def
end readonly def
/FontName /CofferlySample def
/PaintType 0 def
/FontType 1 def
/FontMatrix [0.001 0 0 0.001 0 0] readonly def
/Encoding StandardEncoding def
/FontBBox {0 -200 1000 800} readonly def
currentdict end
currentfile eexec
dup /Private 8 dict dup begin
/RD{string currentfile exch readstring pop}executeonly def
/ND{noaccess def}executeonly def
/NP{noaccess put}executeonly def
/BlueValues [-10 0 700 710] def
/MinFeature {16 16} def
/password 5839 def
/lenIV 4 def
/Subrs 1 array
dup 0 {
\treturn
\t} NP
ND
"""

T1_TAIL = """end
end
readonly put
noaccess put
dup /FontName get exch definefont pop
mark currentfile closefile
"""


KINDS = {
    "truetype": lambda lock: sfnt(0x00010000, tables(b"glyf")),
    "truetype-unpadded": lambda lock: sfnt(0x00010000, tables(b"glyf") | {b"zzzz": b"end"}, False),
    "opentype": lambda lock: sfnt(0x4F54544F, tables(b"CFF ")),
    "ttc": lambda lock: collection(),
    "woff": lambda lock: saved(built_font("Sample"), "woff"),
    "woff-trailing": lambda lock: saved(built_font("Sample"), "woff") + b"trailing data",
    "woff2": lambda lock: woff2(),
    "eot": lambda lock: eot(),
    "eot-version1": lambda lock: eot(0x00010000),
    "pfb": lambda lock: pfb(),
    "pfb-trailing": lambda lock: pfb() + b"trailing data",
}
