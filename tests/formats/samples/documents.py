"""PDF written here and rewritten by qpdf, SQLite databases by sqlite3, compound files (OLE)
and RTF built here."""

import os
import struct
import subprocess
import tempfile
import zlib

from .common import ends_in_key_bytes, first, key_byte, text, whole_blocks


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


def pages_pdf(pages=6):
    """A document of pages, each with its content stream (a direct /Length) and a shared font."""
    objects = [b"<< /Type /Catalog /Pages 2 0 R >>",
               b"<< /Type /Pages /Kids [%s] /Count %d >>"
               % (b" ".join(b"%d 0 R" % (4 + 2 * n) for n in range(pages)), pages),
               b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"]
    for n in range(pages):
        content = b"BT /F1 18 Tf 40 %d Td (Page %d: the quick brown fox) Tj ET" % (700 - n, n)
        objects.append(b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents %d 0 R "
                       b"/Resources << /Font << /F1 3 0 R >> >> >>" % (5 + 2 * n))
        objects.append(b"<< /Length %d >>\nstream\n%s\nendstream" % (len(content), content))
    return objects


def flate_pages_pdf(pages=6, adler=True):
    """The pages document with its content streams deflated by zlib; without the Adler-32 that
    ends a zlib stream where adler is false, as some writers leave it out."""
    objects = pages_pdf(pages)
    for n, body in enumerate(objects):
        if b"\nstream\n" in body:
            content = body.split(b"\nstream\n")[1].rsplit(b"\nendstream", 1)[0]
            data = zlib.compress(content * 4)
            data = data if adler else data[:-4]
            objects[n] = (b"<< /Length %d /Filter /FlateDecode >>\nstream\n%s\nendstream"
                          % (len(data), data))
    return objects


def write_pdf(objects, first=1, base=b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n", prev=None, root=1,
              line_end=b" \n", shift_from=None):
    """Objects numbered from first written after base, with their xref section and trailer;
    the entries' end-of-line as given (some writers use one byte), and the offsets from object
    shift_from on off by 7, as a writer that miscounts them has it."""
    out = base
    offsets = []
    for number, body in enumerate(objects, first):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % number + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 1\n0000000000 65535 f%s%d %d\n" % (line_end, first, len(objects))
    if shift_from is not None:
        offsets = offsets[:shift_from - first] + [o + 7 for o in offsets[shift_from - first:]]
    out += b"".join(b"%010d 00000 n%s" % (offset, line_end) for offset in offsets)
    size = first + len(objects)
    out += b"trailer\n<< /Size %d /Root %d 0 R%s >>\nstartxref\n%d\n%%%%EOF\n" % (
        size, root, b" /Prev %d" % prev if prev is not None else b"", xref)
    return out


def updated_pdf():
    """A document and an incremental update that adds a page's new content."""
    objects = pages_pdf(2)
    original = write_pdf(objects)
    prev = int(original.rsplit(b"startxref\n", 1)[1].split(b"\n")[0])
    content = b"BT /F1 24 Tf 40 600 Td (Updated) Tj ET"
    update = [b"<< /Length %d >>\nstream\n%s\nendstream" % (len(content), content)]
    return write_pdf(update, len(objects) + 1, original, prev)


def qpdf(options):
    """The pages document rewritten by qpdf with options."""
    with tempfile.TemporaryDirectory() as folder:
        source, target = os.path.join(folder, "in.pdf"), os.path.join(folder, "out.pdf")
        with open(source, "wb") as out:
            out.write(write_pdf(pages_pdf()))
        subprocess.run(["qpdf", "--static-id", *options, source, target], check=True)
        with open(target, "rb") as result:
            return result.read()


def sqlite(statements, page_size=1024):
    """A database that sqlite3 writes with statements, read back once it closes."""
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "sample.db")
        script = "PRAGMA page_size=%d;\n%s\n" % (page_size, statements)
        subprocess.run(["sqlite3", path], input=script.encode(), stdout=subprocess.DEVNULL,
                       check=True)
        with open(path, "rb") as database:
            return database.read()


def rows(table, count, width=20):
    values = ",".join("(%d, '%s')" % (n, ("row %d " % n) * width) for n in range(count))
    return "INSERT INTO %s VALUES %s;" % (table, values)


TABLES = ("CREATE TABLE people(id INTEGER PRIMARY KEY, name TEXT);"
          + rows("people", 34)
          + "CREATE TABLE notes(id INTEGER, body TEXT);" + rows("notes", 30, 3)
          + "CREATE INDEX notes_body ON notes(body);"
          + "CREATE TABLE tags(name TEXT PRIMARY KEY, uses INT) WITHOUT ROWID;"
          + "INSERT INTO tags VALUES ('red', 1), ('green', 2), ('blue', 3);")


def sqlite_ending_in(lock):
    """A database whose last page ends with its first row: text ending in the key bytes that
    fall on a page's last bytes."""
    tail = bytes(key_byte(lock, 4096 - back) for back in range(6, 0, -1)).decode()
    return sqlite(TABLES + "CREATE TABLE last(body TEXT); INSERT INTO last VALUES ('end%s');"
                  % tail.replace("'", "''"))


FREE, END_OF_CHAIN, FAT_SECTOR, NO_STREAM = 0xFFFFFFFF, 0xFFFFFFFE, 0xFFFFFFFD, 0xFFFFFFFF


def ole_entry(name, kind, start=END_OF_CHAIN, size=0, child=NO_STREAM, right=NO_STREAM):
    """A directory entry: a black node with its right sibling and its child."""
    encoded = (name + "\0").encode("utf-16-le") if name else b""
    return (encoded.ljust(64, b"\0") + struct.pack("<HBBIII", len(encoded), kind, 1 if name else 0,
                                                   NO_STREAM, right, child)
            + bytes(16 + 4 + 16) + struct.pack("<IQ", start, size))


class CompoundFile:
    """A compound file of one FAT sector: its directory, a mini FAT and mini stream for the
    small streams, then the big streams, then free sectors if asked."""

    def __init__(self, shift):
        self.size = 1 << shift
        self.shift = shift
        self.sectors = []
        self.fat = []

    def chain(self, data, marker=None):
        first = len(self.sectors)
        count = max(1, -(-len(data) // self.size))
        for n in range(count):
            self.sectors.append(data[n * self.size:(n + 1) * self.size].ljust(self.size, b"\0"))
            self.fat.append(marker if marker is not None else
                            END_OF_CHAIN if n == count - 1 else first + n + 1)
        return first

    def write(self, streams, free=0):
        small = [(name, data) for name, data in streams if len(data) < 4096]
        big = [(name, data) for name, data in streams if len(data) >= 4096]
        self.chain(b"", FAT_SECTOR)
        per_sector = self.size // 128
        entry_count = -(-(1 + len(streams)) // per_sector) * per_sector
        directory = self.chain(bytes(128 * entry_count))
        mini_fat, mini_stream, starts = [], b"", {}
        for name, data in small:
            starts[name] = len(mini_stream) // 64
            count = -(-len(data) // 64)
            mini_fat += [starts[name] + n + 1 for n in range(count - 1)] + [END_OF_CHAIN]
            mini_stream += data.ljust(count * 64, b"\0")
        packed = b"".join(struct.pack("<I", e) for e in mini_fat)
        mini_fat_start = self.chain(packed.ljust(self.size, b"\xff")) if small else END_OF_CHAIN
        mini_start = self.chain(mini_stream) if small else END_OF_CHAIN
        for name, data in big:
            starts[name] = self.chain(data)
        self.sectors += [bytes(self.size)] * free
        self.fat += [FREE] * free
        entries = [ole_entry("Root Entry", 5, mini_start, len(mini_stream),
                             child=1 if streams else NO_STREAM)]
        for n, (name, data) in enumerate(streams, 1):
            entries.append(ole_entry(name, 2, starts[name], len(data),
                                     right=n + 1 if n < len(streams) else NO_STREAM))
        entries += [ole_entry("", 0)] * (entry_count - len(entries))
        table = b"".join(entries)
        for n in range(entry_count // per_sector):
            self.sectors[directory + n] = table[n * self.size:(n + 1) * self.size]
        fat = b"".join(struct.pack("<I", e) for e in self.fat).ljust(self.size, b"\xff")
        self.sectors[0] = fat
        return self.header(directory, mini_fat_start, 1 if small else 0) + b"".join(self.sectors)

    def header(self, directory, mini_fat, mini_fat_count):
        v4 = self.shift == 12
        head = (b"\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1" + bytes(16)
                + struct.pack("<HHHHH", 0x3E, 4 if v4 else 3, 0xFFFE, self.shift, 6) + bytes(6)
                + struct.pack("<IIIIIIIII", 1 if v4 else 0, 1, directory, 0, 4096, mini_fat,
                              mini_fat_count, END_OF_CHAIN, 0)
                + struct.pack("<I", 0) + b"\xff" * (4 * 108))
        return head.ljust(self.size, b"\0")


def ole(shift=9, pad=0, free=0, tail=b""):
    body = text(200)
    streams = [("Contents", text(20)), ("\x05SummaryInformation", b"\xfe\xff" + bytes(46)),
               ("Body", body + b"b" * pad + tail)]
    return CompoundFile(shift).write(streams, free)


def ole_ending_in(lock):
    """A compound file whose last big stream fills its last sector and ends in the key bytes."""
    tail = bytes(key_byte(lock, 4096 - back) for back in range(4, 0, -1))
    return ole(tail=tail, pad=512 - (len(text(200)) + len(tail)) % 512)


RTF_HEAD = (b"{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Helvetica;}{\\f1\\froman Times;}}"
            b"{\\colortbl;\\red255\\green0\\blue0;}\n\\viewkind4\\uc1\\pard\\f0\\fs24 ")


def rtf(pad=0, end=b"}\r\n", picture=False):
    """A document of paragraphs in bold, italic and colour, with escapes; a picture's binary
    data, braces and all, behind \\bin when asked."""
    body = b"".join(b"{\\b Line %d}: the {\\i quick} brown fox caf\\'e9 \\{%d\\} \\\\ {\\cf1 red}\\par\n"
                    % (n, n) for n in range(60))
    if picture:
        data = b"}}{\\'zz\x00\x01" * 7
        body += b"{\\*\\picprop\\bin%d %s}\\par\n" % (len(data), data)
    return RTF_HEAD + body + b"{\\f1 " + b"w" * pad + b"}" + end


KINDS = {
    "pdf": lambda lock: pdf(),
    "pdf-trailing": lambda lock: pdf() + b"junk that followed the document\n",
    "pdf-whole-blocks": lambda lock: first(pdf, whole_blocks),
    "pdf-key-tail": lambda lock: first(lambda pad: pdf(pad, b"%%EOF"),
                                       lambda d: ends_in_key_bytes(d, 5, lock)),
    "pdf-pages": lambda lock: write_pdf(pages_pdf()),
    "pdf-updated": lambda lock: updated_pdf(),
    "pdf-flate": lambda lock: write_pdf(flate_pages_pdf()),
    "pdf-flate-no-adler": lambda lock: write_pdf(flate_pages_pdf(adler=False)),
    "pdf-short-lines": lambda lock: write_pdf(pages_pdf(), line_end=b"\n"),
    "pdf-shifted": lambda lock: write_pdf(pages_pdf(), shift_from=9),
    "pdf-object-streams": lambda lock: qpdf(["--object-streams=generate"]),
    "pdf-linearized": lambda lock: qpdf(["--linearize"]),
    "pdf-qdf": lambda lock: qpdf(["--qdf"]),
    "sqlite": lambda lock: sqlite(TABLES),
    "sqlite-trailing": lambda lock: sqlite(TABLES) + b"appended\n",
    "sqlite-whole-blocks": lambda lock: sqlite(TABLES, 4096),
    "sqlite-wal": lambda lock: sqlite("PRAGMA journal_mode=WAL;" + TABLES, 512),
    "sqlite-freelist": lambda lock: sqlite(TABLES + "CREATE TABLE gone(x, y);" + rows("gone", 300)
                                           + "DROP TABLE gone;"),
    "sqlite-key-tail": lambda lock: sqlite_ending_in(lock),
    "sqlite-overflow": lambda lock: sqlite("PRAGMA auto_vacuum=FULL;" + TABLES
                                           + "CREATE TABLE long(id INTEGER, body TEXT);"
                                           + rows("long", 12, 400)
                                           + "CREATE INDEX long_body ON long(body);"
                                           + "DELETE FROM people WHERE id % 3 = 0;"),
    "ole": lambda lock: ole(),
    "ole-trailing": lambda lock: ole() + b"appended\n",
    "ole-4096": lambda lock: ole(12),
    "ole-whole-blocks": lambda lock: first(lambda pad: ole(pad=pad), whole_blocks),
    "ole-free-sectors": lambda lock: ole(free=3),
    "ole-key-tail": lambda lock: ole_ending_in(lock),
    "rtf": lambda lock: rtf(),
    "rtf-trailing": lambda lock: rtf() + b"appended\n",
    "rtf-nul": lambda lock: rtf(end=b"}\0"),
    "rtf-binary": lambda lock: rtf(picture=True),
    "rtf-whole-blocks": lambda lock: first(rtf, whole_blocks),
    "rtf-key-tail": lambda lock: first(lambda pad: rtf(pad, b"}"),
                                       lambda d: ends_in_key_bytes(d, 2, lock)),
}
