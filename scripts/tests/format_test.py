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

    def test_unreadable_file_is_an_error_not_a_pass(self):
        env = dict(os.environ, TARVEX_FORMAT_CACHE=self.cache)
        done = subprocess.run(["bash", "scripts/format", "--check", "missing.cpp"], cwd=self.repo,
                              env=env, capture_output=True, text=True)
        self.assertEqual(done.returncode, 2)


if __name__ == "__main__":
    unittest.main()
