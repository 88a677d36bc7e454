"""PDF written here and rewritten by qpdf, SQLite databases by sqlite3."""

import os
import subprocess
import tempfile

from .common import ends_in_key_bytes, first, key_byte, whole_blocks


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


KINDS = {
    "pdf": lambda lock: pdf(),
    "pdf-trailing": lambda lock: pdf() + b"junk that followed the document\n",
    "pdf-whole-blocks": lambda lock: first(pdf, whole_blocks),
    "pdf-key-tail": lambda lock: first(lambda pad: pdf(pad, b"%%EOF"),
                                       lambda d: ends_in_key_bytes(d, 5, lock)),
    "sqlite": lambda lock: sqlite(TABLES),
    "sqlite-trailing": lambda lock: sqlite(TABLES) + b"appended\n",
    "sqlite-whole-blocks": lambda lock: sqlite(TABLES, 4096),
    "sqlite-wal": lambda lock: sqlite("PRAGMA journal_mode=WAL;" + TABLES, 512),
    "sqlite-freelist": lambda lock: sqlite(TABLES + "CREATE TABLE gone(x, y);" + rows("gone", 300)
                                           + "DROP TABLE gone;"),
    "sqlite-key-tail": lambda lock: sqlite_ending_in(lock),
}
