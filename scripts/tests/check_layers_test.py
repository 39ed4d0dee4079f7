#!/usr/bin/env python3
"""Runs scripts/check-layers on small trees and checks what it reports."""

import importlib.machinery
import importlib.util
import os
import re
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "..", "check-layers")
TREE = os.path.normpath(os.path.join(HERE, "..", ".."))

TABLE = """\
# a comment
low:
mid:            low
high/a:         mid
high/b:         mid
top:            high     # every folder beneath high
top tests:      stub
stub:           mid
shared:         low
helper:         shared
test-only:      shared
tests:          shared
tools:          *
"""

# Files every case starts from: one public header per folder.
BASE = {
    "low/include/low/low.h": "",
    "mid/include/mid/mid.h": '#include "low/low.h"\n',
    "high/a/include/high/a.h": '#include "mid/mid.h"\n',
    "high/b/include/high/b.h": "",
    "top/src/top.cpp": '#include "high/a.h"\n#include "high/b.h"\n#include <vector>\n',
    "stub/include/stub/stub.h": "",
    "shared/include/shared/temp.h": "",
    "mid/tests/mid_test.cpp": '#include "mid/mid.h"\n',
    "mid/tests/fake_low.h": "",
}


class CheckLayersTest(unittest.TestCase):
    def run_on(self, files, table=TABLE):
        with tempfile.TemporaryDirectory() as root:
            tree = dict(BASE)
            tree.update(files)
            for path, text in tree.items():
                full = os.path.join(root, path)
                os.makedirs(os.path.dirname(full), exist_ok=True)
                with open(full, "w", encoding="utf-8") as f:
                    f.write(text)
            with open(os.path.join(root, "layers.txt"), "w", encoding="utf-8") as f:
                f.write(table)
            done = subprocess.run(
                [sys.executable, SCRIPT, "--root", root, "--table", os.path.join(root, "layers.txt")],
                capture_output=True, text=True)
            return done.returncode, done.stdout.splitlines(), done.stderr

    def test_allowed_includes_pass(self):
        code, out, _ = self.run_on({})
        self.assertEqual((code, out), (0, []))

    def test_reports_each_forbidden_include(self):
        cases = [
            # (file, text, expected report)
            ("low/src/low.cpp", '#include "mid/mid.h"\n', "low/src/low.cpp:1: low may not include mid"),
            ("high/a/src/a.cpp", '\n#include "high/b.h"\n',
             "high/a/src/a.cpp:2: high/a may not include high/b"),
            ("mid/src/m.cpp", "#include <high/a.h>\n", "mid/src/m.cpp:1: mid may not include high/a"),
            ("mid/src/r.cpp", '#  include "../../top/src/top.h"\n',
             "mid/src/r.cpp:1: mid may not include top"),
            ("top/src/s.cpp", '#include "stub/stub.h"\n', "top/src/s.cpp:1: top may not include stub"),
            ("mid/src/f.cpp", '#include "fake_low.h"\n',
             "mid/src/f.cpp:1: mid may not include mid tests"),
            ("top/src/t.cpp", '#include "shared/temp.h"\n', "top/src/t.cpp:1: top may not include shared"),
            ("helper/src/h.cpp", '#include "shared/temp.h"\n',
             "helper/src/h.cpp:1: helper may not include shared tests"),
            ("shared/src/x.cpp", '#include "mid/mid.h"\n',
             "shared/src/x.cpp:1: shared may not include mid"),
        ]
        for path, text, expected in cases:
            with self.subTest(path=path):
                extra = {"top/src/top.h": ""} if "top.h" in text else {}
                extra[path] = text
                code, out, _ = self.run_on(extra)
                self.assertEqual(code, 1)
                self.assertEqual(out, [expected])

    def test_allows_what_the_table_allows(self):
        cases = [
            ("high/a/src/a.cpp", '#include "low/low.h"\n'),  # transitively, through mid
            ("top/src/u.cpp", '#include "mid/mid.h"\n'),  # through the folders beneath high
            ("top/tests/top_test.cpp", '#include "stub/stub.h"\n'),  # a tests-only edge
            ("top/tests/temp_test.cpp", '#include "shared/temp.h"\n'),  # shared test support
            ("high/b/tests/b_test.cpp", '#include "mid/tests/fake_low.h"\n'),  # another's test support
            ("tools/dump.cpp", '#include "top/src/top.cpp"\n#include "mid/tests/fake_low.h"\n'),
            ("unlisted/x.cpp", '#include "top/src/top.cpp"\n'),  # no line: not checked
            ("mid/src/sys.cpp", "#include <sys/socket.h>\n#include <string>\n"),  # not ours
            # A comment or a string is not an include.
            ("low/src/c.cpp", '// #include "mid/mid.h" was here\nconst char* s = "#include \\"mid/mid.h\\"";\n'),
        ]
        for path, text in cases:
            with self.subTest(path=path):
                code, out, _ = self.run_on({path: text})
                self.assertEqual((code, out), (0, []))

    def test_ambiguous_name_passes_when_one_meaning_is_allowed(self):
        code, out, _ = self.run_on({
            "top/include/high/a.h": "",
            "low/src/l.cpp": '#include "high/a.h"\n',
        })
        self.assertEqual(code, 1)
        self.assertEqual(out, ["low/src/l.cpp:1: low may not include high/a"])
        code, out, _ = self.run_on({"top/include/high/a.h": "", "top/src/l.cpp": '#include "high/a.h"\n'})
        self.assertEqual((code, out), (0, []))

    def test_bad_table_is_an_error_not_a_pass(self):
        cases = [
            ("low\n", "expected"),
            ("low:\nlow: mid\n", "two lines"),
            ("low: nowhere\n", "names no folder"),
            ("low:\nmid tests: low\n", "has no line of its own"),
        ]
        for table, message in cases:
            with self.subTest(table=table):
                code, out, err = self.run_on({}, table=table)
                self.assertEqual(code, 2)
                self.assertIn(message, err)

    def test_an_area_includes_only_the_areas_before_it(self):
        # Two areas as the console's table writes them: the later one names the earlier.
        table = "console/first:\nconsole/second: console/first\n"
        tree = {
            "console/first/include/console/first/one.h": "",
            "console/second/include/console/second/two.h": '#include "console/first/one.h"\n',
        }
        code, out, _ = self.run_on(tree, table=table)
        self.assertEqual((code, out), (0, []))
        tree["console/first/src/one.cpp"] = '#include "console/second/two.h"\n'
        code, out, _ = self.run_on(tree, table=table)
        self.assertEqual(code, 1)
        self.assertEqual(
            out, ["console/first/src/one.cpp:1: console/first may not include console/second"])


def load_check_layers():
    loader = importlib.machinery.SourceFileLoader("check_layers", SCRIPT)
    found = importlib.util.spec_from_loader("check_layers", loader)
    module = importlib.util.module_from_spec(found)
    loader.exec_module(module)
    return module


def console_areas():
    """TARVEX_CONSOLE_AREAS of console/CMakeLists.txt, in its order."""
    with open(os.path.join(TREE, "console", "CMakeLists.txt"), encoding="utf-8") as f:
        text = f.read()
    found = re.search(r"set\(TARVEX_CONSOLE_AREAS\s+([^)]*)\)", text)
    return found.group(1).split() if found else []


class ConsoleAreasTest(unittest.TestCase):
    """The tree's own table against the tree's own list of console areas."""

    def test_table_follows_the_area_list(self):
        areas = console_areas()
        self.assertIn("app", areas)
        self.assertEqual(areas[-1], "app", "console/app comes last: it includes every area")
        layers = load_check_layers().Layers(os.path.join(HERE, "..", "layers.txt"))
        folders = [f"console/{area}" for area in areas]
        for index, folder in enumerate(folders):
            with self.subTest(area=folder):
                self.assertIn(folder, layers.deps, "every area has its line in layers.txt")
                reached = {f for f in layers.allowed(folder, False) if f in folders}
                self.assertEqual(sorted(reached), sorted(folders[:index + 1]),
                                 "an area includes exactly the areas before it")
        extra = sorted(f for f in layers.deps
                       if f.startswith("console/") and f not in folders)
        self.assertEqual(extra, [], "every console folder of the table is an area of the list")


if __name__ == "__main__":
    unittest.main()
