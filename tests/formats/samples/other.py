"""A ZIP archive, and noise of no kind the check knows."""

import io
import random
import zipfile

from .common import text


def zip_archive():
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w") as archive:
        archive.writestr("notes.txt", text(10))
    return out.getvalue()


KINDS = {
    "zip": lambda lock: zip_archive(),
    "unknown": lambda lock: random.Random(7).randbytes(5000),
}
