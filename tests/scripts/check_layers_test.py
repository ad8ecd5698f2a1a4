#!/usr/bin/env python3
"""The layer check on a small tree: what it lets through and what it refuses, with the reason."""
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "scripts"))
import check_layers  # noqa: E402

LAYERS_CMAKE = "set(MF_ENGINE_PUBLIC_HEADERS\n  ads/net.h)\n"

CMAKE = """
mf_layer(engine FOLDERS platform)
mf_layer(data   FOLDERS data  USES engine)
mf_layer(game   FOLDERS game  USES engine data)
mf_layer(ads    FOLDERS ads   USES engine data)
mf_layer(top    FOLDERS scenes USES engine game ads  EXECUTABLE OUTPUT_NAME prog)
"""


class LayerCheck(unittest.TestCase):
    def tree(self, files):
        root = pathlib.Path(self.enterContext(tempfile.TemporaryDirectory()))
        (root / "CMakeLists.txt").write_text(CMAKE)
        (root / "cmake").mkdir()
        (root / "cmake" / "layers.cmake").write_text(LAYERS_CMAKE)
        for path, text in files.items():
            (root / path).parent.mkdir(parents=True, exist_ok=True)
            (root / path).write_text(text)
        return root

    def test_allowed_arrows_pass(self):
        root = self.tree({
            "platform/backends/sdl/window.cpp": '#include <SDL2/SDL.h>\n#include "platform/backends/sdl/w.h"\n',
            "platform/ads/net.h": "",
            "data/units.cpp": '#include <toml++/toml.h>\n#include "platform/log.h"\n',
            "game/unit.cpp": '#include "game/unit.h"\n#include "data/units.h"\n#include "platform/ads/net.h"\n',
            "scenes/build.cpp": '#include "game/unit.h"\n#include "ads/manager.h"\n#include <vector>\n',
        })
        self.assertEqual(check_layers.check(root), [])

    def test_each_break_is_named_with_its_line(self):
        cases = [
            ("game/a.cpp", '#include "ads/manager.h"', 'game includes "ads/manager.h" of ads, but game may use engine, data'),
            ("ads/a.cpp", '#include "scenes/build.h"', 'of top, but ads may use engine, data'),
            ("data/a.cpp", '#include "game/unit.h"', 'of game, but data may use engine'),
            ("game/a.cpp", '#include "platform/backends/sdl/window.h"', "inside the engine"),
            ("ads/a.cpp", '#include "platform/ads/worker.h"', "inside the engine"),
            ("game/a.cpp", '#include "../data/units.h"', "not a path from the tree root"),
            ("game/a.h", '#include "unit.h"', "not a path from the tree root"),
            ("game/a.cpp", "#include <SDL2/SDL.h>", "a library only the engine's backends use"),
            ("scenes/a.cpp", "#include <sqlite3.h>", "a library only the engine's backends use"),
            ("ads/a.cpp", "#include <btBulletDynamicsCommon.h>", "a library only the engine's backends use"),
            ("game/a.cpp", "#include <toml++/toml.h>", "only data/ reads the data files"),
            ("game/a.cpp", '#include "tools/x.h"', "which is in no layer"),
        ]
        for path, line, reason in cases:
            with self.subTest(path=path, line=line):
                root = self.tree({path: "// first line\n" + line + "\n"})
                problems = check_layers.check(root)
                self.assertEqual(len(problems), 1, problems)
                self.assertTrue(problems[0].startswith(f"{path}:2: "), problems[0])
                self.assertIn(reason, problems[0])

    def test_a_tree_without_layers_is_refused(self):
        root = pathlib.Path(self.enterContext(tempfile.TemporaryDirectory()))
        (root / "CMakeLists.txt").write_text("project(x)\n")
        self.assertEqual(len(check_layers.check(root)), 1)

    def test_the_projects_own_tree_keeps_the_order(self):
        self.assertEqual(check_layers.check(pathlib.Path(__file__).resolve().parents[2]), [])


if __name__ == "__main__":
    unittest.main()
