"""Debian's headless chromium driven through its DevTools protocol, for the page's tests.

A Browser starts chromium with a fresh profile and serves the site on a free port of
127.0.0.1; a Page is one tab. The console, exceptions and requests are collected as they
come, so a test can wait for a line or look at everything afterwards.
"""
import base64
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time
import unittest

import websocket  # python3-websocket

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "web"))
import serve  # noqa: E402


def start_server(site):
    """The site on a free port of 127.0.0.1, served from a thread: (server, port)."""
    server = serve.make_server(site, "127.0.0.1", 0)
    os.environ["SALON_SERVE_QUIET"] = "1"
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, server.server_address[1]


def stop_server(server):
    server.shutdown()
    server.server_close()


class Xvfb:
    """A virtual display of its own, on the first free number (for engines that draw WebGL
    only with a display)."""

    def __init__(self):
        if not shutil.which("Xvfb"):
            raise RuntimeError("Xvfb is not installed (./scripts/setup installs it)")
        read, write = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            number = f.readline().strip()
        if not number:
            self.process.kill()
            self.process.wait()
            raise RuntimeError("Xvfb gave no display")
        self.display = ":" + number

    def env(self):
        return {"DISPLAY": self.display}

    def close(self):
        self.process.terminate()
        self.process.wait()


def wait_for_predicate(connection, predicate, timeout):
    """The first event of `connection` (from the start) for which predicate is true, or None."""
    deadline = time.time() + timeout
    seen = 0
    with connection.lock:
        while True:
            for event in connection.events[seen:]:
                if predicate(event):
                    return event
            seen = len(connection.events)
            left = deadline - time.time()
            if left <= 0:
                return None
            connection.lock.wait(min(left, 1.0))


def send_and_wait(connection, method, params, timeout):
    """Sends one numbered command over a connection's websocket and waits for its reply (both
    DevTools and WebDriver BiDi number their commands and answer by number)."""
    with connection.lock:
        connection.next_id += 1
        call_id = connection.next_id
    connection.ws.send(json.dumps({"id": call_id, "method": method, "params": params}))
    deadline = time.time() + timeout
    with connection.lock:
        while call_id not in connection.replies:
            left = deadline - time.time()
            if left <= 0 or getattr(connection, "closed", False):
                raise TimeoutError(f"{method}: no reply")
            connection.lock.wait(left)
        return connection.replies.pop(call_id)


def free_ports(count, first, last):
    """`count` ports of 127.0.0.1 nobody listens on, from first to last (a range of our own,
    apart from other developers' browser tests)."""
    ports = []
    for port in range(first, last + 1):
        with socket.socket() as s:
            try:
                s.bind(("127.0.0.1", port))
            except OSError:
                continue
        ports.append(port)
        if len(ports) == count:
            return ports
    raise RuntimeError(f"no {count} free ports in {first}-{last}")


class ServedBrowser:
    """What every engine's Browser has: the site served on a free port of 127.0.0.1."""

    def serve(self, site):
        self.server, self.port = start_server(site)

    def stop_serving(self):
        """The site's server goes away: for the page, the network is off."""
        if self.server:
            stop_server(self.server)
            self.server = None

    @property
    def origin(self):
        return f"http://127.0.0.1:{self.port}"


def end_process(process, seconds):
    """Asks `process` to end, and ends it if it has not after `seconds`."""
    process.terminate()
    try:
        process.wait(seconds)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def chromium_path():
    for name in ("chromium", "chromium-browser"):
        path = shutil.which(name)
        if path:
            return path
    raise RuntimeError("chromium is not installed (./scripts/setup installs it)")


class Browser(ServedBrowser):
    engine = "chromium"

    def __init__(self, site, extra_args=()):
        self.serve(site)
        self.profile = tempfile.mkdtemp(prefix="salon-chromium-")
        # WebGL on Mesa's llvmpipe through ANGLE's EGL backend, as the native runner draws:
        # a frame there costs a few milliseconds against SwiftShader's hundred. Chromium lists
        # llvmpipe as a blocked GPU, hence the flag to take it anyway.
        args = [chromium_path(), "--headless=new", "--use-gl=angle", "--use-angle=gl-egl",
                "--ignore-gpu-blocklist", "--remote-debugging-port=0",
                "--user-data-dir=" + self.profile, "--no-first-run", "--no-default-browser-check",
                "--disable-gpu-sandbox", "--autoplay-policy=user-gesture-required",
                "--window-size=540,960", "--mute-audio", "--disable-background-timer-throttling",
                "--disable-renderer-backgrounding", "--disable-backgrounding-occluded-windows",
                *extra_args, "about:blank"]
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")
        # Into a file, not a pipe: a pipe nobody reads fills up and stalls chromium.
        self.log = tempfile.TemporaryFile()
        self.process = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=self.log)
        self.browser_ws = self._read_endpoint()


    def _read_endpoint(self):
        marker = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.time() + 30
        while time.time() < deadline:
            if os.path.exists(marker):
                with open(marker) as f:
                    lines = f.read().split("\n")
                if len(lines) >= 2 and lines[1]:
                    return f"ws://127.0.0.1:{lines[0]}{lines[1]}"
            if self.process.poll() is not None:
                self.log.seek(0)
                raise RuntimeError("chromium exited: " + self.log.read().decode()[-2000:])
            time.sleep(0.05)
        raise RuntimeError("chromium gave no DevTools endpoint")

    def engine_warnings(self):
        """What the engine said of the page outside its console: chromium says it all there."""
        return []

    def new_page(self):
        connection = Connection(self.browser_ws)
        target = connection.call("Target.createTarget", url="about:blank")["targetId"]
        connection.close()
        return Page(f"ws://127.0.0.1:{self.browser_ws.split(':')[2].split('/')[0]}/devtools/page/{target}")

    def close(self):
        end_process(self.process, 10)
        self.log.close()
        self.stop_serving()
        shutil.rmtree(self.profile, ignore_errors=True)


class Connection:
    """One DevTools websocket: calls by id, events into a list read under a lock."""

    def __init__(self, url):
        self.ws = websocket.create_connection(url, timeout=120, suppress_origin=True)
        self.next_id = 0
        self.events = []
        self.replies = {}
        self.lock = threading.Condition()
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        while True:
            try:
                message = json.loads(self.ws.recv())
            except Exception:
                with self.lock:
                    self.closed = True
                    self.lock.notify_all()
                return
            with self.lock:
                if "id" in message:
                    self.replies[message["id"]] = message
                else:
                    self.events.append(message)
                self.lock.notify_all()

    def call(self, method, timeout=120, **params):
        reply = send_and_wait(self, method, params, timeout)
        if "error" in reply:
            raise RuntimeError(f"{method}: {reply['error']}")
        return reply.get("result", {})

    def wait_for(self, predicate, timeout):
        return wait_for_predicate(self, predicate, timeout)

    def close(self):
        self.ws.close()


# Before a page's scripts: the page's WebP check at start fails (the probe picture is refused,
# and there is no decoding worker to decode it), as in a browser without WebP.
HIDE_WEBP = ("window.OffscreenCanvas = undefined;"
             " const d = Object.getOwnPropertyDescriptor(HTMLImageElement.prototype, 'src');"
             " Object.defineProperty(HTMLImageElement.prototype, 'src', {configurable: true,"
             " get() { return d.get.call(this); },"
             " set(v) { d.set.call(this, /^data:image\\/webp/.test(v) ? 'data:,' : v); }});")


def find_node(tree, name):
    """The node of that name in a scene dump, depth first."""
    if tree.get("name") == name:
        return tree
    for child in tree.get("children", []):
        found = find_node(child, name)
        if found:
            return found
    return None


class PageHelpers:
    """What every engine's page does the same way, on top of evaluate and console_lines."""

    def dump_scene(self):
        """The running scene's node tree, as the headless runner's dump writes it."""
        return json.loads(self.evaluate(
            "(() => { const p = Module._salon_dump_scene(); const s = Module.UTF8ToString(p);"
            " Module._free(p); return s; })()"))

    def trace(self):
        """The trace events the page printed, as dicts."""
        return [json.loads(text[len("trace "):]) for level, text in self.console_lines()
                if text.startswith("trace {")]

    def wait_for_line_after(self, fragment, after, timeout):
        """True once a console line after the first `after` holds `fragment` (the lines of a
        page opened again, and those before a tap, do not count)."""
        deadline = time.time() + timeout
        while True:
            if any(fragment in text for _, text in self.console_lines()[after:]):
                return True
            if time.time() >= deadline:
                return False
            time.sleep(0.1)

    def tap_into(self, point, screen, tries=4):
        """Taps `point` (CSS pixels) until `screen` comes, as a child taps again: a tap during
        the fade into the screen before is not taken, and a loaded machine is longer in it.
        True once it came after the first tap; a switch that a tap began may take its time
        on a loaded machine (its pictures are read on the page's one thread)."""
        before = len(self.console_lines())
        came = f'"event":"scene","name":"{screen}"'
        for _ in range(tries):
            time.sleep(0.3)
            self.touch("touchStart", [(1, point)])
            self.touch("touchEnd", [])
            if self.wait_for_line_after(came, before, 3):
                return True
        return self.wait_for_line_after(came, before, 60)

    def state_report(self):
        """What a page that never said what a test waited for is doing: whether it is shown
        and still gets animation frames, its errors and its last lines."""
        try:
            state = self.evaluate(
                "new Promise(done => { let frames = 0; const report = () => done({"
                " visibility: document.visibilityState, ready: document.readyState,"
                " focus: document.hasFocus(), url: location.href, frames_in_2s: frames,"
                " files_pending: window.SalonAssets ? SalonAssets.pending() : null,"
                " fetched: performance.getEntriesByType('resource').length,"
                " loading: document.getElementById('loading').hidden ? null"
                " : document.getElementById('loading-text').textContent});"
                " const stop = setTimeout(report, 2000);"
                " const count = () => { if (++frames >= 5) { clearTimeout(stop); report(); }"
                " else requestAnimationFrame(count); }; requestAnimationFrame(count); })", 20)
        except Exception as e:  # a page that cannot even answer says so
            state = f"no answer: {e}"
        errors = [e.get("exception", {}).get("description", e.get("text"))
                  for e in self.exceptions()]
        lines = [text[:200] for _, text in self.console_lines()[-8:]]
        return f"page state {state}; errors {errors}; last lines {lines}"

    def read_file(self, path):
        """A file of the game's file system in the page."""
        data = self.evaluate(
            f"(() => {{ const b = Module.FS.readFile({json.dumps(path)}); let s = '';"
            " for (let i = 0; i < b.length; i += 0x8000)"
            " s += String.fromCharCode.apply(null, b.subarray(i, i + 0x8000));"
            " return btoa(s); })()")
        return base64.b64decode(data)



class Page(PageHelpers):
    def __init__(self, url):
        self.connection = Connection(url)
        for domain in ("Runtime", "Page", "Network", "Log"):
            self.call(domain + ".enable")

    def call(self, method, **params):
        return self.connection.call(method, **params)

    def before_scripts(self, source):
        """Runs `source` in every document this tab opens, before the page's own scripts."""
        self.call("Page.addScriptToEvaluateOnNewDocument", source=source)

    def touch(self, kind, points):
        """kind touchStart, touchMove, touchEnd or touchCancel; points [(id, {"x", "y"})] in
        CSS pixels (all fingers still down; none for an end)."""
        self.call("Input.dispatchTouchEvent", type=kind,
                  touchPoints=[dict(at, id=i) for i, at in points])

    def key(self, name):
        """Presses and lets go of a key by its DOM name (Escape, Backspace)."""
        codes = {"Escape": 27, "Backspace": 8}
        for kind in ("keyDown", "keyUp"):
            self.call("Input.dispatchKeyEvent", type=kind, key=name, code=name,
                      windowsVirtualKeyCode=codes[name])

    def cookies(self):
        return self.call("Network.getCookies")["cookies"]

    def open_as_phone(self, url, width, height):
        """Opens `url` on a phone's screen of that CSS size (pixel ratio 1, touch)."""
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=1, mobile=True)
        self.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        self.open(url)

    def open(self, url):
        self.call("Page.navigate", url=url)

    def evaluate(self, expression, timeout=120):
        result = self.connection.call("Runtime.evaluate", timeout=timeout, expression=expression,
                                      awaitPromise=True, returnByValue=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def console_lines(self):
        """Every console line so far, as (level, text)."""
        with self.connection.lock:
            events = list(self.connection.events)
        lines = []
        for e in events:
            if e.get("method") == "Runtime.consoleAPICalled":
                p = e["params"]
                text = " ".join(str(a.get("value", a.get("description", ""))) for a in p["args"])
                lines.append((p["type"], text))
        return lines

    def wait_for_console(self, fragment, timeout=120):
        def match(e):
            if e.get("method") != "Runtime.consoleAPICalled":
                return False
            return any(fragment in str(a.get("value", "")) for a in e["params"]["args"])
        return self.connection.wait_for(match, timeout) is not None

    def exceptions(self):
        with self.connection.lock:
            return [e["params"]["exceptionDetails"] for e in self.connection.events
                    if e.get("method") == "Runtime.exceptionThrown"]

    def requests(self):
        with self.connection.lock:
            return [e["params"]["request"]["url"] for e in self.connection.events
                    if e.get("method") == "Network.requestWillBeSent"]

    def close(self):
        try:
            self.call("Page.close")
        except Exception:
            pass
        self.connection.close()


class TimedResult(unittest.TextTestResult):
    """Says how long each test took, so a slow stage shows where its time goes."""

    def startTest(self, test):
        self._began = time.monotonic()
        super().startTest(test)

    def stopTest(self, test):
        super().stopTest(test)
        self.stream.writeln("  (%.1f s)" % (time.monotonic() - self._began))
        self.stream.flush()


def run_page_tests(module_name, doc):
    """A page test's main: SITE and BIN of the module from its command line, then unittest."""
    module = sys.modules[module_name]
    module.SITE, module.BIN, rest = test_arguments(doc)
    runner = unittest.TextTestRunner(verbosity=2, resultclass=TimedResult)
    unittest.main(module=module, argv=rest, testRunner=runner)


def test_arguments(doc):
    """A page test's command line, SITE_DIR NATIVE_BIN_DIR [unittest options]: both folders,
    absolute, and what is left for unittest."""
    if len(sys.argv) < 3:
        sys.exit(doc)
    return os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]), [sys.argv[0]] + sys.argv[3:]
