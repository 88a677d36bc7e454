#!/usr/bin/env python3
"""Writes a file of a named kind for the format check's tests. Each module of samples/ writes a
group of kinds (its KINDS table), here or with the programs that make such files.

    make_sample.py KIND PATH LOCK_STRING
    make_sample.py --kinds           (prints the kinds, one a line)

A kind that needs a program which is not installed ends with status 77, naming the program.

The lock string is needed only by the kinds whose last bytes are chosen to equal the key bytes
that locking puts behind a file's end: the key block byte at file offset o is
K[(o % 4096 + 1) % 256], with K the lock string repeated to 256 bytes.
"""

import importlib
import os
import pkgutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import samples  # noqa: E402  (found through the path set above)


def kinds():
    table = {}
    for module in pkgutil.iter_modules(samples.__path__):
        if module.name != "common":
            table.update(importlib.import_module("samples." + module.name).KINDS)
    return table


def main():
    table = kinds()
    if sys.argv[1:] == ["--kinds"]:
        print("\n".join(table))
        return
    kind, path, lock = sys.argv[1], sys.argv[2], os.fsencode(sys.argv[3])
    try:
        data = table[kind](lock)
    except FileNotFoundError as missing:
        print(f"{missing.filename} is not installed; it writes {kind}", file=sys.stderr)
        sys.exit(77)
    with open(path, "wb") as out:
        out.write(data)


if __name__ == "__main__":
    main()
