"""Audio and video files: MP4, QuickTime, MP3, Ogg, FLAC and Matroska written by ffmpeg from its
generated test sources, then padded or extended here with the formats' own padding; FLAC frames
and Ogg pages written here where a case needs chosen last bytes."""

import functools
import os
import struct
import subprocess
import tempfile

from .common import BLOCK_SIZE, first, key_byte, whole_blocks

SINE = ["-f", "lavfi", "-i", "sine=frequency=440:duration=1"]
TESTSRC = ["-f", "lavfi", "-i", "testsrc=duration=1:size=64x48:rate=10"]
EXACT = ["-fflags", "+bitexact", "-flags", "+bitexact", "-threads", "1", "-map_metadata", "-1"]


@functools.lru_cache(maxsize=None)
def ffmpeg(suffix, *arguments):
    """The file ffmpeg writes from arguments (inputs, codecs, options) to a name ending in
    suffix."""
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "out" + suffix)
        subprocess.run(["ffmpeg", "-nostdin", "-loglevel", "error", *arguments, *EXACT, path],
                       check=True)
        with open(path, "rb") as made:
            return made.read()


def key_tail(lock, end, count):
    """The count key bytes that locking puts just before offset end."""
    return bytes(key_byte(lock, o) for o in range(end - count, end))


# ISO base media: boxes.

def box(kind, payload):
    return struct.pack(">I", 8 + len(payload)) + kind + payload


def mp4(faststart=False):
    flags = ["-movflags", "+faststart"] if faststart else []
    return ffmpeg(".mp4", *TESTSRC, *SINE, "-c:v", "libx264", "-c:a", "aac", "-shortest", *flags)


def mp4_fragmented():
    return ffmpeg(".mp4", *TESTSRC, "-c:v", "libx264", "-movflags", "frag_keyframe+empty_moov")


def mp4_with_a_chunk_offset_changed():
    """The MP4 file with its first chunk offset moved 16 MiB on, out of its media data."""
    data = bytearray(mp4())
    data[data.find(b"stco") + 12] ^= 0x01
    return bytes(data)


def m4a():
    return ffmpeg(".m4a", *SINE, "-c:a", "aac")


def mov_without_file_type():
    """A QuickTime movie whose file type box is a free box of the same size, as old QuickTime
    files begin."""
    data = ffmpeg(".mov", *TESTSRC, "-c:v", "mpeg4")
    size = struct.unpack(">I", data[:4])[0]
    return data[:4] + b"free" + b"\0" * (size - 8) + data[size:]


def with_free_box(data, pad):
    return data + box(b"free", b"\0" * pad)


def ending_in_free_box(data, lock, count=4):
    """data with a free box whose last count bytes are the key bytes at their place."""
    end = len(data) + 8 + count
    return data + box(b"free", key_tail(lock, end, count))


# MP3: ID3v2 tag, frames, ID3v1 tag.

def mp3():
    return ffmpeg(".mp3", *SINE, "-c:a", "libmp3lame", "-b:a", "64k", "-id3v2_version", "3",
                  "-write_id3v1", "1", "-metadata", "title=sine")


def id3v2_size(data):
    return 10 + functools.reduce(lambda s, b: s << 7 | b, data[6:10], 0)


def mp3_frame_offsets(data):
    """Where the frames of an MPEG 1 layer III file at 44.1 kHz start."""
    bitrates = [0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320]
    offset, end, offsets = id3v2_size(data), len(data) - 128, []
    while offset < end:
        offsets.append(offset)
        offset += 144000 * bitrates[data[offset + 2] >> 4] // 44100 + (data[offset + 2] >> 1 & 1)
    return offsets


def mp3_with_a_header_changed():
    """The MP3 file with the protection bit of its last frame's header flipped."""
    data = bytearray(mp3())
    data[mp3_frame_offsets(data)[-1] + 1] ^= 0x01
    return bytes(data)


def mp3_with_junk():
    """The MP3 file with 37 bytes of zeros between two frames in its middle."""
    data = mp3()
    middle = mp3_frame_offsets(data)[10]
    return data[:middle] + b"\0" * 37 + data[middle:]


def mp3_with_tag_padding(pad):
    """The MP3 with pad more bytes of padding in its ID3v2 tag."""
    data = mp3()
    size = id3v2_size(data) - 10 + pad
    syncsafe = bytes((size >> shift) & 0x7F for shift in (21, 14, 7, 0))
    return data[:6] + syncsafe + data[10:id3v2_size(data)] + b"\0" * pad + data[id3v2_size(data):]


def mp3_ending_in_key_bytes(lock, count=4):
    """The MP3 with its ID3v1 tag's last count bytes (the comment's end, track and genre) the
    key bytes at their place."""
    data = mp3()
    return data[:-count] + key_tail(lock, len(data), count)


def mp3_protected(frames=12):
    """MPEG 1 layer III frames of silence at 64 kbit/s, mono, each with its CRC-16 over the
    header's last two bytes and the side information."""
    header, side = b"\xff\xfa\x50\xc4", b"\0" * 17
    check = crc(header[2:] + side, 16, 0x8005, 0xFFFF)
    frame = header + struct.pack(">H", check) + side
    return (frame + b"\0" * (208 - len(frame))) * frames


# Ogg: pages.

def ogg_crc(page):
    crc = 0
    for byte in page:
        crc ^= byte << 24
        for _ in range(8):
            crc = (crc << 1) ^ 0x04C11DB7 if crc & 0x80000000 else crc << 1
        crc &= 0xFFFFFFFF
    return crc


def ogg_page(serial, sequence, flags, packet):
    """One page holding one whole packet (up to 255 * 255 - 1 bytes)."""
    lacing = bytes([255] * (len(packet) // 255) + [len(packet) % 255])
    header = (b"OggS\0" + bytes([flags]) + struct.pack("<qII", 0, serial, sequence)
              + b"\0\0\0\0" + bytes([len(lacing)]) + lacing)
    page = header + packet
    return page[:22] + struct.pack("<I", ogg_crc(page)) + page[26:]


def vorbis(serial_offset=0):
    return ffmpeg(".ogg", *SINE, "-c:a", "libvorbis", "-serial_offset", str(serial_offset))


def opus():
    return ffmpeg(".opus", *SINE, "-c:a", "libopus")


def opus_headers(serial, padding):
    """A chained Opus stream of its two header pages only, padding ending its comment packet."""
    head = b"OpusHead" + bytes([1, 1]) + struct.pack("<HIhB", 312, 48000, 0, 0)
    tags = b"OpusTags" + struct.pack("<I", 4) + b"pads" + struct.pack("<I", 0) + padding
    return ogg_page(serial, 0, 0x02, head) + ogg_page(serial, 1, 0x04, tags)


def opus_whole_blocks():
    """The Opus stream and a chained one whose comment padding makes whole blocks: a page of a
    packet of n bytes takes 28 + n // 255 + n bytes."""
    data = opus()
    bare = len(data + opus_headers(0x5EED, b""))
    comment = len(opus_headers(0x5EED, b"")) - len(ogg_page(0, 0, 0, b"") * 2)
    pad = next(p for p in range(BLOCK_SIZE * 2)
               if (bare + p + (comment + p) // 255 - comment // 255) % BLOCK_SIZE == 0)
    return data + opus_headers(0x5EED, b"\0" * pad)


def opus_ending_in_key_bytes(lock, count=4):
    """The Opus stream, then a chained one whose last page ends in the key bytes."""
    data = opus()
    size = len(data + opus_headers(0x5EED, b"\0" * count))
    return data + opus_headers(0x5EED, key_tail(lock, size, count))


# FLAC: metadata blocks and frames.

def crc(data, width, polynomial, value=0):
    top, mask = 1 << (width - 1), (1 << width) - 1
    for byte in data:
        value ^= byte << (width - 8)
        for _ in range(8):
            value = ((value << 1) ^ polynomial if value & top else value << 1) & mask
    return value


def flac_tool():
    return ffmpeg(".flac", *SINE, "-c:a", "flac")


def metadata_end(data):
    offset = 4
    while True:
        last, length = data[offset] & 0x80, int.from_bytes(data[offset + 1:offset + 4], "big")
        offset += 4 + length
        if last:
            return offset


def flac_with_padding(pad):
    """The FLAC file with a PADDING block of pad bytes after its metadata."""
    data = flac_tool()
    end = metadata_end(data)
    blocks = bytearray(data[4:end])
    offset = 0
    while offset < len(blocks):
        blocks[offset] &= 0x7F
        offset += 4 + int.from_bytes(blocks[offset + 1:offset + 4], "big")
    return b"fLaC" + bytes(blocks) + b"\x81" + pad.to_bytes(3, "big") + b"\0" * pad + data[end:]


def flac_frame(number, samples, last_sample=None):
    """A frame of 16-bit mono samples kept verbatim, numbered number."""
    header = bytes([0xFF, 0xF8, 0x69, 0x08, number])
    header += bytes([len(samples) - 1]) + bytes([crc(header + bytes([len(samples) - 1]), 8, 7)])
    body = header + b"\x02" + b"".join(struct.pack(">h", s) for s in samples)
    return body + struct.pack(">H", crc(body, 16, 0x8005))


def flac_hand_built(frames, block, total=None):
    samples = [[(n * 37 + f * 11) % 2000 - 1000 for n in range(block)] for f in range(frames)]
    info = (struct.pack(">HH", block, block) + b"\0\0\0\0\0\0"
            + ((44100 << 44) | (15 << 36) | (frames * block if total is None else total))
            .to_bytes(8, "big")
            + b"\0" * 16)
    return b"fLaC" + b"\x80" + len(info).to_bytes(3, "big") + info, samples


def flac_of_frames(head, samples):
    return head + b"".join(flac_frame(n, s) for n, s in enumerate(samples))


def flac_ending_in_key_bytes(lock):
    """A hand-built FLAC file whose last frame's CRC-16 is the two key bytes at its place: the
    last sample is chosen to make it so."""
    head, samples = flac_hand_built(4, 64)
    frames = b"".join(flac_frame(n, s) for n, s in enumerate(samples[:-1]))
    end = len(head) + len(frames) + len(flac_frame(3, samples[-1]))
    want = int.from_bytes(key_tail(lock, end, 2), "big")
    body = flac_frame(3, samples[-1])[:-4]
    before = crc(body, 16, 0x8005)
    value = next(v for v in range(1 << 16)
                 if crc(v.to_bytes(2, "big"), 16, 0x8005, before) == want)
    frame = flac_frame(3, samples[-1][:-1] + [value - (1 << 16) if value >= 1 << 15 else value])
    return head + frames + frame


# Matroska: EBML elements.

def segment_start(data):
    """Where the Segment's id starts: behind the EBML header."""
    size_length = 8 - data[4].bit_length() + 1
    size = int.from_bytes(data[4:4 + size_length], "big") & ((1 << (7 * size_length)) - 1)
    return 4 + size_length + size


def with_void(data, payload):
    """The Matroska file with a Void element holding payload at its Segment's end."""
    start = segment_start(data)
    assert data[start:start + 4] == b"\x18\x53\x80\x67" and data[start + 4] == 0x01
    size = int.from_bytes(data[start + 5:start + 12], "big")
    void = b"\xEC\x01" + len(payload).to_bytes(7, "big") + payload
    end = start + 12 + size
    return (data[:start + 5] + (size + len(void)).to_bytes(7, "big") + data[start + 12:end] + void
            + data[end:])


def mkv():
    return ffmpeg(".mkv", *TESTSRC, *SINE, "-c:v", "mpeg4", "-c:a", "flac", "-shortest")


def webm():
    return ffmpeg(".webm", *TESTSRC, *SINE, "-c:v", "libvpx", "-deadline", "realtime",
                  "-c:a", "libopus", "-shortest")


def mkv_ending_in_key_bytes(lock, count=4):
    data = mkv()
    end = len(data) + 9 + count
    return with_void(data, key_tail(lock, end, count))


KINDS = {
    "mp4": lambda lock: mp4(),
    "mp4-faststart": lambda lock: mp4(faststart=True),
    "mp4-trailing": lambda lock: mp4() + b"appended\n",
    "mp4-whole-blocks": lambda lock: first(lambda pad: with_free_box(mp4(), pad), whole_blocks),
    "mp4-key-tail": lambda lock: ending_in_free_box(mp4(), lock),
    "mp4-fragmented": lambda lock: mp4_fragmented(),
    "mp4-chunk-offset-changed": lambda lock: mp4_with_a_chunk_offset_changed(),
    "m4a": lambda lock: m4a(),
    "mov-free-first": lambda lock: mov_without_file_type(),
    "mp3": lambda lock: mp3(),
    "mp3-trailing": lambda lock: mp3() + b"appended\n",
    "mp3-whole-blocks": lambda lock: first(mp3_with_tag_padding, whole_blocks),
    "mp3-key-tail": lambda lock: mp3_ending_in_key_bytes(lock),
    "mp3-header-changed": lambda lock: mp3_with_a_header_changed(),
    "mp3-junk": lambda lock: mp3_with_junk(),
    "mp3-protected": lambda lock: b"ID3\x03\0\0\0\0\0\0" + mp3_protected(),
    "mp3-without-tag": lambda lock: mp3_protected(),
    "ogg": lambda lock: vorbis(),
    "ogg-chained": lambda lock: vorbis() + vorbis(serial_offset=7),
    "ogg-trailing": lambda lock: vorbis() + b"appended\n",
    "opus": lambda lock: opus(),
    "opus-whole-blocks": lambda lock: opus_whole_blocks(),
    "opus-key-tail": lambda lock: opus_ending_in_key_bytes(lock),
    "flac": lambda lock: flac_tool(),
    "flac-trailing": lambda lock: flac_tool() + b"appended\n",
    "flac-whole-blocks": lambda lock: first(flac_with_padding, whole_blocks),
    "flac-key-tail": lambda lock: flac_ending_in_key_bytes(lock),
    "flac-hand-built": lambda lock: flac_of_frames(*flac_hand_built(4, 64)),
    "flac-of-unknown-length": lambda lock: flac_of_frames(*flac_hand_built(4, 64, total=0)),
    "matroska": lambda lock: mkv(),
    "mkv": lambda lock: mkv(),
    "mkv-trailing": lambda lock: mkv() + b"appended\n",
    "mkv-whole-blocks": lambda lock: first(lambda pad: with_void(mkv(), b"\0" * pad),
                                           whole_blocks),
    "mkv-key-tail": lambda lock: mkv_ending_in_key_bytes(lock),
    "webm": lambda lock: webm(),
}
