#!/usr/bin/env python3
"""The characters the game can draw, for cutting the web build's fonts down to them.

    python3 scripts/web/glyphs.py OUT [ROOT]

Writes to OUT every printable character found in the sources and data files under ROOT (the
repository by default), plus printable ASCII, sorted; OUT is left untouched when it would not
change, so the fonts are cut again only when the set does.
"""
import pathlib
import re
import sys

FOLDERS = ["app", "ads", "art", "consent", "data", "game", "platform", "scenes", "showroom"]
SUFFIXES = (".cpp", ".h", ".toml")
# UTF-8 spelt out as byte escapes in a C++ string literal ("\xE2\x96\xB6" for the ad badge's
# triangle): the file's own characters do not show it.
BYTE_ESCAPES = re.compile(r"(?:\\x[0-9A-Fa-f]{2})+")


def escaped_text(source):
    for run in BYTE_ESCAPES.findall(source):
        yield bytes.fromhex(run.replace("\\x", "")).decode("utf-8", errors="ignore")


def glyphs(root):
    chars = set(chr(c) for c in range(0x20, 0x7F))
    for folder in FOLDERS:
        for f in (root / folder).rglob("*"):
            if f.suffix in SUFFIXES:
                source = f.read_text(encoding="utf-8", errors="ignore")
                chars.update(source)
                for text in escaped_text(source):
                    chars.update(text)
    return "".join(sorted(c for c in chars if c.isprintable()))


def main(argv):
    out = pathlib.Path(argv[1])
    root = pathlib.Path(argv[2]) if len(argv) > 2 else pathlib.Path(__file__).resolve().parents[2]
    text = glyphs(root)
    if not out.exists() or out.read_text(encoding="utf-8") != text:
        out.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main(sys.argv)
