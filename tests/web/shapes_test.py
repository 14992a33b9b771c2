#!/usr/bin/env python3
"""The page at a phone's and a tablet's shape in headless chromium, by real touch: the canvas
covers the whole window at the device's pixel ratio, and the game inside it is laid out for
that shape (a tap on each thing's picture does what it should, up to the settings panel); and
each shape fetches only the picture set it draws.

  shapes_test.py SITE_DIR NATIVE_BIN_DIR [unittest options]
"""
import os
import sys
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from asset_list import asset_path, fetched_by, listed  # noqa: E402
from browser import Browser, find_node, run_page_tests  # noqa: E402

SITE = BIN = None
# CSS size and pixel ratio: most phones sold now (9:20), and an iPad (3:4).
SHAPES = [(412, 915, 2.625), (768, 1024, 2)]
# CSS size, pixel ratio, query, and the picture set the page should draw: a phone whose canvas
# is 1082 pixels wide takes the larger set, a small one at ratio 1 the first, and the query
# forces either.
PICTURE_SETS = [(412, 915, 2.625, "", 2), (360, 640, 1, "", 1),
                (412, 915, 2.625, "&asset-scale=1", 1), (360, 640, 1, "&asset-scale=2", 2)]


class PageShapes(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.browser = Browser(SITE)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()

    # Generous: on two loaded cores a page of a phone's pixels can take over a minute to start.
    def wait_scene(self, page, name, timeout=180):
        self.assertTrue(page.wait_for_console(f'"event":"scene","name":"{name}"', timeout),
                        f"{name} never came")

    def open_shape(self, width, height, ratio, query, browser=None):
        browser = browser or self.browser
        page = browser.new_page()
        page.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=ratio, mobile=True)
        page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        page.open(f"{browser.origin}/index.html?trace=1&seed=2{query}")
        return page

    def test_each_shape_fetches_only_the_picture_set_it_draws(self):
        # A build whose asset pack has no larger set draws the first everywhere, unless forced.
        larger = any(file_set == "2x" for _, _, file_set in listed(SITE))
        for width, height, ratio, query, scale in PICTURE_SETS:
            scale = scale if larger or "asset-scale" in query else 1
            with self.subTest(window=f"{width}x{height}@{ratio}{query}"):
                browser = Browser(SITE)  # its own profile: no worker of another set
                page = self.open_shape(width, height, ratio, query, browser)
                try:
                    self.wait_scene(page, "MainScreen")
                    self.assertTrue(page.wait_for_console(f"salon: picture set {scale}x", 0))
                    deadline = time.time() + 120
                    while page.evaluate("SalonAssets.pending()") > 0 and time.time() < deadline:
                        time.sleep(0.2)
                    fetched = {asset_path(u) for u in page.requests()} - {None}
                    expected = fetched_by(SITE, scale)
                    self.assertEqual(sorted(fetched - expected), [], "fetched from the other set")
                    self.assertEqual(sorted(expected - fetched), [], "never fetched")
                    worker = page.evaluate("navigator.serviceWorker.ready.then(r => r.active.scriptURL)")
                    self.assertIn(f"set={scale}", worker)
                    problems = [t for _, t in page.console_lines() if not t.startswith("trace ")
                                and ("texture" in t or "missing" in t)]
                    self.assertEqual(problems, [])
                    self.assertEqual(page.exceptions(), [])
                finally:
                    page.close()
                    browser.close()

    def tap(self, page, name, width, height):
        """A finger on the middle of a node's picture, wherever this shape put it."""
        node = find_node(page.dump_scene(), name)
        self.assertIsNotNone(node, name)
        x, y, w, h = node["box"]
        point = {"x": (x + w / 2) * width / 768, "y": (1024 - y - h / 2) * height / 1024, "id": 1}
        page.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[point])
        page.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def test_the_canvas_covers_the_window_and_a_tap_on_the_gear_opens_the_panel(self):
        for width, height, ratio in SHAPES:
            with self.subTest(window=f"{width}x{height}@{ratio}"):
                page = self.open_shape(width, height, ratio, "")
                try:
                    self.wait_scene(page, "MainScreen")
                    canvas = page.evaluate(
                        "(() => { const c = document.getElementById('canvas');"
                        " const r = c.getBoundingClientRect();"
                        " return [r.left, r.top, r.width, r.height, c.width, c.height]; })()")
                    self.assertEqual(canvas, [0, 0, width, height, round(width * ratio),
                                              round(height * ratio)])
                    time.sleep(2.5)  # the menu's girls come to rest
                    for name, screen in (("Main_Char1", "Level_Screen"), ("Spa_Home", "Spa_View")):
                        self.tap(page, name, width, height)
                        self.wait_scene(page, screen)
                        time.sleep(1.5)
                    self.tap(page, "Btn_Setting", width, height)
                    # Fanned out to the right of the gear, all on the screen: under a loaded
                    # software GPU the frames, and the game's time with them, come slowly.
                    deadline = time.time() + 30
                    while True:
                        tree = page.dump_scene()
                        gear, share = find_node(tree, "Btn_Setting"), find_node(tree, "Btn_Share")
                        if share["box"][0] > gear["box"][0] + 200 or time.time() > deadline:
                            break
                        time.sleep(0.5)
                    self.assertTrue(share["visible"], "the share button came out")
                    self.assertGreater(share["box"][0], gear["box"][0] + 200)
                    self.assertLessEqual(share["box"][0] + share["box"][2], 768.5)
                    self.assertEqual(page.exceptions(), [])
                finally:
                    page.close()


if __name__ == "__main__":
    run_page_tests(__name__, __doc__)
