#!/usr/bin/env python3
"""Runs cmake/TarvexTestSuites.cmake on a stand-in test program and checks the CTest tests it
declares: which suites share a process, their filters, time limits and skip rule, and that CTest
reads them as intended."""

import os
import re
import shutil
import subprocess
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.normpath(os.path.join(HERE, "..", "..", "cmake", "TarvexTestSuites.cmake"))

# The listing of a GoogleTest program (--gtest_list_tests), in its order.
LISTING = """Running main() from gtest_main.cc
Tiny.
  One
Big.
{big}
Pair.
  First
  Second
DISABLED_Off.
  Never
Mixed.
  Kept
  DISABLED_Dropped
  AlsoKept
Skippy.
  OnlyOnX
Lang/Param.
  Case/0  # GetParam() = "en"
  Case/1  # GetParam() = "zh"
Last.
  Alone
""".format(big="\n".join(f"  Case{i}" for i in range(6)))

# Answers a listing, or a run of the filter it is given: every case of a "Skippy" suite skips
# itself, a "Bad" in the filter fails; the rest pass. Output as GoogleTest ends a run.
PROGRAM = r"""#!/bin/sh
if [ "$1" = --gtest_list_tests ]; then
    [ -n "$FAIL_LISTING" ] && exit 3
    echo "${ASAN_OPTIONS-unset}" > "$(dirname "$0")/listing_env.txt"
    cat "$(dirname "$0")/listing.txt"
    exit 0
fi
case "$1" in
    --gtest_filter=Skippy.\*) printf '[  PASSED  ] 0 tests.\n[  SKIPPED ] 1 test, listed below:\n'; exit 0 ;;
    *Bad*) printf '[  FAILED  ] Bad.Case\n'; exit 1 ;;
esac
printf '[  PASSED  ] 2 tests.\n'
"""


class TestSuitesTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp()
        self.program = os.path.join(self.dir, "demo_test")
        with open(self.program, "w", encoding="utf-8") as f:
            f.write(PROGRAM)
        os.chmod(self.program, 0o755)
        self.set_listing(LISTING)

    def tearDown(self):
        shutil.rmtree(self.dir)

    def set_listing(self, text):
        with open(os.path.join(self.dir, "listing.txt"), "w", encoding="utf-8") as f:
            f.write(text)

    def declare(self, batch_cases, env=None):
        """Declares the tests; returns {name: (filter, timeout, skipped-count)} in order."""
        out = os.path.join(self.dir, "tests.cmake")
        driver = os.path.join(self.dir, "declare.cmake")
        with open(driver, "w", encoding="utf-8") as f:
            f.write(f"include([=[{SCRIPT}]=])\ntarvex_declare_suites()\n"
                    'if(DEFINED ENV{ASAN_OPTIONS})\n'
                    '  message(STATUS "after: [$ENV{ASAN_OPTIONS}]")\n'
                    'else()\n  message(STATUS "after: unset")\nendif()\n')
        self.after = subprocess.run(
            ["cmake", f"-DTEST_EXECUTABLE={self.program}", f"-DCTEST_FILE={out}",
             "-DTEST_LABELS=demo", "-DTEST_TIMEOUT=10", f"-DTEST_BATCH_CASES={batch_cases}",
             "-DTEST_DISCOVERY_TIMEOUT=20", "-P", driver],
            check=True, capture_output=True, text=True, env=dict(os.environ, **(env or {}))).stdout
        with open(out, encoding="utf-8") as f:
            text = f.read()
        tests = {}
        for name, flt in re.findall(r"add_test\(\[=\[(.*?)\]=\] \[=\[.*?\]=\] \[=\[--gtest_filter=(.*?)\]=\]\)", text):
            props = re.search(re.escape(f"set_tests_properties([=[{name}]=]") +
                              r".*?TIMEOUT (\d+) .*?SKIPPED \\\] (\d+) tests", text, re.S)
            tests[name] = (flt, int(props.group(1)), int(props.group(2)))
        return text, tests

    def test_small_suites_share_a_test_in_order_and_large_ones_stay_alone(self):
        _, tests = self.declare(4)
        self.assertEqual(list(tests), [
            "demo_test.Big",
            "demo_test.Tiny,Pair",
            "demo_test.Mixed,Skippy",
            "demo_test.Lang/Param,Last",
        ])
        # Cases and suites marked DISABLED_ count for nothing.
        self.assertEqual(tests["demo_test.Tiny,Pair"], ("Tiny.*:Pair.*", 30, 3))
        self.assertEqual(tests["demo_test.Big"], ("Big.*", 60, 6))
        self.assertEqual(tests["demo_test.Mixed,Skippy"], ("Mixed.*:Skippy.*", 30, 3))
        self.assertEqual(tests["demo_test.Lang/Param,Last"], ("Lang/Param.*:Last.*", 30, 3))

    def test_no_batching_gives_one_test_per_suite(self):
        for batch_cases in (0, 1):
            with self.subTest(batch_cases=batch_cases):
                _, tests = self.declare(batch_cases)
                self.assertEqual(
                    [(name, flt) for name, (flt, _, _) in tests.items()],
                    [(f"demo_test.{s}", f"{s}.*")
                     for s in ("Tiny", "Big", "Pair", "Mixed", "Skippy", "Lang/Param", "Last")])
                self.assertEqual(tests["demo_test.Mixed"][1:], (20, 2))

    def test_a_batch_fills_up_to_the_bound_and_no_further(self):
        _, tests = self.declare(8)
        self.assertEqual(list(tests), ["demo_test.Tiny,Big",
                                       "demo_test.Pair,Mixed,Skippy,Lang/Param,Last"])
        self.assertEqual(tests["demo_test.Tiny,Big"][1:], (70, 7))
        self.assertEqual(tests["demo_test.Pair,Mixed,Skippy,Lang/Param,Last"][1:], (80, 8))

    def test_a_program_that_cannot_list_is_one_failing_test(self):
        text, tests = self.declare(4, env={"FAIL_LISTING": "1"})
        self.assertEqual(tests, {})
        self.assertIn("add_test([=[demo_test_LIST_FAILED]=]", text)

    def test_listing_runs_without_the_leak_check_and_leaves_the_environment_as_it_was(self):
        given = "detect_leaks=1:halt_on_error=1"
        self.declare(4, env={"ASAN_OPTIONS": given})
        with open(os.path.join(self.dir, "listing_env.txt"), encoding="utf-8") as f:
            self.assertEqual(f.read().strip(), given + ":detect_leaks=0")
        self.assertIn(f"after: [{given}]", self.after)
        # Not set before: not set after.
        saved = os.environ.pop("ASAN_OPTIONS", None)
        try:
            self.declare(4)
        finally:
            if saved is not None:
                os.environ["ASAN_OPTIONS"] = saved
        self.assertIn("after: unset", self.after)
        with open(os.path.join(self.dir, "listing_env.txt"), encoding="utf-8") as f:
            self.assertEqual(f.read().strip(), ":detect_leaks=0")

    def test_ctest_skips_only_a_test_whose_every_case_skipped(self):
        self.set_listing("Skippy.\n  OnlyOnX\nBad.\n  Case\nFine.\n  Case\n")
        self.declare(0)
        with open(os.path.join(self.dir, "CTestTestfile.cmake"), "w", encoding="utf-8") as f:
            f.write("include(tests.cmake)\n")
        done = subprocess.run(["ctest", "--test-dir", self.dir], capture_output=True, text=True)
        self.assertNotEqual(done.returncode, 0)
        results = dict(re.findall(r"Test +#\d+: (\S+) \.+\s*\**(\w+)", done.stdout))
        self.assertEqual(results, {"demo_test.Skippy": "Skipped", "demo_test.Bad": "Failed",
                                   "demo_test.Fine": "Passed"})


if __name__ == "__main__":
    unittest.main()
