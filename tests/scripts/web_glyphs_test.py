#!/usr/bin/env python3
"""The characters the web build keeps in its fonts: those written as they are and those spelt out
as UTF-8 byte escapes in string literals."""
import pathlib
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "scripts" / "web"))
import glyphs  # noqa: E402


class WebGlyphs(unittest.TestCase):
    def tree(self, files):
        root = pathlib.Path(self.enterContext(tempfile.TemporaryDirectory()))
        for path, text in files.items():
            (root / path).parent.mkdir(parents=True, exist_ok=True)
            (root / path).write_text(text, encoding="utf-8")
        return root

    def test_escaped_and_plain_characters_are_kept(self):
        root = self.tree({
            "scenes/hud.cpp": 'text(badge, "\\xE2\\x96\\xB6" "AD");\nlabel("Stärke");\n',
            "data/levels.toml": 'name = "snow ❄"\n',
            "docs/readme.cpp": 'label("☂");\n',  # not a folder the game is built from
        })
        kept = glyphs.glyphs(root)
        for c in "▶ä❄A~ ":
            self.assertIn(c, kept)
        self.assertNotIn("☂", kept)

    def test_a_broken_escape_run_keeps_what_decodes(self):
        root = self.tree({"game/a.cpp": '"\\xE2\\x96" "\\xC3\\xA9"'})
        self.assertIn("é", glyphs.glyphs(root))

    def test_the_games_ad_badge_is_kept(self):
        self.assertIn("▶", glyphs.glyphs(ROOT))


if __name__ == "__main__":
    unittest.main()
