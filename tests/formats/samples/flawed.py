"""Files with one local flaw that their kind's own tools pass over (libjpeg's djpeg, ImageMagick),
and files of kinds no reader knows under names of kinds that one does. Each flawed file is checked
with the tool that reads its kind as it is made: one the tool stops at, or warns about, is not
made (status 77)."""

import random
import struct
import subprocess
import tempfile

from .documents import rtf
from .images import bmp, convert, gif, jpeg


def reads_silently(command, data, suffix):
    """Whether command reads data from a file of suffix without an error or a warning, and what
    it wrote."""
    with tempfile.NamedTemporaryFile(suffix=suffix) as file:
        file.write(data)
        file.flush()
        run = subprocess.run([*command, file.name], stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    return run.returncode == 0 and not run.stderr, run.stdout


def djpeg_silent(data):
    return reads_silently(["djpeg", "-ppm"], data, ".jpg")


def magick_silent(data, suffix):
    silent, _ = reads_silently(["identify", "-regard-warnings"], data, suffix)
    return silent


def unavailable(what):
    """Ends the sample with status 77, naming what is missing."""
    raise FileNotFoundError(2, "not installed", what)


def jpeg_bad_scan_byte():
    """A byte of the scan data changed so that djpeg decodes other pixels without a word."""
    image = jpeg()
    _, pixels = djpeg_silent(image)
    scan = image.index(b"\xff\xda")
    scan += 2 + struct.unpack_from(">H", image, scan + 2)[0]
    for at in range(scan + (len(image) - scan) // 2, len(image) - 2):
        for flip in (1, 2, 4, 8, 16, 32, 64):
            flawed = bytearray(image)
            flawed[at] ^= flip
            if 0xFF in flawed[at - 1:at + 2]:
                continue
            silent, decoded = djpeg_silent(bytes(flawed))
            if silent and decoded != pixels:
                return bytes(flawed)
    unavailable("a scan byte djpeg passes over")


def jpeg_bad_exif():
    """An Exif segment whose TIFF structure is malformed: an entry count past its end, and
    offsets outside it."""
    tiff = b"MM\0*" + struct.pack(">I", 8) + struct.pack(">H", 0x7FFF)
    tiff += struct.pack(">HHII", 0x8769, 4, 1, 0xFFFFFF00) + b"\xff\x00" * 5
    exif = b"Exif\0\0" + tiff
    image = jpeg()
    flawed = image[:2] + b"\xff\xe1" + struct.pack(">H", len(exif) + 2) + exif + image[2:]
    if not djpeg_silent(flawed)[0]:
        unavailable("an Exif segment djpeg passes over")
    return flawed


def gif_checked(flawed):
    if not magick_silent(flawed, ".gif"):
        unavailable("a GIF flaw ImageMagick passes over")
    return flawed


def gif_stray_byte():
    """A NUL between two blocks, as some writers leave one behind an image."""
    image = gif()
    return gif_checked(image[:-1] + b"\0" + image[-1:])


def gif_bad_trailer():
    image = gif()
    return gif_checked(image[:-1] + b"\x3a")


def bmp_odd_image_size():
    """An uncompressed BMP whose image size field is neither 0 nor its rows' size."""
    image = bytearray(bmp())
    struct.pack_into("<I", image, 34, 12345)
    if not magick_silent(bytes(image), ".bmp"):
        unavailable("a BMP image size ImageMagick passes over")
    return bytes(image)


def gdbm():
    """A GDBM database, as python3's dbm.gnu writes it."""
    try:
        import dbm.gnu
    except ImportError:
        unavailable("python3's dbm.gnu (python3-gdbm)")
    with tempfile.TemporaryDirectory() as folder:
        path = folder + "/data"
        with dbm.gnu.open(path, "nf") as db:
            for n in range(200):
                db[b"key %d" % n] = b"value %d " % n * 8
        with open(path, "rb") as file:
            return file.read()


def biff():
    """An Excel 5 workbook stream on its own, as old writers saved it: records from BOF to EOF."""
    def record(kind, body):
        return struct.pack("<HH", kind, len(body)) + body
    cells = b"".join(record(0x0203, struct.pack("<HHHd", row, 0, 15, row * 1.5))
                     for row in range(100))
    return (record(0x0809, struct.pack("<HHHH", 0x0500, 0x0010, 0x0DBB, 0x07CC))
            + record(0x0042, struct.pack("<H", 1252)) + cells + record(0x000A, b""))


def wordperfect():
    """A document with a WordPerfect-like head: its id, a pointer to the text and a version."""
    head = b"\xffWPC" + struct.pack("<I", 0x100) + b"\x01\x0a\x02\x01" + b"\0" * 4
    return head + random.Random(5).randbytes(0x100 - len(head)) + b"Dear Ms Lee,\r\n" * 200


def unknown_head():
    """Bytes of no kind the check knows, as an unknown recorder's file starts: a binary header of
    counts and offsets, then samples."""
    head = b"".join(struct.pack("<HIQ", n, n * 977 % 65536, 0) for n in range(32))
    return random.Random(6).randbytes(16) + head + random.Random(7).randbytes(3000)


def rtf_with(old, new, count=1):
    document = rtf()
    assert old in document
    return document.replace(old, new, count)


KINDS = {
    "jpeg-bad-scan-byte": lambda lock: jpeg_bad_scan_byte(),
    "jpeg-bad-exif": lambda lock: jpeg_bad_exif(),
    "gif-stray-byte": lambda lock: gif_stray_byte(),
    "gif-bad-trailer": lambda lock: gif_bad_trailer(),
    "bmp-odd-image-size": lambda lock: bmp_odd_image_size(),
    "gdbm": lambda lock: gdbm(),
    "biff": lambda lock: biff(),
    "wordperfect": lambda lock: wordperfect(),
    "unknown-head": lambda lock: unknown_head(),
    "rtf-control-character": lambda lock: rtf_with(b"brown fox", b"brown\x0cfox"),
    "rtf-bad-escape": lambda lock: rtf_with(b"caf\\'e9", b"caf\\'g9"),
    "rtf-group-left-open": lambda lock: rtf_with(b"red}\\par", b"red\\par"),
    "rtf-brace-too-many": lambda lock: rtf().replace(b"}\r\n", b"}}\r\n"),
}
