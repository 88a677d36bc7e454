"""Text as people keep it: notes and prose in UTF-8, Windows-1252 and UTF-16, with Unix and
Windows line ends, and a last line with no line end at all."""

import random

from .common import BLOCK_SIZE

WORDS = (
    "the of and to a in is it you that he was for on are with as his they be at one have this "
    "from or had by word but what some we can out other were all there when up use your how said "
    "an each she which do their time if will way about many then them write would like so these "
    "her long make thing see him two has look more day could go come did number sound no most "
    "people my over know water than call first who may down side been now find any new work part "
    "take get place made live where after back little only round man year came show every good "
    "me give our under name very through just form sentence great think say help low line differ "
    "turn cause much mean before move right boy old too same tell does set three want air well "
    "also play small end put home read hand port large spell add even land here must big high "
    "such follow act why ask men change went light kind off need house picture try us again "
    "animal point mother world near build self earth father head stand own page should country "
    "found answer school grow study still learn plant cover food sun four between state keep eye "
    "never last let thought city tree cross farm hard start might story saw far sea draw left late "
    "run don't while press close night real life few north dentist tuesday buy milk bread"
).split()


def prose(size, seed=7, line_end="\n"):
    pick = random.Random(seed)
    lines, length = [], 0
    while length < size:
        words = [pick.choice(WORDS) for _ in range(pick.randrange(4, 14))]
        line = " ".join(words).capitalize() + pick.choice(".,;:!?.") + line_end
        lines.append(line)
        length += len(line)
    return "".join(lines)


def exactly(size):
    text = prose(size).encode()[:size - 1]
    return text + b"\n"


def pixmap():
    """An XPM image one pixel wide, as icon themes keep them: lines of five bytes, which line up
    with the characters of a lock string five, ten or fifteen characters long."""
    colours = ' .+@#$%&*=-;>,\''
    head = '/* XPM */\nstatic char * menubg_xpm[] = {\n"1 30 15 1",\n'
    table = "".join(f'"{c}\tc #{0x212E72 + 0x020305 * n:06X}",\n' for n, c in enumerate(colours))
    rows = colours + colours[::-1]
    pixels = "".join(f'"{c}",\n' for c in rows[:-1]) + f'"{rows[-1]}"}};\n'
    return (head + table + pixels).encode()


KINDS = {
    "text": lambda lock: prose(6000).encode(),
    "text-small": lambda lock: b"Dentist on Tuesday at ten.\nBuy milk and bread.\n",
    "text-crlf": lambda lock: prose(5000, 8, "\r\n").encode(),
    "text-windows-1252": lambda lock: prose(5000, 9).replace("e ", "\u00e9 ").encode("cp1252"),
    "text-utf8": lambda lock: (prose(3000, 10) + "Gr\u00fc\u00dfe, \u65e5\u672c\u8a9e, "
                               "\u0440\u0443\u0441\u0441\u043a\u0438\u0439.\n").encode(),
    "text-utf16le": lambda lock: "\ufeff".encode("utf-16-le") + prose(3000, 11).encode("utf-16-le"),
    "text-utf16be": lambda lock: "\ufeff".encode("utf-16-be") + prose(3000, 12).encode("utf-16-be"),
    "text-no-line-end": lambda lock: prose(4000, 13).encode().rstrip(b"\n"),
    "text-whole-blocks": lambda lock: exactly(2 * BLOCK_SIZE),
    "text-large": lambda lock: prose(200000, 14).encode(),
    "text-pixmap": lambda lock: pixmap(),
}
