#!/usr/bin/python3
"""Cuts the Japanese face down to the characters the browser build can show.

The browser has no system fonts, so the program carries its face; the whole of it would be most of
the download. The characters kept are every one that stands in the program's sources, printable
ASCII, the full-width digits, point and blank a Japanese input method types, and the Japanese texts
that Qt's own translation gives the entry boxes' context menu.

The cut face is a derived work of IPA Pゴシック, whose licence forbids it the original's names: it is
renamed to FAMILY, and the program asks for it in the original's place.

usage: font_subset.py FONT OUT.ttf FAMILY QM_FILE SOURCE...
"""

import struct
import sys

from fontTools import subset

# Qt's own texts that the program can show: the context menu of a text box.
QT_CONTEXTS = {b"QLineEdit"}


def qm_translations(path, contexts):
    """The translated texts of the given contexts in a compiled Qt translation (.qm)."""
    data = open(path, "rb").read()
    magic = bytes.fromhex("3CB86418CAEF9C95CD211CBF60A1BDDD")
    if not data.startswith(magic):
        raise SystemExit(f"{path}: not a Qt translation file")
    pos, messages = len(magic), b""
    while pos < len(data):
        tag, length = data[pos], struct.unpack(">I", data[pos + 1 : pos + 5])[0]
        if tag == 0x69:  # the messages block
            messages = data[pos + 5 : pos + 5 + length]
        pos += 5 + length

    texts, pos = [], 0
    translations, context = [], None
    while pos < len(messages):
        tag = messages[pos]
        pos += 1
        if tag == 0x01:  # end of a message
            if context in contexts:
                texts.extend(translations)
            translations, context = [], None
        elif tag == 0x03:  # a translation, in UTF-16 big-endian
            length = struct.unpack(">I", messages[pos : pos + 4])[0]
            pos += 4
            if length != 0xFFFFFFFF:
                translations.append(messages[pos : pos + length].decode("utf-16-be"))
                pos += length
        elif tag in (0x06, 0x07, 0x08):  # source text, context, comment
            length = struct.unpack(">I", messages[pos : pos + 4])[0]
            if tag == 0x07:
                context = messages[pos + 4 : pos + 4 + length]
            pos += 4 + length
        elif tag == 0x05:  # obsolete hash
            pos += 4
        elif tag == 0x02:  # obsolete
            pos += 0
        else:
            raise SystemExit(f"{path}: unknown tag {tag:#x} in the messages")
    return texts


def rename(font, family):
    """Gives every name of the face that carries the original's name the derived face's name."""
    names = font["name"]
    for record in names.names:
        if record.nameID in (1, 3, 4, 6, 16, 21):  # family, unique id, full, PostScript, typographic
            value = family.replace(" ", "") if record.nameID == 6 else family
            record.string = value
        elif record.nameID in (2, 17, 22):  # the style
            record.string = "Regular"


def main():
    font, out, family, qm, *sources = sys.argv[1:]
    chars = {chr(c) for c in range(0x20, 0x7F)}
    chars |= {chr(c) for c in range(0xFF10, 0xFF1A)} | {"\uFF0E", "\u3000"}
    for name in sources:
        chars |= {c for c in open(name, encoding="utf-8").read() if ord(c) >= 0x80}
    for text in qm_translations(qm, QT_CONTEXTS):
        chars |= set(text)
    chars -= {"\n", "\r", "\t"}

    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    font_file = subset.load_font(font, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text="".join(sorted(chars)))
    subsetter.subset(font_file)
    rename(font_file, family)
    subset.save_font(font_file, out, options)


if __name__ == "__main__":
    main()
