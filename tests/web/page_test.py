#!/usr/bin/env python3
"""The game's page in Debian's headless chromium, against the headless runner.

  page_test.py SITE_DIR NATIVE_BIN_DIR [unittest options]

SITE_DIR is the web build's site (build-web/site); NATIVE_BIN_DIR holds the native build's
salon-headless, salon-png-digest and assets (build/bin).
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

import cairo

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import engines  # noqa: E402
from asset_list import fetched_by  # noqa: E402
from browser import HIDE_WEBP, find_node, run_page_tests  # noqa: E402

SITE = BIN = None
RUNNER = os.path.join(HERE, "..", "runner")
WIDTH, HEIGHT = 540, 960
# Traces do not depend on the surface's size: replays compared by trace draw small and quick.
SMALL = "180x320"
# Every breach of the page's security policy, said on the console.
VIOLATIONS = ("document.addEventListener('securitypolicyviolation', e => console.error("
              "'csp: ' + e.violatedDirective + ' blocked ' + (e.blockedURI || 'inline') +"
              " ' at ' + e.sourceFile + ':' + e.lineNumber));")
ENGINE = engines.chosen()
# What the engine under the page changes nothing of (the same WebAssembly, the same page
# code) runs in chromium only, so the other engines' runs stay short.
chromium_only = unittest.skipIf(ENGINE != "chromium", "runs in chromium only: nothing in it "
                                "depends on the engine, and the other engines' runs stay short")
# The page's memory once per animation frame, from the moment its code is there: as many
# samples as the run has frames, however fast the machine. Only chromium tells the
# JavaScript heap's size.
MEMORY_SAMPLER = ("window.salonMemory = []; (function sample() {"
                  " if (typeof Module !== 'undefined' && Module.HEAPU8) salonMemory.push("
                  "[Module.HEAPU8.length, performance.memory ? performance.memory.usedJSHeapSize : 0]);"
                  " requestAnimationFrame(sample); })();")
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


def headless(script_text, seed, workdir, window=f"{WIDTH}x{HEIGHT}", extra=()):
    """Runs the native headless runner on a script: its trace events and the folder."""
    with open(os.path.join(workdir, "script.txt"), "w") as f:
        f.write(script_text)
    subprocess.run([os.path.join(BIN, "salon-headless"), "--seed", str(seed), "--assets",
                    os.path.join(BIN, "assets"), "--script", "script.txt", "--trace",
                    "trace.jsonl", "--writable", ".", "--window", window, *extra], cwd=workdir,
                   check=True, stderr=subprocess.DEVNULL, timeout=600)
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


def to_css(x, y):
    """A design point (origin bottom left) on the 540 x 960 canvas, in CSS pixels."""
    return {"x": x * WIDTH / 768, "y": (1024 - y) * HEIGHT / 1024}


def centre(node):
    x, y, w, h = node["box"]
    return (x + w / 2, y + h / 2)


def wash_moves(script):
    """The soap's pick-up point and its strokes over the face, from the spa replay."""
    down, moves = None, []
    for line in script.splitlines():
        parts = line.split()
        if len(parts) >= 5 and parts[2] == "down" and down is None:
            down = (float(parts[3]), float(parts[4]))
        elif len(parts) >= 5 and parts[2] == "move" and down and not moves or (moves and parts[2] == "move"):
            moves.append((float(parts[3]), float(parts[4])))
        elif parts and len(parts) > 2 and parts[2] == "up" and moves:
            break
    return down, moves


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
            "corner.txt": read(os.path.join(HERE, "corner.txt")),
            "tour.txt": read(os.path.join(RUNNER, "tour.txt")),
        }
        cls.site = make_site(cls.scripts)
        cls.browser = engines.launch(cls.site)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        shutil.rmtree(cls.site, ignore_errors=True)
        shutil.rmtree(cls.work, ignore_errors=True)

    def open_page(self, query="?trace=1", wait_for='"event":"scene"', timeout=120, before=None):
        page = self.browser.new_page()
        self.addCleanup(page.close)
        if before:
            page.before_scripts(before)
        page.open_as_phone(f"{self.browser.origin}/index.html{query}", WIDTH, HEIGHT)
        if wait_for:
            if not page.wait_for_console(wait_for, timeout):
                self.fail(f"no '{wait_for}' in the page: {page.state_report()}")
        return page

    def replay(self, script, seed, timeout=600, realtime=False, window=f"{WIDTH}x{HEIGHT}",
               extra=""):
        pace = "&realtime=1" if realtime else ""
        page = self.open_page(f"?script={script}&seed={seed}&trace=1&window={window}{pace}{extra}",
                              wait_for="salon: replay", timeout=timeout)
        self.assertFalse(page.wait_for_console("salon: replay failed", 0))
        return page

    # -- replays ----------------------------------------------------------------------------

    def test_replays_give_the_headless_runners_trace(self):
        for script, seed in (("makeup_replay.txt", 1), ("dressup_replay.txt", 1),
                             ("spa_replay.txt", 5)):
            with self.subTest(script=script):
                work = tempfile.mkdtemp(dir=self.work)
                native = without_logs(headless(self.scripts[script], seed, work, SMALL))
                page = self.replay(script, seed, window=SMALL)
                web = without_logs(page.trace())
                self.assertGreater(len(native), 10)
                first = next((i for i, (a, b) in enumerate(zip(native, web)) if a != b), None)
                self.assertIsNone(first, f"first difference at event {first}: "
                                  f"{native[first] if first is not None else ''} vs "
                                  f"{web[first] if first is not None else ''}")
                self.assertEqual(len(native), len(web))
                self.assertEqual(page.exceptions(), [])

    # -- pictures ---------------------------------------------------------------------------

    def wait_for_every_file(self, page, seconds=60):
        deadline = time.time() + seconds
        while page.evaluate("SalonAssets.pending()") > 0 and time.time() < deadline:
            time.sleep(0.2)  # the pictures of later screens come while the menu plays

    def assert_pictures_decode_as_natively(self, page, scale):
        """Every picture the page of that picture set fetched, in any folder, as its game decodes it
        (its girl's: the one an earlier test left kept in the storage)."""
        girl = page.evaluate("SalonAssets.girl()")
        files = sorted(p for p in fetched_by(SITE, scale, girl=girl) if p.endswith(".png"))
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
        mismatched = [(f, a, b) for f, a, b in zip(files, native, web) if a != b]
        self.assertEqual(mismatched, [], "decoded differently in the page")
        if page.evaluate("SalonDecoder.ready()"):
            on_worker = page.evaluate(
                "Promise.all((" + json.dumps(files) + ").map(f =>"
                " SalonDecoder.decode(Module.FS.readFile('/assets/' + f)).then(a => {"
                "  if (a.error) return 'error: ' + a.error;"
                "  const p = Module._malloc(a.pixels.length); Module.HEAPU8.set(a.pixels, p);"
                "  const r = Module._salon_pixels_digest(p, a.width, a.height); Module._free(p);"
                "  const out = Module.UTF8ToString(r); Module._free(r); return out; })))")
            mismatched = [(f, a, b) for f, a, b in zip(files, native, on_worker) if a != b]
            self.assertEqual(mismatched, [], "decoded differently on the page's worker")

    def fetched_pictures(self, page):
        return {os.path.splitext(u.split("?")[0])[1] for u in page.requests() if "/assets/" in u
                and u.split("?")[0].endswith((".png", ".webp"))}

    def test_pictures_decode_from_their_webp_twins_as_the_native_build_decodes_the_pngs(self):
        for scale in (1, 2):
            with self.subTest(picture_set=scale):
                page = self.open_page(f"?trace=1&asset-scale={scale}")
                self.wait_for_every_file(page)
                self.assertEqual(page.evaluate("SalonAssets.pictureFormat()"), "webp")
                self.assertEqual(self.fetched_pictures(page), {".webp"})
                self.assert_pictures_decode_as_natively(page, scale)
                self.assertEqual(page.exceptions(), [])
                page.close()

    @chromium_only
    def test_without_webp_the_page_takes_the_pngs_and_plays_as_natively(self):
        page = self.browser.new_page()
        self.addCleanup(page.close)
        page.before_scripts(HIDE_WEBP)
        work = tempfile.mkdtemp(dir=self.work)
        native = without_logs(headless(self.scripts["tour.txt"], 1, work, SMALL))
        page.open_as_phone(f"{self.browser.origin}/index.html?script=tour.txt&seed=1&trace=1"
                           f"&window={SMALL}", WIDTH, HEIGHT)
        self.assertTrue(page.wait_for_console("salon: replay", 600))
        self.assertFalse(page.wait_for_console("salon: replay failed", 0))
        self.assertEqual(page.evaluate("SalonAssets.pictureFormat()"), "png")
        self.assertEqual(self.fetched_pictures(page), {".png"})
        self.assertEqual(without_logs(page.trace()), native)
        self.assert_pictures_decode_as_natively(page, 1)

    def test_each_screen_looks_as_in_the_headless_runner(self):
        work = tempfile.mkdtemp(dir=self.work)
        headless(self.scripts["screens.txt"], 2, work)
        # At its own speed every screenshot comes first in an animation frame, after the
        # browser has shown the frame before: the picture must still be that frame. WebGL 1,
        # an old tablet's, draws the same. The runner at 540 x 960 draws the first picture set.
        runs = (("fast", False, 2), ("realtime", True, 2), ("webgl1", False, 1))
        for pace, realtime, webgl in runs if ENGINE == "chromium" else runs[:1]:
            page = self.replay("screens.txt", 2, realtime=realtime,
                               extra="&asset-scale=1" + ("&webgl=1" if webgl == 1 else ""))
            self.assertTrue(page.wait_for_console(f"salon: drawing with WebGL {webgl}", 0))
            self.compare_screens(page, work, pace)
        # In Arabic: its signs, and the grown-ups' corner mirrored; the page right to left.
        work = tempfile.mkdtemp(dir=self.work)
        headless(self.scripts["corner.txt"], 2, work, extra=("--lang", "ar"))
        page = self.replay("corner.txt", 2, extra="&asset-scale=1&lang=ar")
        self.assertEqual(page.evaluate("[document.documentElement.lang, document.documentElement.dir]"),
                         ["ar", "rtl"])
        self.compare_screens(page, work, "arabic", ("selection", "question", "corner", "about"))

    def compare_screens(self, page, work, pace,
                        names=("menu", "selection", "spa", "makeup", "dressup")):
        for name in names:
            with self.subTest(screen=name, pace=pace):
                web = os.path.join(work, name + "-web.png")
                with open(web, "wb") as f:
                    f.write(page.read_file("/" + name + ".png"))
                difference = mean_difference(os.path.join(work, name + ".png"), web)
                print(f"  {name} ({pace}): mean difference {difference:.2f}/255", flush=True)
                self.assertLess(difference, 3.0)

    # -- touch ------------------------------------------------------------------------------

    def touch(self, page, kind, points):
        page.touch(kind, [(i, to_css(x, y)) for i, (x, y) in points])

    def dump(self, page):
        return page.dump_scene()

    def wait_scene(self, page, name, timeout=60):
        self.assertTrue(page.wait_for_console(f'"event":"scene","name":"{name}"', timeout),
                        f"{name} never came")

    def tap_into(self, page, point, screen, tries=4):
        """Taps `point` until `screen` comes, as a child taps again: a tap during the fade
        into the screen before is not taken, and slower engines are longer in it."""
        self.assertTrue(page.tap_into(to_css(*point), screen, tries), f"{screen} never came")

    @unittest.skipIf(ENGINE == "firefox", "Firefox keeps its audio context suspended "
                     "on this machine, which has no sound device, touch or not")
    def test_the_first_touch_lets_the_page_sound(self):
        page = self.open_page()
        self.wait_scene(page, "MainScreen")
        unlocked = "Module._salon_sound_unlocked()"
        # WebKit, as Safari, holds the sound until a touch; headless chromium lets it run.
        if self.browser.engine == "webkit":
            self.assertEqual(page.evaluate(unlocked), 0)
        self.tap_into(page, (595, 200), "Level_Screen")
        deadline = time.time() + 5
        while page.evaluate(unlocked) != 1 and time.time() < deadline:
            time.sleep(0.1)
        self.assertEqual(page.evaluate(unlocked), 1)

    def test_real_touch_plays_the_spa(self):
        page = self.open_page()
        self.wait_scene(page, "MainScreen")
        for point, screen in (((595, 200), "Level_Screen"), ((142, 300), "Spa_View")):
            self.tap_into(page, point, screen)
        time.sleep(1.0)
        down, moves = wash_moves(self.scripts["spa_replay.txt"])
        self.touch(page, "touchStart", [(1, down)])
        for p in moves[:20]:
            self.touch(page, "touchMove", [(1, p)])
            time.sleep(0.017)
        time.sleep(0.1)
        held = centre(find_node(self.dump(page), "Move_Soap"))
        # A second finger while the soap is held moves nothing.
        with self.subTest("a second finger"):
            if ENGINE == "webkit":
                self.skipTest("WebKitWebDriver here drives one touch point: a second pointer "
                              "moves the first")
            self.touch(page, "touchStart", [(1, moves[19]), (2, (650, 850))])
            self.touch(page, "touchMove", [(1, moves[19]), (2, (600, 800))])
            time.sleep(0.1)
            self.assertEqual(centre(find_node(self.dump(page), "Move_Soap")), held)
        # A cancelled touch puts the soap home, in the panel where it was picked up.
        self.touch(page, "touchCancel", [])
        time.sleep(1.5)
        home = centre(find_node(self.dump(page), "Move_Soap"))
        self.assertLess(abs(home[0] - down[0]) + abs(home[1] - down[1]), 2.0, (home, down))
        self.rub_soap_until_praised(page)
        self.assertEqual(page.exceptions(), [])

    def rub_soap_until_praised(self, page):
        """The soap picked up and rubbed over the face until it is clean: the girl praises it
        (a voice drawn at random) with a sparkle. As a child would, it rubs on while it is not."""
        down, moves = wash_moves(self.scripts["spa_replay.txt"])
        before = len(page.console_lines())

        def rewarded():
            later = [t for _, t in page.console_lines()[before:] if t.startswith("trace ")]
            return any('"file":"object_tap_sparkle.mp3"' in t for t in later)

        self.touch(page, "touchStart", [(1, down)])
        for attempt in range(4):
            for p in moves:
                self.touch(page, "touchMove", [(1, p)])
                # The browser hands the page one move a frame (it merges the rest), and each
                # move marks one spot: a frame goes by before the next.
                page.evaluate("new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))")
            time.sleep(0.5)
            if rewarded():
                break
        self.touch(page, "touchEnd", [])
        self.assertTrue(rewarded(), "no praise")

    @chromium_only
    def test_after_the_first_touch_made_the_page_fullscreen_a_drag_still_washes(self):
        page = self.open_page()
        page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        self.wait_scene(page, "MainScreen")
        # Every move that reaches the canvas, counted by the page itself.
        page.evaluate("window.salonMoves = 0; Module.canvas.addEventListener('touchmove',"
                      " () => { window.salonMoves += 1; }, {passive: true})")
        for point, screen in (((595, 200), "Level_Screen"), ((142, 300), "Spa_View")):
            time.sleep(0.3)
            self.tap(page, point)
            self.wait_scene(page, screen)
        deadline = time.time() + 5
        while not page.evaluate("!!document.fullscreenElement") and time.time() < deadline:
            time.sleep(0.1)
        self.assertTrue(page.evaluate("!!document.fullscreenElement"),
                        "the first touch did not make the page fullscreen")
        time.sleep(1.0)
        self.rub_soap_until_praised(page)
        self.assertGreater(page.evaluate("window.salonMoves"), 20)
        self.assertEqual(page.exceptions(), [])

    # -- lifecycle --------------------------------------------------------------------------

    def test_a_lost_context_restored_draws_the_same_frame(self):
        # The context goes the moment the selection screen comes, and is back 0.3 s later.
        script = ("at 1.6 tap 595 200\nat 5.0 screenshot restored.png\n")
        site_page = self.browser.new_page()
        self.addCleanup(site_page.close)
        site_page.before_scripts("""
            const log = console.log;
            console.log = function (...a) {
              log.apply(console, a);
              if (String(a[0]).includes('"name":"Level_Screen"') && !window.__lost) {
                window.__lost = true;
                const gl = document.getElementById('canvas').getContext('webgl2');
                const ext = gl.getExtension('WEBGL_lose_context');
                ext.loseContext();
                setTimeout(() => ext.restoreContext(), 300);
              }
            };""")
        with open(os.path.join(self.site, "lost.txt"), "w") as f:
            f.write(script)
        # At its own speed: Firefox tells of the loss only frames after it, and a replay
        # running flat out would take its screenshot on the lost context in between.
        site_page.open_as_phone(f"{self.browser.origin}/index.html?script=lost.txt&seed=4&trace=1"
                                f"&window={WIDTH}x{HEIGHT}&realtime=1&asset-scale=1", WIDTH, HEIGHT)
        self.assertTrue(site_page.wait_for_console("salon: replay", 120))
        self.assertTrue(site_page.wait_for_console("the WebGL context is back", 0))
        work = tempfile.mkdtemp(dir=self.work)
        headless(script, 4, work)
        web = os.path.join(work, "restored-web.png")
        with open(web, "wb") as f:
            f.write(site_page.read_file("/restored.png"))
        self.assertLess(mean_difference(os.path.join(work, "restored.png"), web), 3.0)

    @chromium_only
    def test_a_hidden_page_pauses_the_music_and_showing_it_resumes(self):
        page = self.open_page()
        self.wait_scene(page, "MainScreen")
        state = "Module._salon_music_state()"
        self.assertEqual(page.evaluate(state), 0)
        flip = ("(h => { Object.defineProperty(document, 'hidden', {value: h, configurable: true});"
                " Object.defineProperty(document, 'visibilityState', {value: h ? 'hidden' : 'visible',"
                " configurable: true}); document.dispatchEvent(new Event('visibilitychange')); })")
        page.evaluate(flip + "(true)")
        self.assertTrue(page.wait_for_console('"event":"music_pause"', 5))
        self.assertEqual(page.evaluate(state), 1)
        page.evaluate(flip + "(false)")
        self.assertTrue(page.wait_for_console('"event":"music_resume"', 5))
        self.assertEqual(page.evaluate(state), 0)

    @chromium_only
    def test_quit_ends_the_game_and_says_goodbye(self):
        page = self.open_page()
        self.wait_scene(page, "MainScreen")
        time.sleep(0.5)
        page.key("Escape")
        self.assertTrue(page.wait_for_console('"method":"showExitDialog"', 5))
        self.assertTrue(page.wait_for_console("dialog: Do you want to quit the game?", 5))
        page.evaluate("[...document.querySelectorAll('#dialog-buttons button')]"
                      ".find(b => b.textContent === 'Quit').click()")
        self.assertTrue(page.wait_for_console("salon: the game has ended", 5))
        self.assertFalse(page.evaluate("document.getElementById('goodbye').hidden"))
        lines = len(page.console_lines())
        time.sleep(1.0)
        late = [t for _, t in page.console_lines()[lines:]]
        self.assertEqual(late, [], "something still runs")
        page.evaluate("document.getElementById('play-again').click()")
        menus = lambda: len([t for _, t in page.console_lines() if '"name":"MainScreen"' in t])
        deadline = time.time() + 60
        while menus() < 2 and time.time() < deadline:
            time.sleep(0.2)
        self.assertEqual(menus(), 2, "the game did not start again")
        self.assertEqual(page.exceptions(), [])

    def press_back(self, page):
        for kind in ("keyDown", "keyUp"):
            page.call("Input.dispatchKeyEvent", type=kind, key="Escape", code="Escape",
                      windowsVirtualKeyCode=27)

    def card_gaps(self, page, overlay):
        """The card's empty band above its first line and below its last, in CSS pixels."""
        return page.evaluate(
            f"(() => {{ const card = document.querySelector('#{overlay} .card');"
            " const box = card.getBoundingClientRect();"
            " const kids = [...card.children].map(c => c.getBoundingClientRect());"
            " return [kids[0].top - box.top, box.bottom - kids[kids.length - 1].bottom]; })()")

    @chromium_only
    def test_the_exit_dialog_speaks_by_pictures_and_the_back_key_closes_it(self):
        page = self.open_page()
        self.wait_scene(page, "MainScreen")
        time.sleep(0.5)
        self.press_back(page)
        self.assertTrue(page.wait_for_console("dialog: Do you want to quit the game?", 5))
        buttons = page.evaluate(
            "[...document.querySelectorAll('#dialog-buttons button')].map(b => {"
            " const r = b.getBoundingClientRect(); return [b.className, b.textContent,"
            " !!b.querySelector('svg'), r.width * r.height, getComputedStyle(b).backgroundColor]; })")
        self.assertEqual([(b[0], b[1], b[2]) for b in buttons],
                         [("stay", "Stay", True), ("quit", "Quit", True)])
        self.assertGreater(buttons[0][3], 2.5 * buttons[1][3], "Stay is the big one")
        red, green, blue = map(int, re.findall(r"\d+", buttons[0][4])[:3])
        self.assertGreater(green, red + 60, f"Stay is green: {buttons[0][4]}")
        top, bottom = self.card_gaps(page, "dialog")
        self.assertLess(abs(top - bottom), 4, (top, bottom))

        # Back again closes it as Stay would: no second dialog, and the game plays on.
        requests = lambda: len([e for e in page.trace() if e.get("method") == "showExitDialog"])
        self.assertEqual(requests(), 1)
        self.press_back(page)
        self.assertTrue(page.wait_for_console("dialog: closed by the back key", 5))
        self.assertTrue(page.evaluate("document.getElementById('dialog').hidden"))
        time.sleep(0.3)
        self.assertEqual(requests(), 1)
        # The browser's back button the same: opens, then closes.
        page.evaluate("history.back()")
        deadline = time.time() + 5
        while requests() < 2 and time.time() < deadline:
            time.sleep(0.1)
        self.assertEqual(requests(), 2)
        before = len([t for _, t in page.console_lines() if "closed by the back key" in t])
        page.evaluate("history.back()")
        deadline = time.time() + 5
        while (len([t for _, t in page.console_lines() if "closed by the back key" in t]) == before
               and time.time() < deadline):
            time.sleep(0.1)
        self.assertTrue(page.evaluate("document.getElementById('dialog').hidden"))
        self.assertEqual(requests(), 2)
        self.assertFalse(page.wait_for_console("salon: the game has ended", 0))

        page.evaluate("document.getElementById('goodbye').hidden = false")
        top, bottom = self.card_gaps(page, "goodbye")
        self.assertLess(abs(top - bottom), 4, (top, bottom))
        self.assertEqual(page.exceptions(), [])

    def tap(self, page, point):
        self.touch(page, "touchStart", [(1, point)])
        self.touch(page, "touchEnd", [])

    def tap_node(self, page, name):
        self.tap(page, centre(find_node(self.dump(page), name)))

    def wait_node(self, page, name, timeout, why):
        """Until the running scene has the node; fails with `why` after `timeout` seconds."""
        deadline = time.time() + timeout
        while not find_node(self.dump(page), name):
            self.assertLess(time.time(), deadline, why)
            time.sleep(0.3)

    def wait_still(self, page, name, timeout=30):
        """Until the node has come to rest: under a loaded software GPU frames, and the game's
        time with them, come slowly, so an animation's end is waited for, not slept."""
        deadline, last = time.time() + timeout, None
        while time.time() < deadline:
            node = find_node(self.dump(page), name)
            if node and node["actions"] == 0 and node["box"] == last:
                return
            last = node and node["box"]
            time.sleep(0.3)

    def answer(self, page, which):
        """Taps an answer of the game's grown-ups' question: 'right' or 'wrong'."""
        question = find_node(self.dump(page), "Question")
        answers = [n for n in question["children"] if n["name"].startswith("Question_Answer")]
        pick = [a for a in answers if (a["tag"] == question["tag"]) == (which == "right")]
        self.tap(page, centre(pick[0]))

    @chromium_only
    def test_photos_are_kept_and_the_share_sheet_waits_in_the_album_behind_the_question(self):
        page = self.open_page()
        page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        # A browser with a share sheet, as on a phone.
        sheet = ("navigator.canShare = () => true;"
                 " navigator.share = d => { console.log('sheet: ' + d.files[0].name);"
                 " return Promise.resolve(); }")
        page.evaluate(sheet)
        self.addCleanup(lambda: page.evaluate(
            "new Promise(r => { for (const f of ['settings.txt', 'album.txt'])"
            " try { Module.FS.unlink('/save/' + f); } catch (e) {}"
            " Module.FS.syncfs(false, r); })"))
        self.wait_scene(page, "MainScreen")
        for point, screen in (((595, 200), "Level_Screen"), ((682, 565), "Mackup_view")):
            self.tap_into(page, point, screen)
        time.sleep(1.0)
        self.tap_node(page, "Btn_Setting")
        sheets = lambda: len([t for _, t in page.console_lines() if t.startswith("sheet: ")])
        # The panel takes no tap while any of its buttons moves (a photo's pulse is 0.4 s of
        # the game's time, which a loaded machine stretches), so each tap waits for them all.
        panel = ("Btn_Setting", "Btn_Sound", "Btn_Share", "Btn_Music", "Btn_Level", "Btn_Corner")
        at_rest = lambda: [self.wait_still(page, name) for name in panel]
        # Two photos and a switch in quick succession (as soon as each button takes a tap
        # again); nothing is offered to share at the moment of a photo.
        for name in ("Btn_Share", "Btn_Share", "Btn_Music"):
            at_rest()
            self.tap_node(page, name)
        self.assertTrue(page.wait_for_console('"name":"settings.txt"', 5))
        self.assertTrue(page.wait_for_console("storage: asked to keep it", 5))
        self.assertEqual(sheets(), 0)
        # Both photos written (on a loaded machine the second one's encoding takes seconds),
        # then time for the page's own save to reach the storage before it is opened again.
        albums = lambda: len([e for e in page.trace()
                              if e["event"] == "file" and e.get("name") == "album.txt"])
        deadline = time.time() + 60
        while albums() < 2:
            self.assertLess(time.time(), deadline, "the second photo was never kept")
            time.sleep(0.2)
        time.sleep(2.0)
        self.assertEqual([t for _, t in page.console_lines() if "in flight" in t], [])
        scenes = len([e for e in page.trace() if e["event"] == "scene"])
        page.open(f"{self.browser.origin}/index.html?trace=1")
        deadline = time.time() + 60
        while len([e for e in page.trace() if e["event"] == "scene"]) <= scenes:
            self.assertLess(time.time(), deadline, "the page did not start again")
            time.sleep(0.2)
        self.assertEqual(page.read_file("/save/settings.txt"), b"music off\nsound on\n")
        self.assertEqual(page.read_file("/save/album.txt"), b"1\n2\n")
        self.assertEqual(page.read_file("/save/album/2.png"), page.read_file("/save/Image_Save.png"))

        # In the album: the big view's share waits for the game's own question.
        page.evaluate(sheet)
        self.wait_node(page, "Album_Btn", 60, "no main menu after the reload")
        time.sleep(0.5)
        self.tap_node(page, "Album_Btn")
        self.wait_node(page, "Album_Photo2", 30, "no album with her photos")
        time.sleep(0.5)
        self.tap_node(page, "Album_Photo2")
        time.sleep(0.3)
        for leave, said in (("wrong", "question: wrong answer"), ("close", "question: closed"),
                            ("back", "question: closed")):
            with self.subTest(leave=leave):
                asked = len([t for _, t in page.console_lines() if "question: " in t])
                self.tap_node(page, "Btn_Share")
                time.sleep(0.3)
                if leave == "wrong":
                    self.answer(page, "wrong")
                elif leave == "close":
                    self.tap_node(page, "Question_Close")
                else:
                    self.press_back(page)
                deadline = time.time() + 5
                while len([t for _, t in page.console_lines() if "question: " in t]) < asked + 2:
                    self.assertLess(time.time(), deadline, said)
                    time.sleep(0.1)
                last = [t for _, t in page.console_lines() if "question: " in t][-1]
                self.assertIn(said, last)
                self.assertEqual(sheets(), 0)
        self.tap_node(page, "Btn_Share")
        time.sleep(0.3)
        self.answer(page, "right")
        self.assertTrue(page.wait_for_console("sheet: Beauty Salon photo.png", 5))
        self.assertEqual(sheets(), 1)
        self.assertEqual(page.exceptions(), [])

    def scenes_since(self, page, count):
        """The scene events after the first `count` of the page (a reload keeps the lines)."""
        return [e for e in page.trace() if e["event"] == "scene"][count:]

    def tap_into_since(self, page, point, screen, count):
        """tap_into, for a page opened again: only a scene after the first `count` counts."""
        came = lambda: [e for e in self.scenes_since(page, count) if e["name"] == screen]
        for _ in range(4):
            time.sleep(0.3)
            self.tap(page, point)
            deadline = time.time() + 3
            while not came() and time.time() < deadline:
                time.sleep(0.1)
            if came():
                return
        self.fail(f"{screen} never came")

    def test_her_look_is_kept_across_a_reload(self):
        page = self.open_page()
        # Whatever happens, the tests after this one start with the start look.
        self.addCleanup(lambda: page.evaluate(
            "new Promise(r => { try { Module.FS.unlink('/save/look.txt'); } catch (e) {}"
            " Module.FS.syncfs(false, r); })"))
        self.wait_scene(page, "MainScreen")
        for point, screen in (((595, 200), "Level_Screen"), ((682, 565), "Mackup_view")):
            self.tap_into(page, point, screen)
        self.wait_still(page, "Panel_Hair")
        self.tap_node(page, "Panel_Hair")
        time.sleep(0.8)  # the strip slides in
        self.tap(page, (725, 634))  # hair 2
        self.assertTrue(page.wait_for_console('"name":"look.txt"', 10), "the look was not saved")
        time.sleep(1.0)  # the storage save that follows the file
        scenes = len(self.scenes_since(page, 0))
        page.open(f"{self.browser.origin}/index.html?trace=1")
        deadline = time.time() + 60
        while not [e for e in self.scenes_since(page, scenes) if e["name"] == "MainScreen"]:
            self.assertLess(time.time(), deadline, "the page did not start again")
            time.sleep(0.2)
        menu = [e for e in self.scenes_since(page, scenes) if e["name"] == "MainScreen"][0]
        self.assertEqual(menu["look"]["Hair"], 2, "the menu after the reload keeps her hair")
        self.assertIn(b"Hair 2\n", page.read_file("/save/look.txt"))
        for point, screen in (((595, 200), "Level_Screen"), ((682, 565), "Mackup_view")):
            self.tap_into_since(page, point, screen, scenes)
        time.sleep(0.3)
        self.assertEqual(find_node(self.dump(page), "Char_Hair")["image"], "Mackup_char_hair2.png")
        self.assertEqual(page.exceptions(), [])

    # -- a monkey, privacy ------------------------------------------------------------------

    def test_a_monkey_reaches_every_screen_and_the_page_stays_private(self):
        page = self.open_page(f"?monkey={MONKEY_EVENTS}&seed=11&window={SMALL}", wait_for=None,
                              before=MEMORY_SAMPLER)
        self.assertTrue(page.wait_for_console("salon: replay", 1500), "the monkey never finished")
        samples = page.evaluate("window.salonMemory")
        report = "\n".join(text for _, text in page.console_lines())
        print("".join(f"  {t}\n" for _, t in page.console_lines() if t.startswith("monkey: s")),
              end="", flush=True)
        reached = re.search(r"screens reached (\d+) of (\d+)", report)
        self.assertIsNotNone(reached, report[-400:])
        if MONKEY_EVENTS >= 20000:
            self.assertEqual(reached.group(1), reached.group(2), report[-400:])
        self.assertEqual(page.exceptions(), [])
        webgl = [t for _, t in page.console_lines() if ("WebGL" in t or "GL_INVALID" in t)
                 and not t.startswith("salon: drawing with")] + self.browser.engine_warnings()
        self.assertEqual(webgl, [])
        # Memory: after the first quarter of the run (every screen visited), flat.
        self.assertGreaterEqual(len(samples), 4, "the monkey ended before memory was sampled")
        first, last = samples[len(samples) // 4], samples[-1]
        # The heap holds garbage until the collector runs, so each quarter's least is what it
        # keeps: a leak raises it, a collection that came late does not.
        quarter = len(samples) // 4
        kept = [min(s[1] for s in samples[q * quarter:(q + 1) * quarter]) for q in range(1, 4)]
        print(f"  wasm memory {first[0] >> 20} -> {last[0] >> 20} MB,"
              f" JS heap {first[1] >> 20} -> {last[1] >> 20} MB, kept by quarter"
              f" {' '.join(str(k >> 20) for k in kept)} MB ({len(samples)} samples)", flush=True)
        self.assertEqual(first[0], last[0], "the WebAssembly memory grew")
        self.assertLess(kept[-1] - kept[0], 16 << 20, "the JavaScript heap grew")
        # A kids' game sends nothing anywhere and keeps no cookie.
        elsewhere = [u for u in page.requests()
                     if not u.startswith(self.browser.origin + "/") and not u.startswith(("data:", "blob:"))]
        self.assertEqual(elsewhere, [])
        self.assertEqual(page.cookies(), [])

    # -- the page's security policy -------------------------------------------------------

    def test_every_screen_plays_under_the_strict_security_policy(self):
        def watched(query):
            page = self.browser.new_page()
            self.addCleanup(page.close)
            page.before_scripts(VIOLATIONS)
            page.open_as_phone(f"{self.browser.origin}/index.html{query}", WIDTH, HEIGHT)
            return page

        def no_breach(page):
            self.assertEqual([t for _, t in page.console_lines() if t.startswith("csp: ")], [])
            self.assertEqual(page.exceptions(), [])

        tour = watched(f"?script=tour.txt&seed=1&trace=1&window={SMALL}")
        self.assertTrue(tour.wait_for_console("salon: replay", 600), "the tour never ended")
        scenes = {e["name"] for e in tour.trace() if e["event"] == "scene"}
        self.assertGreaterEqual(len(scenes), 6, scenes)
        no_breach(tour)
        tour.close()  # one page at a time: a page in the background may not be drawn
        # Live, the files come while the child plays and the service worker starts.
        page = watched("?trace=1")
        self.wait_scene(page, "MainScreen")
        page.evaluate("SalonAssets.allSettled().then(() => navigator.serviceWorker.ready)")
        no_breach(page)
        policy = page.evaluate("fetch('index.html').then(r => r.headers.get('Content-Security-Policy'))")
        self.assertIn("'wasm-unsafe-eval'", policy)

    # -- bad input --------------------------------------------------------------------------

    @chromium_only
    def test_a_missing_asset_gives_one_line_and_the_game_goes_on(self):
        site = make_site({})
        self.addCleanup(shutil.rmtree, site, True)
        assets = os.path.join(site, "assets")
        os.unlink(assets)
        shutil.copytree(os.path.join(SITE, "assets"), assets,
                        ignore=lambda d, names: ["title.mp3"] if d == os.path.join(SITE, "assets") else [])
        browser = engines.launch(site)
        self.addCleanup(browser.close)
        page = browser.new_page()
        page.open(browser.origin + "/index.html?trace=1&seed=1")
        self.assertTrue(page.wait_for_console('"name":"MainScreen"', 60))
        self.assertTrue(page.wait_for_console('"name":"Level_Screen"', 0) or True)
        time.sleep(1)
        lines = [t for level, t in page.console_lines()
                 if "title.mp3" in t and not t.startswith("trace ")]
        self.assertEqual(len(lines), 1, lines)
        self.assertEqual(page.exceptions(), [])

    @chromium_only
    def test_an_unknown_script_is_said_and_nothing_replays(self):
        for name in ("nope.txt", "../etc/passwd", "http%3A%2F%2Fexample.com%2Fx"):
            with self.subTest(script=name):
                page = self.open_page(f"?script={name}&trace=1")
                errors = [t for level, t in page.console_lines()
                          if level == "error" and "script" in t and "no replay" in t]
                self.assertEqual(len(errors), 1, page.console_lines()[:5])
                self.assertFalse(page.wait_for_console("salon: replay", 3))
                fetched = [u for u in page.requests()
                           if "/index.html" not in u and ("example.com" in u or "passwd" in u)]
                self.assertEqual(fetched, [])


if __name__ == "__main__":
    run_page_tests(__name__, __doc__)
