#!/usr/bin/env python3
"""bench/start.sh on a program copied out of its build tree: it finds the devices module of the
tree the program was built in, and refuses, saying what to pass, when it cannot tell which module
belongs to the program.

    start_script_test.py MERGEFIGHT   (a program inside its build tree, beside its module)
"""
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
PROGRAM = pathlib.Path(sys.argv.pop(1)).resolve() if len(sys.argv) > 1 else None
MODULE = "mergefight-devices.so"


def start(*args):
    return subprocess.run(["bash", str(ROOT / "bench" / "start.sh"), "1", *map(str, args)], cwd=ROOT,
                          capture_output=True, text=True, timeout=240)


@unittest.skipUnless(PROGRAM, "needs the program's path")
class StartScript(unittest.TestCase):
    def setUp(self):
        # Beside the build tree, so the copy can be a hard link (the program is large).
        self.folder = pathlib.Path(self.enterContext(tempfile.TemporaryDirectory(dir=PROGRAM.parent)))

    def copy(self, source):
        target = self.folder / "mergefight"
        try:
            os.link(source, target)
        except OSError:
            shutil.copy2(source, target)
        return target

    def test_a_copy_times_its_window_cases_with_its_trees_module(self):
        run = start(self.copy(PROGRAM))
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertIn(f"devices module {PROGRAM.parent}/{MODULE}", run.stdout)
        self.assertRegex(run.stdout, r"cold_scene1 +[0-9.]+")

    def test_what_cannot_be_matched_is_refused_with_what_to_pass(self):
        stranger = self.folder / "stranger"
        stranger.write_text("#!/bin/sh\nexit 0\n")  # no build id, so no tree holds its build
        stranger.chmod(0o755)
        cases = [
            ([stranger], f"{stranger}:PATH/TO/{MODULE}"),
            ([f"{stranger}:{self.folder / 'missing.so'}"], f"no devices module at {self.folder / 'missing.so'}"),
            ([self.folder / "absent"], "is not a program"),
        ]
        for args, said in cases:
            with self.subTest(args=args):
                run = start(*args)
                self.assertEqual(run.returncode, 2, run.stdout)
                self.assertIn(said, run.stderr)


if __name__ == "__main__":
    unittest.main()
