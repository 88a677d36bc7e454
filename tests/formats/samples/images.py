"""PNG, WAV, an AVI split in RIFFs and a TIFF ending in its pixels written here; JPEG by cjpeg;
GIF, WebP, TIFF and BMP by ImageMagick's convert; WAV and AVI by ffmpeg."""

import functools
import io
import os
import random
import struct
import subprocess
import tempfile
import wave
import zlib

from .common import ends_in_key_bytes, first, key_byte, whole_blocks


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png(pad=0):
    width, height = 16, 8
    rows = b"".join(b"\0" + random.Random(row).randbytes(width * 3) for row in range(height))
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"tEXt", b"Comment\0" + b"x" * pad)
            + chunk(b"IDAT", zlib.compress(rows))
            + chunk(b"IEND", b""))


def jpeg(pad=0, options=()):
    """A JPEG image by cjpeg, with a comment segment of pad bytes after SOI."""
    width, height = 48, 32
    pixels = random.Random(3).randbytes(width * height * 3)
    image = subprocess.run(["cjpeg", "-quality", "80", *options],
                           input=b"P6 %d %d 255\n" % (width, height) + pixels,
                           stdout=subprocess.PIPE, check=True).stdout
    comment = b"\xff\xfe" + struct.pack(">H", pad + 2) + b"c" * pad
    return image[:2] + comment + image[2:]


def mpf_segment(first_size, second, second_offset):
    """An APP2 MPF segment listing two images: the first, and second at second_offset from the
    segment's TIFF header on, as a camera's MPO or an Ultra HDR photo's gain map has it."""
    ifd = struct.pack("<H", 3)
    ifd += struct.pack("<HHI4s", 0xB000, 7, 4, b"0100")
    ifd += struct.pack("<HHII", 0xB001, 4, 1, 2)
    ifd += struct.pack("<HHII", 0xB002, 7, 32, 8 + 2 + 3 * 12 + 4)
    ifd += struct.pack("<I", 0)
    entries = (struct.pack("<IIIHH", 0x030000, first_size, 0, 0, 0)
               + struct.pack("<IIIHH", 0, len(second), second_offset, 0, 0))
    body = b"MPF\0" + b"II*\0" + struct.pack("<I", 8) + ifd + entries
    return b"\xff\xe2" + struct.pack(">H", len(body) + 2) + body


def jpeg_with_mpf(pad=0):
    """A JPEG with a second one behind it (of a comment of pad bytes), listed by its MPF segment
    after SOI."""
    primary, second = jpeg(), jpeg(pad)
    first_size = len(primary) + len(mpf_segment(0, second, 0))
    tiff_header = 2 + 4 + 4  # behind SOI, the segment's marker and length, and "MPF\0"
    segment = mpf_segment(first_size, second, first_size - tiff_header)
    return primary[:2] + segment + primary[2:] + second


def with_key_tail(data, count, lock):
    """data with its last count bytes made the key bytes that locking puts there."""
    head = data[:len(data) - count]
    return head + bytes(key_byte(lock, o) for o in range(len(head), len(data)))


def convert(*args, suffix, writer=""):
    """An image that ImageMagick's convert writes from args into a file of suffix, with the
    writer (such as "bmp3:" or "gif87:") chosen by its prefix."""
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "image" + suffix)
        subprocess.run(["convert", *args, writer + path], check=True)
        with open(path, "rb") as image:
            return image.read()


def noise(size, seed):
    return ["-size", size, "-seed", str(seed), "xc:", "+noise", "Random"]


@functools.cache
def gif_frames():
    return convert(*noise("40x32", 1), *noise("40x32", 2), *noise("24x16", 3), suffix=".gif")


def gif(pad=0):
    """Three frames of noise, with a comment extension of pad bytes before them."""
    image = gif_frames()
    table = 3 << ((image[10] & 7) + 1) if image[10] & 0x80 else 0
    at = 13 + table
    text = b"c" * pad
    blocks = b"".join(bytes([len(piece)]) + piece
                      for piece in (text[n:n + 255] for n in range(0, len(text), 255)))
    return image[:at] + b"\x21\xfe" + blocks + b"\0" + image[at:]


def gif_key_tail(lock):
    return first(gif, lambda d: ends_in_key_bytes(d, 1, lock))


def riff_chunk(kind, data):
    return kind + struct.pack("<I", len(data)) + data + b"\0" * (len(data) & 1)


def riff(form, chunks):
    body = form + b"".join(chunks)
    return b"RIFF" + struct.pack("<I", len(body)) + body


def wav(pad=0, frames=2000):
    """16-bit stereo noise at 8 kHz by Python's wave module, with a JUNK chunk of pad bytes."""
    out = io.BytesIO()
    with wave.open(out, "wb") as writer:
        writer.setnchannels(2)
        writer.setsampwidth(2)
        writer.setframerate(8000)
        writer.writeframes(random.Random(5).randbytes(frames * 4))
    data = out.getvalue()
    return riff(b"WAVE", [data[12:36], riff_chunk(b"JUNK", b"j" * pad), data[36:]])


def wav_odd():
    """8-bit mono with an odd count of samples: the data chunk padded, an INFO list after it."""
    fmt = struct.pack("<HHIIHH", 1, 1, 8000, 8000, 1, 8)
    info = riff_chunk(b"LIST", b"INFO" + riff_chunk(b"ICMT", b"odd sample count\0"))
    return riff(b"WAVE", [riff_chunk(b"fmt ", fmt),
                          riff_chunk(b"data", random.Random(6).randbytes(3001)), info])


def ffmpeg(*args, suffix):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "out" + suffix)
        subprocess.run(["ffmpeg", "-v", "error", "-y", *args, "-fflags", "+bitexact", path],
                       check=True)
        with open(path, "rb") as out:
            return out.read()


def wav_ffmpeg():
    return ffmpeg("-f", "lavfi", "-i", "sine=frequency=440:duration=0.5", suffix=".wav")


def avi():
    return ffmpeg("-f", "lavfi", "-i", "testsrc=size=32x32:rate=5:duration=1", "-c:v", "mjpeg",
                  suffix=".avi")


def avi_riffs():
    """A first RIFF AVI followed by two RIFF AVIX, as writers split AVI files past 1 GiB."""
    def movi(seed):
        frames = [riff_chunk(b"00dc", random.Random(seed + n).randbytes(101 + n)) for n in range(3)]
        return riff_chunk(b"LIST", b"movi" + b"".join(frames))
    header = riff_chunk(b"LIST", b"hdrl" + riff_chunk(b"avih", bytes(56)))
    return (riff(b"AVI ", [header, movi(0), riff_chunk(b"idx1", bytes(16))])
            + riff(b"AVIX", [movi(10)]) + riff(b"AVIX", [movi(20)]))


@functools.cache
def webp(lossless=False):
    options = ["-define", "webp:lossless=true"] if lossless else ["-quality", "60"]
    return convert(*noise("48x32", 4), *options, suffix=".webp")


def tiff(endian="LSB", pages=3):
    images = [arg for page in range(pages) for arg in noise("32x24", 10 + page)]
    return convert(*images, "-compress", "none", "-endian", endian, suffix=".tif")


def tiff_pixels_last(pad=0):
    """A little-endian TIFF written here: header, directory, then one strip of gray pixels."""
    width, height = 16, 8
    tags = [(256, 3, 1, width), (257, 3, 1, height), (258, 3, 1, 8), (259, 3, 1, 1),
            (262, 3, 1, 1), (273, 4, 1, 0), (277, 3, 1, 1), (278, 3, 1, height),
            (279, 4, 1, width * height)]
    directory_size = 2 + 12 * len(tags) + 4
    strip = 8 + directory_size + pad
    entries = b"".join(struct.pack("<HHII", tag, kind, count, strip if tag == 273 else value)
                       for tag, kind, count, value in tags)
    return (b"II*\0" + struct.pack("<I", 8) + struct.pack("<H", len(tags)) + entries
            + b"\0" * 4 + b"p" * pad + random.Random(7).randbytes(width * height))


@functools.cache
def bmp(writer="bmp3:", size="32x20"):
    return convert(*noise(size, 8), "-type", "TrueColor", suffix=".bmp", writer=writer)


def bmp_gap(pad=0):
    """A BMP whose pixels start pad bytes after its headers, its offset and file size saying so."""
    image = bmp()
    offset, = struct.unpack_from("<I", image, 10)
    image = image[:offset] + b"g" * pad + image[offset:]
    return (image[:2] + struct.pack("<I", len(image)) + image[6:10]
            + struct.pack("<I", offset + pad) + image[14:])


def riff_pad(data, pad):
    """A RIFF file with a JUNK chunk of pad bytes added at its end."""
    body = data[8:] + riff_chunk(b"JUNK", b"j" * pad)
    return b"RIFF" + struct.pack("<I", len(body)) + body


KINDS = {
    "png": lambda lock: png(),
    "png-trailing": lambda lock: png() + b"appended\n",
    "png-whole-blocks": lambda lock: first(png, whole_blocks),
    "png-key-tail": lambda lock: first(png, lambda d: ends_in_key_bytes(d, 4, lock)),
    "jpeg": lambda lock: jpeg(),
    "jpeg-trailing": lambda lock: jpeg() + b"appended\n",
    "jpeg-whole-blocks": lambda lock: first(jpeg, whole_blocks),
    "jpeg-key-tail": lambda lock: first(jpeg, lambda d: ends_in_key_bytes(d, 2, lock)),
    "jpeg-progressive": lambda lock: jpeg(options=["-progressive"]),
    "jpeg-mpf": lambda lock: jpeg_with_mpf(),
    "jpeg-mpf-trailing": lambda lock: jpeg_with_mpf() + b"appended\n",
    "jpeg-mpf-key-tail": lambda lock: first(jpeg_with_mpf, lambda d: ends_in_key_bytes(d, 2, lock)),
    "jpeg-restarts": lambda lock: jpeg(options=["-restart", "1"]),
    "gif": lambda lock: gif(),
    "gif87": lambda lock: convert(*noise("24x24", 9), suffix=".gif", writer="gif87:"),
    "gif-trailing": lambda lock: gif() + b"appended\n",
    "gif-whole-blocks": lambda lock: first(gif, whole_blocks),
    "gif-key-tail": gif_key_tail,
    "wav": lambda lock: wav(),
    "wav-ffmpeg": lambda lock: wav_ffmpeg(),
    "wav-padded": lambda lock: wav_odd(),
    "wav-trailing": lambda lock: wav() + b"appended\n",
    "wav-whole-blocks": lambda lock: first(wav, whole_blocks),
    "wav-key-tail": lambda lock: with_key_tail(wav(), 4, lock),
    "avi": lambda lock: avi(),
    "avi-riffs": lambda lock: avi_riffs(),
    "avi-trailing": lambda lock: avi() + b"appended\n",
    "avi-whole-blocks": lambda lock: first(lambda pad: riff_pad(avi_riffs(), pad), whole_blocks),
    "avi-key-tail": lambda lock: with_key_tail(avi_riffs(), 4, lock),
    "webp": lambda lock: webp(),
    "webp-lossless": lambda lock: webp(lossless=True),
    "webp-trailing": lambda lock: webp() + b"appended\n",
    "webp-whole-blocks": lambda lock: first(lambda pad: riff_pad(webp(), pad), whole_blocks),
    "webp-key-tail": lambda lock: with_key_tail(riff_pad(webp(), 8), 4, lock),
    "tiff": lambda lock: tiff(),
    "tiff-big-endian": lambda lock: tiff("MSB"),
    "tiff-trailing": lambda lock: tiff() + b"appended\n",
    "tiff-pixels-last": lambda lock: tiff_pixels_last(),
    "tiff-whole-blocks": lambda lock: first(tiff_pixels_last, whole_blocks),
    "tiff-key-tail": lambda lock: with_key_tail(tiff_pixels_last(), 4, lock),
    "bmp": lambda lock: bmp(""),
    "bmp3": lambda lock: bmp(),
    "bmp-padded-rows": lambda lock: bmp(size="33x20"),
    "bmp-trailing": lambda lock: bmp() + b"appended\n",
    "bmp-whole-blocks": lambda lock: first(bmp_gap, whole_blocks),
    "bmp-key-tail": lambda lock: with_key_tail(bmp(), 4, lock),
}
