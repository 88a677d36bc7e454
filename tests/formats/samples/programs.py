"""Programs and libraries: ELF executables and objects written by gcc (and its cross compilers for
another byte order), core files laid out as the kernel writes them, ar archives written by ar and
dpkg-deb, and PE programs and libraries written by the MinGW-w64 cross compiler."""

import os
import struct
import subprocess
import tempfile

from .common import text

SOURCE = b"""
#include <stdio.h>
const char greeting[] = "hello from a sample program";
int counter;
int twice(int n) { return 2 * n; }
int main(int argc, char **argv) {
    (void)argv;
    counter = twice(argc);
    puts(greeting);
    return counter;
}
"""

LIBRARY_SOURCE = b"""
int add(int a, int b) { return a + b; }
int scale(int a) { return 3 * a; }
"""

FREESTANDING_SOURCE = b"""
int value = 7;
void _start(void) { for (;;) value++; }
"""

# Installers and self-extracting programs carry their payload after the program's end.
PAYLOAD = b"PAYLOAD\n" + text(20)


def build(compiler, source, output, *options, files=None):
    """The file that compiler writes from source (C), named output, in a fresh folder."""
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "sample.c"), "wb") as out:
            out.write(source)
        for name, data in (files or {}).items():
            with open(os.path.join(folder, name), "wb") as out:
                out.write(data)
        subprocess.run([compiler, *options, "sample.c", "-o", output], cwd=folder, check=True,
                       stdout=subprocess.DEVNULL)
        with open(os.path.join(folder, output), "rb") as made:
            return made.read()


def gcc(*options, source=SOURCE, compiler="gcc"):
    return build(compiler, source, "sample", "-O1", *options)


def stripped(data):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "sample")
        with open(path, "wb") as out:
            out.write(data)
        subprocess.run(["strip", path], check=True)
        with open(path, "rb") as made:
            return made.read()


def core_file(cut=0):
    """A 64-bit core file as the kernel lays it out: the header, the program headers, a note
    segment and two loaded segments, with no section table; cut bytes lost from its end."""
    notes = struct.pack("<LLL8s", 5, 16, 1, b"CORE\0\0\0\0") + bytes(range(16))
    loads = [bytes(4096), text(100)[:8192].ljust(8192, b"\0")]
    headers = 64 + 56 * 3
    offset = 4096
    phdrs = struct.pack("<LLQQQQQQ", 4, 0, headers, 0, 0, len(notes), 0, 4)
    for n, data in enumerate(loads):
        phdrs += struct.pack("<LLQQQQQQ", 1, 6, offset, 0x400000 + n * 0x10000, 0, len(data),
                             len(data), 4096)
        offset += len(data)
    ident = b"\x7fELF\x02\x01\x01" + bytes(9)
    header = ident + struct.pack("<HHLQQQLHHHHHH", 4, 62, 1, 0, 64, 0, 0, 64, 56, 3, 64, 0, 0)
    body = (header + phdrs + notes).ljust(4096, b"\0") + b"".join(loads)
    return body[:len(body) - cut]


def ar(*options, members=None):
    members = members or {"first.txt": text(3), "odd.bin": b"odd", "second.txt": text(5)}
    with tempfile.TemporaryDirectory() as folder:
        for name, data in members.items():
            with open(os.path.join(folder, name), "wb") as out:
                out.write(data)
        subprocess.run(["ar", *options, "out.a", *members], cwd=folder, check=True)
        with open(os.path.join(folder, "out.a"), "rb") as made:
            return made.read()


def objects():
    return {
        "add.o": build("gcc", LIBRARY_SOURCE, "add.o", "-O1", "-c"),
        "main.o": build("gcc", SOURCE, "main.o", "-O1", "-c"),
    }


def long_names():
    return {"a-member-with-a-name-longer-than-sixteen.txt": text(2), "short.txt": text(1)}


def deb():
    with tempfile.TemporaryDirectory() as folder:
        root = os.path.join(folder, "root")
        os.makedirs(os.path.join(root, "DEBIAN"))
        os.makedirs(os.path.join(root, "usr/share/doc/sample"))
        with open(os.path.join(root, "DEBIAN/control"), "w") as out:
            out.write("Package: sample\nVersion: 1.0\nArchitecture: all\n"
                      "Maintainer: Nobody <nobody@example.org>\nDescription: a sample\n")
        with open(os.path.join(root, "usr/share/doc/sample/notes"), "wb") as out:
            out.write(text(30))
        for base, dirs, files in os.walk(root):
            for name in dirs + files:
                os.utime(os.path.join(base, name), (1700000000, 1700000000))
        env = dict(os.environ, SOURCE_DATE_EPOCH="1700000000")
        subprocess.run(["dpkg-deb", "--root-owner-group", "-Zxz", "--build", root,
                        os.path.join(folder, "out.deb")], check=True, env=env,
                       stdout=subprocess.DEVNULL)
        with open(os.path.join(folder, "out.deb"), "rb") as made:
            return made.read()


def mingw(*options, compiler="x86_64-w64-mingw32-gcc", output="sample.exe", source=SOURCE):
    return build(compiler, source, output, "-O1", "-Wl,--no-insert-timestamp", *options)


def pe_checksum(data):
    """data with the checksum the linker writes for drivers and boot programs in its optional
    header."""
    at = struct.unpack_from("<L", data, 0x3C)[0] + 24 + 64
    image = bytearray(data)
    struct.pack_into("<L", image, at, 0)
    padded = bytes(image) + b"\0" * (len(image) % 2)
    total = 0
    for (word,) in struct.iter_unpack("<H", padded):
        total += word
        total = (total & 0xFFFF) + (total >> 16)
    struct.pack_into("<L", image, at, ((total & 0xFFFF) + (total >> 16) + len(data)) & 0xFFFFFFFF)
    return bytes(image)


KINDS = {
    "elf": lambda lock: gcc(),
    "elf-stripped": lambda lock: stripped(gcc()),
    "elf-static": lambda lock: gcc("-static"),
    "elf-object": lambda lock: build("gcc", SOURCE, "sample.o", "-O1", "-c"),
    "elf-32-bit": lambda lock: gcc("-m32", "-nostdlib", "-static", source=FREESTANDING_SOURCE),
    "elf-big-endian": lambda lock: gcc(compiler="s390x-linux-gnu-gcc"),
    "elf-arm64": lambda lock: gcc(compiler="aarch64-linux-gnu-gcc"),
    "elf-with-payload": lambda lock: gcc() + PAYLOAD,
    "elf-core": lambda lock: core_file(),
    "elf-core-cut-short": lambda lock: core_file(cut=3000),
    "ar": lambda lock: ar("rcs", members=objects()),
    "ar-of-text": lambda lock: ar("rc"),
    "ar-with-long-names": lambda lock: ar("rc", members=long_names()),
    "ar-thin": lambda lock: ar("rcT", members=objects()),
    "ar-deb": lambda lock: deb(),
    "ar-with-payload": lambda lock: ar("rc") + PAYLOAD,
    "pe": lambda lock: mingw(),
    "pe-stripped": lambda lock: mingw("-s"),
    "pe-dll": lambda lock: mingw("-shared", output="sample.dll", source=LIBRARY_SOURCE),
    "pe-with-checksum": lambda lock: pe_checksum(mingw("-s")),
    "pe-with-payload": lambda lock: mingw("-s") + PAYLOAD,
}
