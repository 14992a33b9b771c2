#!/usr/bin/env python3
"""How the page fares where web developers and portals judge pages (figures, not pass/fail):
Lighthouse's four scores, its total blocking time, speed index, time to interactive and long
tasks, for the phone preset (a simulated 1.6 Mbit/s link with 150 ms and a processor four
times slower) and the desktop preset; then how long a touch waits for the page while the game
starts and fetches its screens (chromium, processor four times slower).

  lighthouse_bench.py SITE_DIR [--install-said FILE]
  lighthouse_bench.py --install

Lighthouse is the npm package pinned in bench/lighthouse/ (installed there from its lock the
first time; without the registry the figures are left out, said in one line), run against
Debian's chromium, never a browser of its own. `--install` only installs it, so that the
download can go on while other work runs; given what that printed (`--install-said`), the
figures take it from there and try no install of their own.
"""
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "web"))
import browser  # noqa: E402

PACKAGE = os.path.join(HERE, "lighthouse")
LIGHTHOUSE = os.path.join(PACKAGE, "node_modules", ".bin", "lighthouse")
METRICS = (("total-blocking-time", "TBT"), ("speed-index", "speed index"),
           ("interactive", "interactive"), ("first-contentful-paint", "first paint"),
           ("largest-contentful-paint", "largest paint"))
# A touch's wait: from the event's time stamp to the page's own listener; and when the game's
# first screen began (its first trace line).
TOUCH_DELAYS = ("window.salonTouchDelays = [];"
                " document.addEventListener('touchstart', e => salonTouchDelays.push("
                "[performance.now(), performance.now() - e.timeStamp]), {capture: true, passive: true});"
                " const salonLog = console.log; console.log = function (...a) {"
                " if (!window.salonFirstScene && String(a[0]).includes('\"event\":\"scene\"'))"
                " window.salonFirstScene = performance.now(); return salonLog.apply(console, a); };")


def installed():
    if os.path.exists(LIGHTHOUSE):
        return True
    if not shutil.which("npm"):
        print("  lighthouse: npm is not here (./scripts/setup installs it); its figures are left out")
        return False
    # Not `npm ci`: Lighthouse's trace engine asks for two packages at "latest", so each of
    # their releases puts any lock out of step with it. `install` takes the lock for the rest
    # and leaves it as it is.
    command = ["npm", "install", "--no-save", "--no-audit", "--no-fund", "--loglevel=error"]
    try:
        done = subprocess.run(command, cwd=PACKAGE, capture_output=True, text=True, timeout=600)
    except subprocess.TimeoutExpired:
        print("  lighthouse: not installed (npm took over 10 minutes); its figures are left out")
        return False
    if done.returncode != 0:
        output = (done.stderr or done.stdout).splitlines()
        said = [line.replace("npm ERR!", "").strip() for line in output]
        why = [line for line in said if line][:2]
        print(f"  lighthouse: not installed (npm failed: {' / '.join(why)}); its figures are left out")
    return done.returncode == 0 and os.path.exists(LIGHTHOUSE)


def lighthouse(url, preset):
    flags = ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
             "--disable-background-networking", "--disable-component-update", "--disable-sync",
             "--no-first-run", "--mute-audio"]
    if os.geteuid() == 0:
        flags.append("--no-sandbox")
    with tempfile.TemporaryDirectory() as work:
        report = os.path.join(work, "report.json")
        command = [LIGHTHOUSE, url, "--quiet", "--output=json", "--output-path=" + report,
                   "--chrome-flags=" + " ".join(flags)]
        if preset == "desktop":
            command.append("--preset=desktop")
        env = dict(os.environ, CHROME_PATH=browser.chromium_path(), TMPDIR=work)
        done = subprocess.run(command, capture_output=True, text=True, env=env, timeout=600)
        if done.returncode != 0 or not os.path.exists(report):
            print(f"  {preset}: lighthouse failed: {done.stderr.strip().splitlines()[-1:]}")
            return None
        with open(report, encoding="utf-8") as f:
            return json.load(f)


def print_report(preset, report):
    scores = ", ".join(f"{c['title'].lower()} {round(c['score'] * 100)}"
                       for c in report["categories"].values())
    audits = report["audits"]
    metrics = ", ".join(f"{name} {audits[key].get('displayValue', '?')}" for key, name in METRICS)
    tasks = (audits.get("long-tasks", {}).get("details") or {}).get("items", [])
    long = ", ".join(f"{os.path.basename(t['url']) or t['url']} {round(t['duration'])} ms"
                     for t in tasks) or "none"
    print(f"  {preset:<8} {scores}")
    print(f"  {'':<8} {metrics}")
    print(f"  {'':<8} long tasks: {long}")


def touch_delays(site):
    """A tap every 100 ms from the page's start until the menu has played 3 s: how long each
    waited for the page before the game's first screen and after it."""
    b = browser.Browser(site)
    try:
        page = b.new_page()
        page.before_scripts(TOUCH_DELAYS)
        page.call("Emulation.setCPUThrottlingRate", rate=4)
        page.open_as_phone(f"{b.origin}/index.html?trace=1", 412, 732)
        deadline, menu_at = time.time() + 120, None
        while time.time() < deadline and (menu_at is None or time.time() < menu_at + 3):
            for kind in ("touchStart", "touchEnd"):
                points = [{"x": 20, "y": 700}] if kind == "touchStart" else []
                page.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)
            if menu_at is None and page.wait_for_console('"name":"MainScreen"', 0):
                menu_at = time.time()
            time.sleep(0.1)
        delays = page.evaluate("window.salonTouchDelays || []") or []
        frame_at = page.evaluate("window.salonFirstScene || 0") or 0
    finally:
        b.close()
    before = [d for t, d in delays if t < frame_at]
    after = [d for t, d in delays if t >= frame_at]
    for name, waits in (("before the game's first screen", before), ("after it", after)):
        if not waits:
            print(f"  touches {name}: none")
            continue
        print(f"  touches {name}: {len(waits)}, wait median {statistics.median(waits):.0f} ms,"
              f" worst {max(waits):.0f} ms, over 100 ms: {sum(w > 100 for w in waits)}")


def main():
    args = sys.argv[1:]
    if args == ["--install"]:
        installed()
        return
    if len(args) not in (1, 3) or (len(args) == 3 and args[1] != "--install-said"):
        sys.exit(__doc__)
    site = os.path.abspath(args[0])
    print("lighthouse (figures, not pass/fail):")
    if len(args) == 3:
        with open(args[2]) as said:
            print(said.read(), end="")
        ready = os.path.exists(LIGHTHOUSE)
    else:
        ready = installed()
    if ready:
        server, port = browser.start_server(site)
        try:
            for preset in ("phone", "desktop"):
                report = lighthouse(f"http://127.0.0.1:{port}/index.html", preset)
                if report:
                    print_report(preset, report)
        finally:
            browser.stop_server(server)
    print("a touch while the page starts and fetches (chromium, processor 4 x slower):")
    touch_delays(site)


if __name__ == "__main__":
    main()
