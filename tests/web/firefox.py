"""Debian's Firefox driven through its built-in WebDriver BiDi, for the page's tests.

Firefox draws WebGL only with a display, so it runs under an Xvfb of its own. A Browser
serves the site on a free port of 127.0.0.1 and starts Firefox with a fresh profile; a Page
is one tab. Console lines, exceptions and requests are collected as they come, as the
chromium driver does, so a test reads them the same way.
"""
import json
import os
import shutil
import subprocess
import tempfile
import threading
import time

import websocket  # python3-websocket

from actions import W3CInput
from browser import (PageHelpers, ServedBrowser, end_process, free_ports, send_and_wait,
                     wait_for_predicate, Xvfb)

# Quiet and private: nothing fetched from Mozilla while a test runs, no first-run pages.
PREFS = {
    "remote.active-protocols": 1,  # WebDriver BiDi only
    "browser.shell.checkDefaultBrowser": False,
    "browser.aboutwelcome.enabled": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "datareporting.policy.dataSubmissionEnabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "app.normandy.enabled": False,
    "app.update.auto": False,
    "services.settings.server": "http://127.0.0.1:9/",
    "network.connectivity-service.enabled": False,
    "network.captive-portal-service.enabled": False,
    "browser.safebrowsing.malware.enabled": False,
    "browser.safebrowsing.phishing.enabled": False,
    "extensions.update.enabled": False,
    "dom.disable_open_during_load": False,
    # The first touch asks for fullscreen: on the display of Xvfb that would be a window of
    # another size than the phone's the test set, and its touches would miss.
    "full-screen-api.enabled": False,
}


def firefox_path():
    path = shutil.which("firefox-esr") or shutil.which("firefox")
    if not path:
        raise RuntimeError("firefox-esr is not installed (./scripts/setup installs it)")
    return path


class Bidi:
    """One BiDi websocket: commands by id, events into a list read under a lock."""

    def __init__(self, url):
        self.ws = websocket.create_connection(url, timeout=120, suppress_origin=True)
        self.next_id = 0
        self.events = []
        self.replies = {}
        self.closed = False
        self.lock = threading.Condition()
        threading.Thread(target=self._read, daemon=True).start()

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
                if message.get("type") == "event":
                    self.events.append(message)
                elif "id" in message:
                    self.replies[message["id"]] = message
                self.lock.notify_all()

    def call(self, method, timeout=120, **params):
        reply = send_and_wait(self, method, params, timeout)
        if reply.get("type") == "error":
            raise RuntimeError(f"{method}: {reply.get('error')}: {reply.get('message')}")
        return reply.get("result", {})

    def close(self):
        try:
            self.ws.close()
        except Exception:
            pass


class Browser(ServedBrowser):
    engine = "firefox"

    def __init__(self, site, extra_prefs=None):
        self.serve(site)
        self.xvfb = Xvfb()
        self.profile = tempfile.mkdtemp(prefix="salon-firefox-")
        with open(os.path.join(self.profile, "user.js"), "w") as f:
            for name, value in {**PREFS, **(extra_prefs or {})}.items():
                f.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
        bidi_port = free_ports(1, 18200, 18299)[0]
        # A file, not a pipe (one nobody reads stalls the browser), that Firefox appends to
        # through its own descriptor while the test reads it through another.
        self.log_path = self.profile + ".log"
        log = open(self.log_path, "ab")
        self.process = subprocess.Popen(
            [firefox_path(), "--remote-debugging-port", str(bidi_port), "--profile", self.profile,
             "--no-remote", "--new-instance", "about:blank"],
            stdout=log, stderr=subprocess.STDOUT, env={**os.environ, **self.xvfb.env()},
            start_new_session=True)
        log.close()
        self.bidi = self._connect(bidi_port)
        self.bidi.call("session.new", capabilities={"alwaysMatch": {"acceptInsecureCerts": True}})
        self.bidi.call("session.subscribe", events=["log.entryAdded", "network.beforeRequestSent"])


    def _connect(self, port):
        # Once Firefox says it listens: a handshake tried before then leaves a socket behind.
        deadline = time.time() + 60
        while b"WebDriver BiDi listening" not in self._log_text():
            if self.process.poll() is not None or time.time() > deadline:
                raise RuntimeError("firefox gave no BiDi endpoint: " + self._log_text()[-2000:].decode(errors="replace"))
            time.sleep(0.1)
        return Bidi(f"ws://127.0.0.1:{port}/session")

    def _log_text(self):
        with open(self.log_path, "rb") as f:
            return f.read()

    def engine_warnings(self):
        """Firefox's WebGL warnings reach its own log, not the page's console."""
        return [line for line in self._log_text().decode(errors="replace").splitlines()
                if "WebGL warning" in line]

    def new_page(self):
        return Page(self.bidi, self.bidi.call("browsingContext.create", type="tab")["context"])

    def close(self):
        try:
            self.bidi.call("session.end", timeout=10)
        except Exception:
            pass
        self.bidi.close()
        end_process(self.process, 15)
        self.xvfb.close()
        os.remove(self.log_path)
        self.stop_serving()
        shutil.rmtree(self.profile, ignore_errors=True)


# The names chromium's console gives the levels, which the tests read.
LEVELS = {"warn": "warning", "error": "error", "info": "info", "debug": "debug", "log": "log"}


class Page(PageHelpers, W3CInput):
    def __init__(self, bidi, context):
        self.bidi = bidi
        self.context = context

    def _events(self, method):
        with self.bidi.lock:
            return [e["params"] for e in self.bidi.events if e["method"] == method
                    and self._mine(e["params"])]

    def _mine(self, params):
        source = params.get("source") or {}
        return params.get("context", source.get("context")) == self.context

    def before_scripts(self, source):
        self.bidi.call("script.addPreloadScript", functionDeclaration="() => {" + source + "}",
                       contexts=[self.context])

    def open_as_phone(self, url, width, height):
        self.bidi.call("browsingContext.setViewport", context=self.context,
                       viewport={"width": width, "height": height}, devicePixelRatio=1)
        self.open(url)

    def open(self, url):
        self.bidi.call("browsingContext.navigate", context=self.context, url=url, wait="none")

    def evaluate(self, expression, timeout=120):
        # Through JSON: plain values come back as they are, whatever their depth.
        wrapped = f"Promise.resolve({expression}).then(v => JSON.stringify(v))"
        reply = self.bidi.call("script.evaluate", timeout=timeout, expression=wrapped,
                               target={"context": self.context}, awaitPromise=True,
                               resultOwnership="none")
        if reply.get("type") == "exception":
            raise RuntimeError(f"{expression}: {reply['exceptionDetails'].get('text')}")
        value = reply["result"]
        return json.loads(value["value"]) if value.get("type") == "string" else None

    def console_lines(self):
        return [(LEVELS.get(p.get("method", p.get("level")), p.get("level")), p.get("text") or "")
                for p in self._events("log.entryAdded") if p.get("type") == "console"]

    def wait_for_console(self, fragment, timeout=120):
        def match(e):
            p = e["params"]
            return (e["method"] == "log.entryAdded" and p.get("type") == "console"
                    and self._mine(p) and fragment in (p.get("text") or ""))
        return wait_for_predicate(self.bidi, match, timeout) is not None

    def exceptions(self):
        return [{"text": p.get("text"), "exception": {"description": p.get("text")}}
                for p in self._events("log.entryAdded") if p.get("type") == "javascript"]

    def requests(self):
        return [p["request"]["url"] for p in self._events("network.beforeRequestSent")]

    def dispatch(self, actions):
        self.bidi.call("input.performActions", context=self.context, actions=actions)

    def cookies(self):
        return self.bidi.call("storage.getCookies", partition={"type": "context",
                                                               "context": self.context})["cookies"]

    def close(self):
        try:
            self.bidi.call("browsingContext.close", context=self.context, timeout=10)
        except Exception:
            pass
