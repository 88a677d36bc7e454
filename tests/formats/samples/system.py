"""The system's binary data files, written by the tools that write them: compiled terminfo entries
by tic, gettext message catalogs by msgfmt."""

import os
import subprocess
import tempfile

TERMINAL = """\
cofferterm|coffer terminal for the tests,
    am, bce, km, mir, msgr, xenl,
    colors#256, cols#80, it#8, lines#24, pairs#65536,
    bel=^G, blink=\\E[5m, bold=\\E[1m, clear=\\E[H\\E[2J, cr=\\r,
    cub1=^H, cud1=\\n, cuf1=\\E[C, cup=\\E[%i%p1%d;%p2%dH, cuu1=\\E[A,
    el=\\E[K, home=\\E[H, ind=\\n, kbs=^?, kcub1=\\EOD, kcud1=\\EOB,
    kcuf1=\\EOC, kcuu1=\\EOA, rev=\\E[7m, sgr0=\\E[m, smso=\\E[7m,
    AX, XT, Tc, U8#1, Ms=\\E]52;%p1%s;%p2%s\\007,
    Se=\\E[2 q, Ss=\\E[%p1%d q, kDN5=\\E[1;5B, kUP5=\\E[1;5A,
"""

CATALOG = """\
msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\\n"
"Plural-Forms: nplurals=2; plural=(n != 1);\\n"

msgid "Open file"
msgstr "Datei öffnen"

msgid "one file"
msgid_plural "%d files"
msgstr[0] "eine Datei"
msgstr[1] "%d Dateien"

#, c-format
msgid "%<PRIu64> bytes read"
msgstr "%<PRIu64> Bytes gelesen"
""" + "".join(f'\nmsgid "message {n}"\nmsgstr "Nachricht {n}"\n' for n in range(60))


def terminfo(*options, terminal=TERMINAL):
    with tempfile.TemporaryDirectory() as folder:
        source = os.path.join(folder, "cofferterm.src")
        with open(source, "w") as out:
            out.write(terminal)
        subprocess.run(["tic", *options, "-o", folder, source], check=True,
                       stderr=subprocess.DEVNULL)
        with open(os.path.join(folder, "c", "cofferterm"), "rb") as entry:
            return entry.read()


def catalog(*options):
    with tempfile.TemporaryDirectory() as folder:
        source, path = os.path.join(folder, "messages.po"), os.path.join(folder, "messages.mo")
        with open(source, "w") as out:
            out.write(CATALOG)
        subprocess.run(["msgfmt", *options, "-o", path, source], check=True)
        with open(path, "rb") as made:
            return made.read()


TRAILING = b"trailing!"

KINDS = {
    "terminfo": lambda lock: terminfo("-x"),
    # Numbers that fit 16 bits, and no extended capabilities: the legacy form alone.
    "terminfo-legacy": lambda lock: terminfo(terminal=TERMINAL.replace("#65536", "#64")),
    "terminfo-trailing": lambda lock: terminfo("-x") + TRAILING,
    "gettext": lambda lock: catalog(),
    "gettext-big-endian": lambda lock: catalog("--endianness=big"),
    "gettext-trailing": lambda lock: catalog() + TRAILING,
}
