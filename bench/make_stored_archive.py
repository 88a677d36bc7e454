#!/usr/bin/env python3
"""Writes a ZIP archive of about MIB mebibytes to PATH: four entries, stored, not deflated.

    make_stored_archive.py PATH MIB
"""

import os
import sys
import zipfile

ENTRIES = 4
CHUNK = 1 << 20


def main():
    path, mebibytes = sys.argv[1], int(sys.argv[2])
    chunk = os.urandom(CHUNK)
    per_entry = max(1, mebibytes // ENTRIES)
    with zipfile.ZipFile(path, "w", zipfile.ZIP_STORED) as zf:
        for number in range(ENTRIES):
            info = zipfile.ZipInfo(f"part{number}.bin", date_time=(2024, 5, 17, 12, 30, 0))
            with zf.open(info, "w", force_zip64=True) as entry:
                for _ in range(per_entry):
                    entry.write(chunk)


if __name__ == "__main__":
    main()
