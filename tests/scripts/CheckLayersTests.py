#!/usr/bin/env python3
"""scripts/check-layers on its fixture trees: a clean layout and one with each kind of fault."""

import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
CHECK = os.path.join(ROOT, "scripts", "check-layers")
FIXTURES = os.path.join(ROOT, "tests", "fixtures", "layers")
TABLE = os.path.join(FIXTURES, "layers.txt")


def run(root, table=TABLE):
    done = subprocess.run([sys.executable, CHECK, "--root", root, "--table", table],
                          capture_output=True, text=True, check=False)
    return done.returncode, done.stdout.splitlines()


class CheckLayers(unittest.TestCase):
    def test_clean_layout_passes(self):
        code, lines = run(os.path.join(FIXTURES, "pass"))
        self.assertEqual(code, 0, lines)
        self.assertEqual(lines, ["check-layers: 10 files, 14 includes, 0 problems"])

    def test_each_fault_is_named_with_file_and_line(self):
        code, lines = run(os.path.join(FIXTURES, "fail"))
        self.assertEqual(code, 1)
        self.assertEqual(lines, [
            "base/Value.cpp:3: upward include: mid/User.h (mid) is above base",
            "mid/User.cpp:2: foreign detail include: base/detail/Impl.h is private to base",
            "mid/User.cpp:3: sideways include: script/Host.h (script) is not below mid",
            "tests/base/BaseTests.cpp:1: upward include: apps/Scene.h belongs to an executable; "
            "shared set-ups go below apps/",
            "tests/base/BaseTests.cpp:2: upward include: tests/mid/MidSupport.h belongs to the tests of mid, "
            "which base does not use",
            "top/Top.cpp:2: sideways include: script/Host.h (script) is not below top",
            "extra/Thing.h:1: folder extra/ is not in the table of layers (../layers.txt)",
            "top/Rack.h:3: include cycle: top/Rack.h:3 includes top/Table.h, top/Table.h:3 includes top/Rack.h",
        ])

    def test_table_naming_a_folder_above_is_refused(self):
        with tempfile.TemporaryDirectory() as folder:
            table = os.path.join(folder, "layers.txt")
            with open(table, "w", encoding="utf-8") as out:
                out.write("base: top\ntop:\n")
            code, _ = run(os.path.join(FIXTURES, "pass"), table)
            self.assertEqual(code, 2)


if __name__ == "__main__":
    unittest.main()
