#!/usr/bin/env python3
"""Runs scripts/format --check on small repositories and checks that what it remembers of earlier
checks never lets a source that differs from the style pass."""

import os
import shutil
import subprocess
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "format")

STYLE = "BasedOnStyle: Google\nIndentWidth: 4\nAllowShortFunctionsOnASingleLine: None\n"
TIDY = "int Add(int a, int b) {\n    return a + b;\n}\n"
UNTIDY = "int  Add( int a,int b ){return a+b;}\n"


class FormatCheckTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp()
        self.cache = os.path.join(self.root, "cache")
        self.repo = os.path.join(self.root, "repo")
        os.makedirs(os.path.join(self.repo, "scripts"))
        shutil.copy(SCRIPT, os.path.join(self.repo, "scripts", "format"))
        self.write(".clang-format", STYLE)
        self.write("a.cpp", TIDY)
        self.write("b.h", TIDY)
        self.git("init", "-q")
        self.git("add", ".")

    def tearDown(self):
        shutil.rmtree(self.root)

    def write(self, path, text):
        with open(os.path.join(self.repo, path), "w", encoding="utf-8") as f:
            f.write(text)

    def git(self, *args):
        subprocess.run(["git", "-C", self.repo, *args], check=True)

    def check(self, cache=None):
        env = dict(os.environ, TARVEX_FORMAT_CACHE=cache or self.cache)
        done = subprocess.run(["bash", "scripts/format", "--check"], cwd=self.repo, env=env,
                              capture_output=True, text=True)
        return done.returncode, done.stderr

    def test_tidy_tree_passes_and_untidy_file_fails_with_or_without_memory(self):
        for cache in (None, "off"):
            with self.subTest(cache=cache):
                self.write("a.cpp", TIDY)
                self.assertEqual(self.check(cache)[0], 0)
                self.assertEqual(self.check(cache)[0], 0)
                self.write("a.cpp", UNTIDY)
                code, err = self.check(cache)
                self.assertEqual(code, 1)
                self.assertIn("a.cpp", err)
                self.assertNotIn("b.h", err)

    def test_content_seen_tidy_still_fails_under_a_changed_style(self):
        self.assertEqual(self.check()[0], 0)
        # The same bytes are untidy once the style asks for two-space indents.
        self.write(".clang-format", STYLE.replace("IndentWidth: 4", "IndentWidth: 2"))
        code, err = self.check()
        self.assertEqual(code, 1)
        self.assertIn("a.cpp", err)
        self.assertIn("b.h", err)

    def test_untidy_content_is_not_remembered_as_tidy(self):
        self.write("a.cpp", UNTIDY)
        self.assertEqual(self.check()[0], 1)
        self.assertEqual(self.check()[0], 1)
        # Tidy again, then back to the untidy bytes: still caught.
        self.write("a.cpp", TIDY)
        self.assertEqual(self.check()[0], 0)
        self.write("a.cpp", UNTIDY)
        self.assertEqual(self.check()[0], 1)

    def test_second_checkout_checks_only_contents_not_seen_before(self):
        self.assertEqual(self.check()[0], 0)
        other = os.path.join(self.root, "other")
        shutil.copytree(self.repo, other)
        with open(os.path.join(other, "b.h"), "a", encoding="utf-8") as f:
            f.write("int Sub(int a, int b);\n")
        # A clang-format that logs the files it is asked to check, then does the work.
        real = shutil.which("clang-format-14") or shutil.which("clang-format")
        tools = os.path.join(self.root, "bin")
        os.makedirs(tools)
        log = os.path.join(self.root, "checked.txt")
        wrapper = os.path.join(tools, "clang-format-14")
        with open(wrapper, "w", encoding="utf-8") as f:
            f.write(f'#!/bin/sh\nfor a in "$@"; do echo "$a" >> {log}; done\nexec {real} "$@"\n')
        os.chmod(wrapper, 0o755)
        env = dict(os.environ, TARVEX_FORMAT_CACHE=self.cache,
                   PATH=tools + os.pathsep + os.environ["PATH"])
        done = subprocess.run(["bash", "scripts/format", "--check"], cwd=other, env=env,
                              capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, done.stderr)
        with open(log, encoding="utf-8") as f:
            asked = [line.strip() for line in f if not line.startswith("-")]
        self.assertEqual(asked, ["b.h"])

    def test_only_c_and_cpp_sources_are_formatted(self):
        readme = "# tools / data\n\n| header | holds |\n| --- | --- |\n| `a.h` | the a; b  c |\n"
        self.write("README.md", readme)
        self.write("CMakeLists.txt", "add_library(a  a.cpp)\n")
        self.write("a.cpp", UNTIDY)
        self.write("b.h", UNTIDY)
        env = dict(os.environ, TARVEX_FORMAT_CACHE=self.cache)

        def run(*args):
            return subprocess.run(["bash", "scripts/format", *args], cwd=self.repo, env=env,
                                  capture_output=True, text=True)

        def read(path):
            with open(os.path.join(self.repo, path), encoding="utf-8") as f:
                return f.read()

        # Named alone, a README is left as it is, and naming it does not format the whole tree.
        for args in (["README.md"], ["README.md", "CMakeLists.txt"], ["--check", "README.md"]):
            with self.subTest(args=args):
                done = run(*args)
                self.assertEqual(done.returncode, 0, done.stderr)
                self.assertIn("README.md", done.stderr)
                self.assertEqual(read("README.md"), readme)
                self.assertEqual(read("a.cpp"), UNTIDY)
                self.assertEqual(read("b.h"), UNTIDY)
        # Named beside a source, only the source is formatted.
        self.assertEqual(run("README.md", "a.cpp").returncode, 0)
        self.assertEqual(read("a.cpp"), TIDY)
        self.assertEqual(read("README.md"), readme)
        self.assertEqual(read("b.h"), UNTIDY)
        # The whole tree: every tracked source, nothing else.
        self.git("add", ".")
        self.assertEqual(run().returncode, 0)
        self.assertEqual(read("b.h"), TIDY)
        self.assertEqual(read("README.md"), readme)
        self.assertEqual(read("CMakeLists.txt"), "add_library(a  a.cpp)\n")

    def test_unreadable_file_is_an_error_not_a_pass(self):
        env = dict(os.environ, TARVEX_FORMAT_CACHE=self.cache)
        done = subprocess.run(["bash", "scripts/format", "--check", "missing.cpp"], cwd=self.repo,
                              env=env, capture_output=True, text=True)
        self.assertEqual(done.returncode, 2)


if __name__ == "__main__":
    unittest.main()
