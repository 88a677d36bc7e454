"""PDF written here."""

from .common import ends_in_key_bytes, first, whole_blocks


def pdf(pad=0, end=b"%%EOF\n"):
    objects = [b"<< /Type /Catalog /Pages 2 0 R >>",
               b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
               b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>"]
    out = b"%PDF-1.4\n%" + b"p" * pad + b"\n"
    offsets = []
    for number, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % number + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    out += b"".join(b"%010d 00000 n \n" % offset for offset in offsets)
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n" % (len(objects) + 1, xref)
    return out + end


KINDS = {
    "pdf": lambda lock: pdf(),
    "pdf-trailing": lambda lock: pdf() + b"junk that followed the document\n",
    "pdf-whole-blocks": lambda lock: first(pdf, whole_blocks),
    "pdf-key-tail": lambda lock: first(lambda pad: pdf(pad, b"%%EOF"),
                                       lambda d: ends_in_key_bytes(d, 5, lock)),
}
