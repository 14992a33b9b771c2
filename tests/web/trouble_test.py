#!/usr/bin/env python3
"""Where the game cannot run in a browser, the page tells the parent why, in headless chromium:
no WebGL (chromium's own switch; without WebGL 2 it plays on WebGL 1), no WebAssembly (hidden before the page's scripts), a
download that fails after its retry, and storage refused (the game plays on); a download that
hangs is given up and fetched again.

  trouble_test.py SITE_DIR NATIVE_BIN_DIR [unittest options]
"""
import os
import shutil
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from browser import run_page_tests, Browser  # noqa: E402

SITE = BIN = None
WIDTH, HEIGHT = 540, 960
CARD = ("(() => { const t = document.getElementById('trouble');"
        " const box = t.querySelector('.card').getBoundingClientRect();"
        " return {shown: !t.hidden, text: document.getElementById('trouble-text').textContent,"
        " loading: !document.getElementById('loading').hidden,"
        " retry: !document.getElementById('trouble-retry').hidden,"
        " picture: t.querySelector('svg').getBoundingClientRect().width,"
        " width: box.width, height: box.height}; })()")


def site_without(names):
    """A copy of the site (links to its files) without `names`."""
    site = tempfile.mkdtemp(prefix="salon-site-")
    for name in os.listdir(SITE):
        os.symlink(os.path.join(SITE, name), os.path.join(site, name))
    for name in names:
        path = os.path.join(site, name)
        if os.path.islink(path):
            os.unlink(path)
        else:  # a file inside a folder: the folder becomes a copy without it
            folder = os.path.join(site, os.path.dirname(name))
            if os.path.islink(folder):
                os.unlink(folder)
                shutil.copytree(os.path.join(SITE, os.path.dirname(name)), folder)
            os.unlink(path)
    return site


class TroubleTest(unittest.TestCase):
    def open(self, browser, hide=None, query=""):
        page = browser.new_page()
        self.addCleanup(page.close)
        if hide:
            page.before_scripts(hide)
        page.open_as_phone(f"{browser.origin}/index.html{query}", WIDTH, HEIGHT)
        return page

    def start(self, site=None, extra_args=()):
        browser = Browser(site or SITE, extra_args)
        self.addCleanup(browser.close)
        return browser

    def assertTold(self, page, kind, words, retry, expected_exception=None):
        self.assertTrue(page.wait_for_console("salon: cannot run here: " + kind, 60),
                        page.console_lines()[-8:])
        card = page.evaluate(CARD)
        self.assertTrue(card["shown"])
        self.assertFalse(card["loading"], "the progress bar still shows")
        self.assertIn(words, card["text"])
        self.assertEqual(card["retry"], retry)
        self.assertGreater(card["picture"], 40)
        self.assertGreater(card["width"], 150)
        exceptions = [e for e in page.exceptions() if not expected_exception
                      or expected_exception not in e.get("exception", {}).get("description", "")]
        self.assertEqual(exceptions, [])
        return card

    def test_no_webgl_says_so(self):
        browser = self.start(extra_args=("--disable-webgl",))
        self.assertTold(self.open(browser), "webgl", "WebGL", retry=False)

    def test_without_webgl_2_the_game_plays_on_webgl_1(self):
        only_1 = ("const get = HTMLCanvasElement.prototype.getContext;"
                  "HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {"
                  " return kind === 'webgl2' ? null : get.call(this, kind, ...rest); };")
        page = self.open(self.start(), hide=only_1, query="?trace=1")
        self.assertTrue(page.wait_for_console('"name":"MainScreen"', 60))
        self.assertTrue(page.wait_for_console("salon: drawing with WebGL 1", 0))
        self.assertFalse(page.evaluate(CARD)["shown"])
        self.assertEqual(page.exceptions(), [])

    def test_no_webassembly_says_so(self):
        browser = self.start()
        page = self.open(browser, hide="delete window.WebAssembly;")
        self.assertTold(page, "wasm", "WebAssembly", retry=False)
        self.assertFalse(any("salon.js" in u for u in page.requests()), "the code was fetched")
        self.assertEqual(page.evaluate("[document.documentElement.lang, document.documentElement.dir]"),
                         ["en", "ltr"])
        # In the family's language, right to left where it reads so, from its own words only.
        page = self.open(browser, hide="delete window.WebAssembly;", query="?lang=ar")
        self.assertTold(page, "wasm", "WebAssembly", retry=False)
        # Said at once in English, then again in Arabic once its words are here.
        deadline = time.time() + 10
        while page.evaluate("document.documentElement.lang") != "ar" and time.time() < deadline:
            time.sleep(0.1)
        self.assertIn("هذا المتصفح قديم", page.evaluate(CARD)["text"])
        self.assertEqual(page.evaluate(
            "[document.documentElement.lang, document.documentElement.dir, document.title,"
            " getComputedStyle(document.getElementById('trouble-text')).direction]"),
            ["ar", "rtl", "صالون التجميل", "rtl"])
        words = [u for u in page.requests() if "/words/" in u]
        self.assertEqual([u.rsplit("/", 1)[1] for u in words], ["ar.json"])
        # The device's languages, the first the game has; a bad ?lang= is refused, not fetched.
        cases = [("", ["de-DE", "zh-TW", "ar-EG", "fr"], "ar"), ("", ["pt-BR"], "pt"),
                 ("", ["ja"], "en"), ("lang=ur", ["fr"], "ur"), ("lang=../x", ["hi"], "hi"),
                 ("lang=en-XA", [], "en-XA")]
        for query, device, wanted in cases:
            got = page.evaluate(f"SalonWords.choose(new URLSearchParams({query!r}), {device!r})")
            self.assertEqual(got, wanted, (query, device))

    def test_a_download_failing_after_its_retry_says_so(self):
        for missing in ("salon.wasm", "salon.js", "assets/files.txt"):
            with self.subTest(missing=missing):
                site = site_without([missing] + [missing + z for z in (".gz", ".br")
                                                 if os.path.exists(os.path.join(SITE, missing + z))])
                self.addCleanup(shutil.rmtree, site, True)
                page = self.open(self.start(site))
                # The code's loader ends its own way, with an exception of its own.
                self.assertTold(page, "network", "internet connection", retry=True,
                                expected_exception="fetching of the wasm failed")
                tries = [u for u in page.requests() if u.endswith("/" + missing)]
                if missing != "salon.wasm":  # the code's own loader tries it its way
                    self.assertEqual(len(tries), 2, tries)

    def test_a_hung_download_is_given_up_and_fetched_again(self):
        # The first request of a file the game starts with gets no answer at all, as on a
        # phone whose connection hangs; the second is answered.
        hung = "assets/bl.plist"
        browser = self.start()
        page = browser.new_page()
        self.addCleanup(page.close)
        page.call("Fetch.enable", patterns=[{"urlPattern": "*/" + hung}])
        began = time.time()
        page.open_as_phone(f"{browser.origin}/index.html?trace=1", WIDTH, HEIGHT)
        paused = lambda e: e.get("method") == "Fetch.requestPaused"
        first = page.connection.wait_for(paused, 30)
        self.assertIsNotNone(first, "the file was never asked for")
        second = page.connection.wait_for(
            lambda e: paused(e) and e["params"]["requestId"] != first["params"]["requestId"], 60)
        self.assertIsNotNone(second, "the hung download was never tried again")
        given_up = time.time() - began
        page.call("Fetch.continueRequest", requestId=second["params"]["requestId"])
        self.assertTrue(page.wait_for_console('"name":"MainScreen"', 60), page.console_lines()[-8:])
        with open(os.path.join(SITE, hung), "rb") as f:
            self.assertEqual(page.read_file("/" + hung), f.read())
        self.assertFalse(page.evaluate(CARD)["shown"])
        print(f"  the hung download was tried again after {given_up:.1f} s")

    def test_storage_refused_keeps_nothing_and_the_game_plays_on(self):
        refuse = ("IDBFactory.prototype.open = function () {"
                  " throw new DOMException('The operation is insecure.', 'SecurityError'); };")
        page = self.open(self.start(), hide=refuse, query="?trace=1")
        # The word shows for some seconds: read while it does (a loaded machine's menu may
        # come after it has gone).
        self.assertTrue(page.wait_for_console("storage refused; playing on without it", 60))
        note = page.evaluate("(() => { const n = document.getElementById('note');"
                             " return n.hidden ? null : n.textContent; })()")
        self.assertIsNotNone(note, "no word that nothing is kept")
        self.assertIn("plays on", note)
        self.assertTrue(page.wait_for_console('"name":"MainScreen"', 60))
        self.assertFalse(page.evaluate(CARD)["shown"])
        # What the game writes stays in the page for this visit, without an error.
        page.evaluate("new Promise(r => { Module.FS.writeFile('/save/x.txt', 'x');"
                      " Module.FS.syncfs(false, () => r()); })")
        self.assertEqual(page.evaluate("Module.FS.readFile('/save/x.txt').length"), 1)
        self.assertEqual(page.exceptions(), [])


if __name__ == "__main__":
    run_page_tests(__name__, __doc__)
