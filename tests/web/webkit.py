"""Debian's WebKitGTK (the engine of Safari) driven through WebKitWebDriver, the W3C WebDriver
over plain HTTP, with its MiniBrowser under an Xvfb of its own, for the page's tests.

Classic WebDriver has no console events and no script run before a page's own: the page's
first script (trouble.js) is served with the driver's own before it, from the page's origin
(so the page's security policy lets it run, and the service worker keeps it for offline
starts), which runs what the test asked for and keeps the console lines, errors and fetched
addresses for the driver to collect.
"""
import functools
import http.server
import io
import json
import os
import shutil
import subprocess
import tempfile
import threading
import time
import urllib.error
import urllib.request

from actions import W3CInput
from browser import PageHelpers, ServedBrowser, end_process, free_ports, serve, Xvfb

MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"
FIRST_SCRIPT = "/trouble.js"  # the page's first script
PRELOAD = "/__salon_preload.js"  # what the test runs first: never kept by the service worker
# Kept by the page, read and emptied by the driver: console lines, errors, fetched URLs.
RECORDER = """
(() => {
  const kept = window.__salonKept = {lines: [], errors: [], urls: []};
  for (const [method, level] of [['log', 'log'], ['info', 'info'], ['warn', 'warning'],
                                 ['error', 'error'], ['debug', 'debug']]) {
    const original = console[method];
    console[method] = function (...args) {
      kept.lines.push([level, args.map(a => typeof a === 'string' ? a : String(a)).join(' ')]);
      return original.apply(console, args);
    };
  }
  window.addEventListener('error', e => kept.errors.push(String(e.message)));
  window.addEventListener('unhandledrejection', e => kept.errors.push(String(e.reason)));
  new PerformanceObserver(list => {
    for (const entry of list.getEntries()) kept.urls.push(entry.name);
  }).observe({type: 'resource', buffered: true});
  // The test's own script, next, before the page's: fetched anew for every page (the
  // service worker keeps this one, which must not carry one test's script into the next).
  document.write('<script src="%s"></script>');
})();
""" % PRELOAD


def webdriver_path():
    path = shutil.which("WebKitWebDriver")
    if not path or not os.path.exists(MINIBROWSER):
        raise RuntimeError("WebKitWebDriver or MiniBrowser is missing (./scripts/setup installs"
                           " webkit2gtk-driver)")
    return path


class HookedHandler(serve.Handler):
    """The site as serve.py serves it, with the driver's script before the page's first."""

    preload = ""

    def send_head(self):
        path = self.path.split("?", 1)[0]
        if path == PRELOAD:
            return self._send(self.preload, "text/javascript")
        if path == FIRST_SCRIPT:
            with open(os.path.join(self.directory, FIRST_SCRIPT[1:]), encoding="utf-8") as f:
                return self._send(RECORDER + "\n" + f.read(), "text/javascript")
        return super().send_head()

    def _send(self, text, kind):
        data = text.encode()
        self.send_response(200)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        return io.BytesIO(data)


class Browser(ServedBrowser):
    engine = "webkit"

    def __init__(self, site):
        self.preload = []
        handler = type("Handler", (HookedHandler,), {})
        self.handler = handler
        os.environ["SALON_SERVE_QUIET"] = "1"
        http.server.ThreadingHTTPServer.allow_reuse_address = True
        self.server = http.server.ThreadingHTTPServer(
            ("127.0.0.1", 0), functools.partial(handler, directory=site))
        self.port = self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.xvfb = Xvfb()
        self.driver_port = free_ports(1, 18400, 18499)[0]
        self.log_path = tempfile.mktemp(prefix="salon-webkit-", suffix=".log")
        with open(self.log_path, "ab") as log:
            self.process = subprocess.Popen(
                [webdriver_path(), f"--port={self.driver_port}", "--host=127.0.0.1"],
                stdout=log, stderr=subprocess.STDOUT, env={**os.environ, **self.xvfb.env()},
                start_new_session=True)
        self.url = f"http://127.0.0.1:{self.driver_port}"
        deadline = time.time() + 30
        while True:
            try:
                self.session = self.request("POST", "/session", {"capabilities": {"alwaysMatch": {
                    "pageLoadStrategy": "none",
                    "webkitgtk:browserOptions": {"binary": MINIBROWSER, "args": ["--automation"]},
                }}})["sessionId"]
                break
            except (ConnectionError, urllib.error.URLError):
                if self.process.poll() is not None or time.time() > deadline:
                    raise RuntimeError("WebKitWebDriver did not start")
                time.sleep(0.2)
        # The first window stays to the end (closing the last one would end the session):
        # a page in it gives it back when it closes.
        self.first = self.current = self.request("GET", f"/session/{self.session}/window")
        self.spare = self.first

    def request(self, method, path, body=None, timeout=300):
        data = json.dumps(body if body is not None else {}).encode() if method == "POST" else None
        req = urllib.request.Request(self.url + path, data=data, method=method,
                                     headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(req, timeout=timeout) as response:
                return json.loads(response.read() or b"{}").get("value")
        except urllib.error.HTTPError as e:
            raise RuntimeError(f"{method} {path}: {e.read().decode(errors='replace')[:500]}")

    def command(self, window, method, what, body=None, timeout=300):
        if window != self.current:
            self.request("POST", f"/session/{self.session}/window", {"handle": window})
            self.current = window
        return self.request(method, f"/session/{self.session}{what}", body, timeout)

    def engine_warnings(self):
        return []

    def new_page(self):
        if self.spare:
            window, self.spare = self.spare, None
        else:  # a window of its own: a tab behind another is not drawn
            # Asked of the first window: the current one may have closed.
            window = self.command(self.first, "POST", "/window/new", {"type": "window"})["handle"]
        return Page(self, window)

    def close(self):
        try:
            self.request("DELETE", f"/session/{self.session}", timeout=20)
        except Exception:
            pass
        end_process(self.process, 15)
        self.xvfb.close()
        self.stop_serving()
        os.remove(self.log_path)


class Page(PageHelpers, W3CInput):
    def __init__(self, browser, window):
        self.browser = browser
        self.window = window
        self.lines, self.errors, self.urls = [], [], []
        self.phone = None
        self.closed = False

    def _command(self, method, what, body=None, timeout=300):
        return self.browser.command(self.window, method, what, body, timeout)

    def before_scripts(self, source):
        # Served to every page this browser opens until this one closes (classic WebDriver
        # has no script of its own before a page's).
        self.browser.handler.preload += "\n" + source
        self.added_preload = True

    def open_as_phone(self, url, width, height):
        self.phone = (width, height)
        # The game lays itself out for the page's shape, so the page gets the phone's size
        # exactly: the window is measured on a blank page and grown by what its frame takes.
        self._command("POST", "/window/rect", {"width": width, "height": height + 80})
        self.open("about:blank")
        inner = self.evaluate("[window.innerWidth, window.innerHeight]")
        if inner != [width, height]:
            self._command("POST", "/window/rect", {"width": 2 * width - inner[0],
                                                   "height": height + 80 + height - inner[1]})
        self.open(url)

    def open(self, url):
        self._collect()
        # The driver does not wait for the load, and a navigation asked for just after another
        # can be lost to it: the old document is marked, and the page asked again until a new
        # one is there.
        self._script("window.__salonLeft = true")
        for _ in range(3):
            self._command("POST", "/url", {"url": url})
            deadline = time.time() + 10
            while time.time() < deadline:
                if self._script("return window.__salonLeft === true") is False:
                    return
                time.sleep(0.05)
        raise RuntimeError(f"the window never left its page for {url}")

    def _script(self, source):
        """A plain script's value in the page; None while the page cannot answer."""
        try:
            return self._command("POST", "/execute/sync", {"script": source, "args": []}, 30)
        except RuntimeError:
            return None

    def evaluate(self, expression, timeout=120):
        script = ("const done = arguments[arguments.length - 1];"
                  f"Promise.resolve().then(() => {expression})"
                  ".then(v => done({ok: JSON.stringify(v)}), e => done({error: String(e)}));")
        value = self._command("POST", "/execute/async", {"script": script, "args": []}, timeout)
        if "error" in value:
            raise RuntimeError(f"{expression}: {value['error']}")
        return json.loads(value["ok"]) if value.get("ok") is not None else None

    def _collect(self):
        kept = self._script(
            "const k = window.__salonKept; if (!k) return null;"
            " const out = {lines: k.lines, errors: k.errors, urls: k.urls};"
            " k.lines = []; k.errors = []; k.urls = []; return out;")
        if kept:
            self.lines += [tuple(line) for line in kept["lines"]]
            self.errors += kept["errors"]
            self.urls += kept["urls"]

    def console_lines(self):
        self._collect()
        return list(self.lines)

    def wait_for_console(self, fragment, timeout=120):
        deadline = time.time() + timeout
        seen = 0
        while True:
            self._collect()
            if any(fragment in text for _, text in self.lines[seen:]):
                return True
            seen = len(self.lines)
            if time.time() >= deadline:
                return False
            time.sleep(0.1)

    def exceptions(self):
        self._collect()
        return [{"text": e, "exception": {"description": e}} for e in self.errors]

    def requests(self):
        self._collect()
        return list(self.urls)

    def cookies(self):
        return self._command("GET", "/cookie")

    def dispatch(self, actions):
        # The test gives CSS pixels of a phone-sized page; here the page is as large as the
        # window, so the points go where they fall on the canvas.
        if self.phone:
            box = self.evaluate("document.getElementById('canvas').getBoundingClientRect().toJSON()")
            sx, sy = box["width"] / self.phone[0], box["height"] / self.phone[1]
            for source in actions:
                for step in source["actions"]:
                    if step["type"] == "pointerMove":
                        step["x"] = round(box["left"] + step["x"] * sx)
                        step["y"] = round(box["top"] + step["y"] * sy)
        try:
            self._command("POST", "/actions", {"actions": actions})
        except RuntimeError as e:
            if '"unknown error"' not in str(e):
                raise
            # The driver now and then fails actions without a reason. Asking again is safe: it
            # keeps which fingers are down, and a finger down again stays down.
            print("  webkit: the driver failed a touch with no reason; asked again", flush=True)
            time.sleep(0.2)
            self._command("POST", "/actions", {"actions": actions})

    def close(self):
        if self.closed:
            return  # its window may be another page's by now
        self.closed = True
        if getattr(self, "added_preload", False):
            self.browser.handler.preload = ""
        try:
            if self.window == self.browser.first:
                self._command("POST", "/url", {"url": "about:blank"}, 20)
                self.browser.spare = self.window
            else:
                self._command("DELETE", "/window", timeout=20)
                self.browser.current = None
        except Exception:
            pass
