#!/usr/bin/env python3
"""The game's page in Debian's headless chromium, against the headless runner.

  page_test.py SITE_DIR NATIVE_BIN_DIR [unittest options]

SITE_DIR is the web build's site (build-web/site); NATIVE_BIN_DIR holds the native build's
salon-headless, salon-png-digest and assets (build/bin).
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

import cairo

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from browser import Browser  # noqa: E402

SITE = BIN = None
RUNNER = os.path.join(HERE, "..", "runner")
WIDTH, HEIGHT = 540, 960
MONKEY_EVENTS = int(os.environ.get("SALON_WEB_MONKEY_EVENTS", "20000"))


def make_site(extra_files):
    """A copy of the site (links to its files) with the test's own files beside the page."""
    site = tempfile.mkdtemp(prefix="salon-site-")
    for name in os.listdir(SITE):
        os.symlink(os.path.join(os.path.abspath(SITE), name), os.path.join(site, name))
    for name, text in extra_files.items():
        with open(os.path.join(site, name), "w") as f:
            f.write(text)
    return site


def headless(script_text, seed, workdir):
    """Runs the native headless runner on a script: its trace events and the folder."""
    with open(os.path.join(workdir, "script.txt"), "w") as f:
        f.write(script_text)
    subprocess.run([os.path.join(BIN, "salon-headless"), "--seed", str(seed), "--assets",
                    os.path.join(BIN, "assets"), "--script", "script.txt", "--trace",
                    "trace.jsonl", "--writable", "."], cwd=workdir, check=True,
                   stderr=subprocess.DEVNULL, timeout=600)
    with open(os.path.join(workdir, "trace.jsonl")) as f:
        return [json.loads(line) for line in f if line.strip()]


def read(path):
    with open(path) as f:
        return f.read()


def without_logs(events):
    return [e for e in events if e["event"] != "log"]


def mean_difference(a_png, b_png):
    """Mean absolute difference of two same-sized pictures, per channel, out of 255."""
    a = cairo.ImageSurface.create_from_png(a_png)
    b = cairo.ImageSurface.create_from_png(b_png)
    if (a.get_width(), a.get_height()) != (b.get_width(), b.get_height()):
        return 255.0
    da, db = bytes(a.get_data()), bytes(b.get_data())
    step = 7  # every seventh byte is plenty for a mean, and quick in pure Python
    total = sum(abs(da[i] - db[i]) for i in range(0, len(da), step))
    return total / (len(da) / step)


class PageTest(unittest.TestCase):
    """One browser for all; each test opens its own tab."""

    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="salon-web-test-")
        cls.scripts = {
            "makeup_replay.txt": read(os.path.join(RUNNER, "makeup_replay.txt")),
            "dressup_replay.txt": read(os.path.join(RUNNER, "dressup_replay.txt")),
            "spa_replay.txt": subprocess.run(
                [sys.executable, os.path.join(RUNNER, "spa_replay.py"), "wash"],
                capture_output=True, text=True, check=True).stdout,
            "screens.txt": read(os.path.join(HERE, "screens.txt")),
        }
        cls.site = make_site(cls.scripts)
        cls.browser = Browser(cls.site)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        shutil.rmtree(cls.site, ignore_errors=True)
        shutil.rmtree(cls.work, ignore_errors=True)

    def open_page(self, query="?trace=1", wait_for='"event":"scene"', timeout=120):
        page = self.browser.new_page()
        self.addCleanup(page.close)
        page.call("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT,
                  deviceScaleFactor=1, mobile=True)
        page.open(f"{self.browser.origin}/index.html{query}")
        if wait_for:
            self.assertTrue(page.wait_for_console(wait_for, timeout), f"no '{wait_for}' in the page")
        return page

    def replay(self, script, seed, timeout=600):
        page = self.open_page(f"?script={script}&seed={seed}&trace=1&window={WIDTH}x{HEIGHT}",
                              wait_for="salon: replay", timeout=timeout)
        self.assertFalse(page.wait_for_console("salon: replay failed", 0))
        return page

    # -- replays ----------------------------------------------------------------------------

    def test_replays_give_the_headless_runners_trace(self):
        for script, seed in (("makeup_replay.txt", 1), ("dressup_replay.txt", 1),
                             ("spa_replay.txt", 5)):
            with self.subTest(script=script):
                work = tempfile.mkdtemp(dir=self.work)
                native = without_logs(headless(self.scripts[script], seed, work))
                page = self.replay(script, seed)
                web = without_logs(page.trace())
                self.assertGreater(len(native), 10)
                first = next((i for i, (a, b) in enumerate(zip(native, web)) if a != b), None)
                self.assertIsNone(first, f"first difference at event {first}: "
                                  f"{native[first] if first is not None else ''} vs "
                                  f"{web[first] if first is not None else ''}")
                self.assertEqual(len(native), len(web))
                self.assertEqual(page.exceptions(), [])

    # -- pictures ---------------------------------------------------------------------------

    def test_pictures_decode_as_the_native_build_decodes_them(self):
        page = self.open_page()
        files = sorted(f for f in os.listdir(os.path.join(SITE, "assets")) if f.endswith(".png"))
        self.assertGreater(len(files), 20)
        native = subprocess.run([os.path.join(BIN, "salon-png-digest")] +
                                [os.path.join(BIN, "assets", f) for f in files],
                                capture_output=True, text=True, check=True).stdout.splitlines()
        native = [line.split(": ", 1)[1] for line in native]
        web = page.evaluate(
            "(" + json.dumps(files) + ").map(f => { const n = Module.lengthBytesUTF8('/assets/' + f) + 1;"
            " const s = Module._malloc(n); Module.stringToUTF8('/assets/' + f, s, n);"
            " const r = Module._salon_picture_digest(s); Module._free(s);"
            " const out = Module.UTF8ToString(r); Module._free(r); return out; })")
        mismatched = [f for f, a, b in zip(files, native, web) if a != b]
        self.assertEqual(mismatched, [], "decoded differently in the page")

    def test_each_screen_looks_as_in_the_headless_runner(self):
        work = tempfile.mkdtemp(dir=self.work)
        headless(self.scripts["screens.txt"], 2, work)
        page = self.replay("screens.txt", 2)
        for name in ("menu", "selection", "spa", "makeup", "dressup"):
            with self.subTest(screen=name):
                web = os.path.join(work, name + "-web.png")
                with open(web, "wb") as f:
                    f.write(page.read_file("/" + name + ".png"))
                difference = mean_difference(os.path.join(work, name + ".png"), web)
                print(f"  {name}: mean difference {difference:.2f}/255", flush=True)
                self.assertLess(difference, 3.0)


def main():
    global SITE, BIN
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    SITE, BIN = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:], verbosity=2)


if __name__ == "__main__":
    main()
