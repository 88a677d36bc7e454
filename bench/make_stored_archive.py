#!/usr/bin/env python3
"""Writes a stored (not deflated) ZIP archive to PATH: four entries of about MIB mebibytes in all,
or ENTRIES small entries.

    make_stored_archive.py PATH MIB
    make_stored_archive.py PATH --entries ENTRIES
"""

import os
import sys
import zipfile

ENTRIES = 4
CHUNK = 1 << 20
WHEN = (2024, 5, 17, 12, 30, 0)


def large(path, mebibytes):
    chunk = os.urandom(CHUNK)
    per_entry = max(1, mebibytes // ENTRIES)
    with zipfile.ZipFile(path, "w", zipfile.ZIP_STORED) as zf:
        for number in range(ENTRIES):
            info = zipfile.ZipInfo(f"part{number}.bin", date_time=WHEN)
            with zf.open(info, "w", force_zip64=True) as entry:
                for _ in range(per_entry):
                    entry.write(chunk)


def many(path, entries):
    with zipfile.ZipFile(path, "w", zipfile.ZIP_STORED) as zf:
        for number in range(entries):
            info = zipfile.ZipInfo(f"files/{number // 1000:03}/note{number:05}.txt",
                                   date_time=WHEN)
            zf.writestr(info, f"note {number}\n")


def main():
    if sys.argv[2] == "--entries":
        many(sys.argv[1], int(sys.argv[3]))
    else:
        large(sys.argv[1], int(sys.argv[2]))


if __name__ == "__main__":
    main()
