#!/usr/bin/env python3
"""The page as an app: installable, playing offline after one visit (her look kept), updating
whole, and loading on a slow network, in Debian's headless chromium.

  install_test.py SITE_DIR NATIVE_BIN_DIR [unittest options]
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import engines  # noqa: E402
from asset_list import asset_path, fetched_by, girl_of, listed  # noqa: E402
from browser import find_node, run_page_tests  # noqa: E402

SITE = BIN = None
ROOT = os.path.join(HERE, "..", "..")
WIDTH, HEIGHT = 540, 960
# A phone on a poor mobile network: 1.6 Mbit/s down, 150 ms latency.
SLOW = dict(offline=False, latency=150, downloadThroughput=1.6e6 / 8, uploadThroughput=0.75e6 / 8)


def css(x, y):
    """A design point (origin bottom left) on the phone's canvas, in CSS pixels."""
    return {"x": x * WIDTH / 768, "y": (1024 - y) * HEIGHT / 1024}


def build_site(into, page=None):
    """A site of its own: the compiled game and everything tools/web/site.py makes."""
    os.makedirs(into, exist_ok=True)
    for name in ("salon.js", "salon.wasm"):
        shutil.copyfile(os.path.join(SITE, name), os.path.join(into, name))
    command = [sys.executable, os.path.join(ROOT, "tools", "web", "site.py")]
    if page:
        command += ["--page", page]
    command += ["--webp-cache", os.path.abspath(SITE).rstrip("/") + ".webp-cache"]
    command += [os.path.join(BIN, "assets"), os.path.join(BIN, "..", "icons"), into]
    out = subprocess.run(command, capture_output=True, text=True, check=True).stdout
    return re.search(r"build (\w+)", out).group(1)


# The update and the slow network ask chromium's own protocol (its network conditions, its
# installability), or would lengthen the other engines' runs for nothing they change.
chromium_only = unittest.skipIf(engines.chosen() != "chromium", "runs in chromium only: it "
                                "needs chromium's own protocol, or depends on no engine")


class InstallTest(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="salon-install-")
        self.addCleanup(shutil.rmtree, self.work, True)
        self.served = os.path.join(self.work, "served")  # a link: the update test swaps it

    def serve(self, site):
        if os.path.islink(self.served):
            os.unlink(self.served)
        os.symlink(site, self.served)

    def start(self):
        browser = engines.launch(self.served)
        self.addCleanup(browser.close)
        return browser

    def visit(self, browser, page, query="?trace=1"):
        page.open_as_phone(f"{browser.origin}/index.html{query}", WIDTH, HEIGHT)

    def builds_said(self, page):
        return [t for _, t in page.console_lines() if t.startswith("salon: build ")]

    def wait_cached(self, page, build, waiting=False, scale=1):
        # Every engine here decodes WebP: the worker keeps the build with its WebP pictures.
        cache = f"salon-{build}-webp-{scale}x-en"
        """Until the service worker runs and holds `build` whole, and only it; or, `waiting`,
        until a new worker holds `build` whole and waits for the next start."""
        deadline = time.time() + 120
        state = ("navigator.serviceWorker.getRegistration().then(r => r && r.waiting && !r.installing)"
                 if waiting else "navigator.serviceWorker.ready.then(() => true)")
        while time.time() < deadline:
            keys = page.evaluate("caches.keys()")
            here = cache in keys if waiting else keys == [cache]
            if here and page.evaluate(state):
                return
            time.sleep(0.3)
        self.fail(f"the cache never held build {build}{'' if waiting else ' alone'}: {keys}")

    def test_after_one_visit_it_plays_offline(self):
        build = build_site(os.path.join(self.work, "a"))
        self.serve(os.path.join(self.work, "a"))
        for scale in (1, 2):
            with self.subTest(picture_set=scale):
                # Her look is the same with either set: it is looked at once.
                self.plays_offline_after_one_visit(build, scale, keep_look=scale == 1)

    def tap(self, page, point):
        page.touch("touchStart", [(1, css(*point))])
        page.touch("touchEnd", [])

    def choose_hair_2(self, page):
        """Into makeup from the menu by touch, and hair 2 on, which the page saves."""
        for point, screen in (((595, 200), "Level_Screen"), ((682, 565), "Mackup_view")):
            self.assertTrue(page.tap_into(css(*point), screen), f"{screen} never came")
        time.sleep(1.5)  # the panel's buttons slide in
        x, y, w, h = find_node(page.dump_scene(), "Panel_Hair")["box"]
        self.tap(page, (x + w / 2, y + h / 2))
        time.sleep(0.8)  # the strip slides in
        saved = len(page.console_lines())  # the girl's tap saved her look already
        self.tap(page, (725, 634))  # hair 2
        self.assertTrue(page.wait_for_line_after('"name":"look.txt"', saved, 10),
                        "the look was not saved")
        time.sleep(1.0)  # the storage save that follows the file

    def plays_offline_after_one_visit(self, build, scale, keep_look):
        self.serve(os.path.join(self.work, "a"))
        browser = self.start()
        page = browser.new_page()
        query = f"?trace=1&asset-scale={scale}"
        self.visit(browser, page, query)
        self.assertTrue(page.wait_for_console('"name":"MainScreen"', 60))
        self.wait_cached(page, build, scale=scale)
        # A first visit's worker is no new build, and the game's ordinary lines are no
        # warnings.
        lines = page.console_lines()
        self.assertEqual([t for _, t in lines if "a new build" in t], [])
        ordinary = [(level, t) for level, t in lines if t.startswith(("host:", "settings:"))]
        self.assertTrue(ordinary, "no line of the game's on the console")
        self.assertEqual({level for level, _ in ordinary}, {"log"}, ordinary)
        kept = page.evaluate(f"caches.open('salon-{build}-webp-{scale}x-en').then(c => c.keys())"
                             ".then(k => k.map(r => r.url))")
        self.assertEqual({os.path.splitext(u)[1] for u in kept if "/assets/" in u
                          and u.endswith((".png", ".webp"))}, {".webp"}, "pictures kept twice")
        # Only what the page of this picture set fetches, for the girl of a fresh look.
        self.assertEqual({asset_path(u) for u in kept} - {None}, fetched_by(os.path.join(self.work, "a"), scale))
        if keep_look:
            self.choose_hair_2(page)
        browser.stop_serving()  # the network off, for every engine alike
        before = len(page.console_lines())
        self.visit(browser, page, query)
        menus = lambda: [t for _, t in page.console_lines()[before:] if '"name":"MainScreen"' in t]
        deadline = time.time() + 60
        while not menus() and time.time() < deadline:
            time.sleep(0.2)
        self.assertTrue(menus(), "no menu offline")
        if keep_look:
            self.assertIn('"Hair":2,', menus()[0], "offline, the menu keeps her hair")
        # A screen switch, offline: a girl tapped on the menu opens the selection screen (a
        # tap again if the first came while the menu faded in).
        girl = {"x": 595 * WIDTH / 768, "y": (1024 - 200) * HEIGHT / 1024}
        self.assertTrue(page.tap_into(girl, "Level_Screen"),
                        f"no switch offline: {page.state_report()}")
        self.assertEqual(page.exceptions(), [])

    def tap_node(self, page, name):
        x, y, w, h = find_node(page.dump_scene(), name)["box"]
        self.tap(page, (x + w / 2, y + h / 2))

    def into(self, page, node, screen):
        before = len(page.console_lines())  # a page opened again keeps the lines before
        for _ in range(4):
            self.tap_node(page, node)
            if page.wait_for_line_after(f'"event":"scene","name":"{screen}"', before, 3):
                return
        self.fail(f"{screen} never came")

    def test_only_her_pictures_come_and_offline_she_plays_the_girl_she_played(self):
        site = os.path.join(self.work, "a")
        build = build_site(site)
        self.serve(site)
        browser = self.start()
        page = browser.new_page()
        self.visit(browser, page)
        self.assertTrue(page.wait_for_console('"name":"MainScreen"', 60))
        self.wait_cached(page, build)
        asked = lambda: {asset_path(u) for u in page.requests()} - {None}
        self.assertEqual({girl_of(p) for p in asked()} - {None}, {2},
                         "a first visit fetches the girl of a fresh look's pictures only")
        # She picks the girl with dark curls and plays her in makeup: her pictures come then.
        time.sleep(1.0)
        self.into(page, "Main_Char3", "Level_Screen")
        time.sleep(1.5)  # the houses have dropped in
        self.into(page, "Makeup_Home", "Mackup_view")
        self.assertTrue(page.wait_for_console('"name":"look.txt"', 10), "her girl was not kept")
        time.sleep(1.5)  # the storage save that follows the file
        hers = {p for p in asked() if girl_of(p) == 3}
        self.assertTrue(any("makeup-girl3" in p for p in hers), hers)
        self.assertNotIn(1, {girl_of(p) for p in asked()}, "the blonde girl's never came")
        kept = page.evaluate(f"caches.open('salon-{build}-webp-1x-en').then(c => c.keys())"
                             ".then(k => k.map(r => r.url))")
        self.assertLessEqual(hers, {asset_path(u) for u in kept}, "the worker keeps what came")

        browser.stop_serving()
        before = len(page.console_lines())
        self.visit(browser, page)
        since = lambda: [t for _, t in page.console_lines()[before:]]
        deadline = time.time() + 60
        while not any('"name":"MainScreen"' in t for t in since()) and time.time() < deadline:
            time.sleep(0.2)
        time.sleep(1.0)
        self.into(page, "Main_Char3", "Level_Screen")
        time.sleep(1.5)
        self.into(page, "Makeup_Home", "Mackup_view")
        time.sleep(1.0)
        # What she played is all there; the rest of her pictures (the spa's, never visited)
        # come when the page is online again.
        missed = {re.sub(r"\.webp$", ".png", m.group(1)) for t in since()
                  for m in [re.search(r"'([^']+)': (?:not fetched|no such)", t)] if m}
        self.assertEqual(missed & hers, set(), "offline what she played is there")
        self.assertEqual(page.exceptions(), [])

    @chromium_only
    def test_a_new_build_replaces_the_old_one_whole_at_the_next_start(self):
        old = build_site(os.path.join(self.work, "a"))
        page_b = os.path.join(self.work, "page-b")
        shutil.copytree(os.path.join(ROOT, "hosts", "web", "site"), page_b)
        with open(os.path.join(page_b, "style.css"), "a") as f:
            f.write("/* the second build */\n")
        new = build_site(os.path.join(self.work, "b"), page=page_b)
        self.assertNotEqual(old, new)
        self.serve(os.path.join(self.work, "a"))
        browser = self.start()
        page = browser.new_page()
        self.visit(browser, page)
        self.assertTrue(page.wait_for_console('"name":"MainScreen"', 60))
        self.wait_cached(page, old)
        # The second build on the server: this start still runs the first, whole, while the
        # second comes into a cache of its own and waits. The next start hands over to it: it
        # runs the second at once where the browser hands over quickly, else the first, whole,
        # while the handover completes. From then on only the second is cached, and runs.
        self.serve(os.path.join(self.work, "b"))
        self.visit(browser, page)
        self.wait_cached(page, new, waiting=True)
        self.assertTrue(page.wait_for_console("salon: a new build is on its way", 5))
        self.visit(browser, page)
        self.assertTrue(page.wait_for_console('"name":"MainScreen"', 60))
        self.wait_cached(page, new)
        self.visit(browser, page)
        deadline = time.time() + 60
        while len(self.builds_said(page)) < 4 and time.time() < deadline:
            time.sleep(0.2)
        said = self.builds_said(page)
        self.assertEqual(said[:2], ["salon: build " + old] * 2)
        self.assertIn(said[2], ["salon: build " + old, "salon: build " + new])
        self.assertEqual(said[-1], "salon: build " + new)
        self.assertTrue(page.wait_for_console('"name":"MainScreen"', 60))

    @chromium_only
    def test_the_manifest_and_icons_make_it_installable(self):
        build_site(os.path.join(self.work, "a"))
        self.serve(os.path.join(self.work, "a"))
        browser = self.start()
        page = browser.new_page()
        self.visit(browser, page)
        self.assertTrue(page.wait_for_console('"name":"MainScreen"', 60))
        page.evaluate("navigator.serviceWorker.ready.then(() => true)")
        errors = page.call("Page.getInstallabilityErrors")["installabilityErrors"]
        self.assertEqual(errors, [])
        manifest = page.call("Page.getAppManifest")
        self.assertEqual(manifest.get("errors"), [])

    @chromium_only
    def test_on_a_slow_network_the_menu_comes_before_the_rest_of_the_game(self):
        build_site(os.path.join(self.work, "a"))
        self.serve(os.path.join(self.work, "a"))
        browser = self.start()
        page = browser.new_page()
        page.call("Network.setCacheDisabled", cacheDisabled=True)
        page.call("Network.emulateNetworkConditions", **SLOW)
        started = time.time()
        self.visit(browser, page)
        shown = set()
        first = None
        while time.time() - started < 300:
            # Until the page has come, the tab still shows the blank one before it.
            shown.add(page.evaluate("(e => e ? e.style.width : '')(document.getElementById('loading-fill'))"))
            if first is None and page.wait_for_console('"name":"SplashScreen"', 0):
                first = time.time() - started
            # Often: the first frame's files take only a second or two to come.
            if page.wait_for_console('"name":"MainScreen"', 0.05):
                break
        menu = time.time() - started
        still = page.evaluate("SalonAssets.pending()")
        print(f"  1.6 Mbit/s, 150 ms: first frame {first:.1f} s, menu {menu:.1f} s"
              f" ({still} files still on their way); the bar showed {len(shown)} widths", flush=True)
        self.assertIsNotNone(first, "no first frame")
        self.assertLess(menu, 300)
        between = [w for w in shown if w.endswith("%") and w not in ("0%", "100%")]
        self.assertTrue(between and "100%" in shown, f"the bar did not move: {sorted(shown)}")
        self.assertGreater(still, 0, "the menu came only once everything had")
        # During the splash the start's and the menu's own files have the connection to
        # themselves: nothing of a later screen (the menu's later flowers, the music the
        # game asked for at once) begins before the last of them is in.
        screens = {path: screen for screen, path, _ in listed(os.path.join(self.work, "a"))}
        with page.connection.lock:
            events = list(page.connection.events)
        began = {e["params"]["requestId"]: (e["params"]["timestamp"],
                                            asset_path(e["params"]["request"]["url"]))
                 for e in events if e.get("method") == "Network.requestWillBeSent"}
        ended = {e["params"]["requestId"]: e["params"]["timestamp"] for e in events
                 if e.get("method") == "Network.loadingFinished"}
        own = [ended[r] for r, (_, path) in began.items()
               if screens.get(path) in ("start", "menu") and path.endswith(".png") and r in ended]
        early = sorted(path for r, (at, path) in began.items()
                       if path in screens and screens[path] not in ("start", "menu")
                       and at < max(own))
        self.assertEqual(early, [], "began beside the first screens' own files")
        # The selection screen's pictures are fetched when the child asks for them: the menu
        # shows on with a small bar meanwhile, then the new screen comes whole.
        # (A click while the menu still fades in is not taken: clicked again.)
        for _ in range(8):
            time.sleep(0.5)
            asked = time.time()
            for kind in ("mousePressed", "mouseReleased"):
                page.call("Input.dispatchMouseEvent", type=kind, x=595 * WIDTH / 768,
                          y=(1024 - 200) * HEIGHT / 1024, button="left", clickCount=1)
            if page.wait_for_console('"file":"object_tap_sparkle.mp3"', 1):
                break
        self.assertTrue(page.wait_for_console('"name":"Level_Screen"', 120), "no switch")
        print(f"  the selection screen {time.time() - asked:.1f} s after the tap", flush=True)
        problems = [t for _, t in page.console_lines()
                    if not t.startswith("trace ") and ("texture" in t or "missing" in t)]
        self.assertEqual(problems, [])
        self.assertEqual(page.exceptions(), [])


if __name__ == "__main__":
    run_page_tests(__name__, __doc__)
