#!/usr/bin/env python3
"""Figures of the browser build (not pass/fail): the download, the time to the first frame
and to the menu on localhost, and each screen's frames in the page in every engine against
the headless runner on the same machine, in one run.

  web_bench.py SITE_DIR NATIVE_BIN_DIR

The game's own frame is its update and the draw calls it issues, before any wait for the GPU
(and, in the page, before the browser composites): the figure to hold within 1.5 x of the
native build. The whole frame, drawn, is printed beside it: the pages draw with software
WebGL on Mesa's llvmpipe (chromium through ANGLE's EGL backend), as the headless runner
does, all on the processor. The site is served cross-origin isolated here, so
the browsers' clocks resolve microseconds (Firefox and WebKit give a millisecond otherwise).
"""
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import engines  # noqa: E402
from browser import HIDE_WEBP  # noqa: E402
from install_test import SLOW  # noqa: E402

from asset_list import asset_path, listed as listed_files, site_tool  # noqa: E402

TOUR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "runner", "tour.txt")
GOAL = 1.5
FRAMES = re.compile(r"frames: (\S+)\s+(\d+) frames, median\s+([\d.]+) ms, worst\s+([\d.]+) ms;"
                    r" game median\s+([\d.]+) ms, mean\s+([\d.]+) ms, worst\s+([\d.]+) ms")
CLOCK = ("(() => { const t0 = performance.now(); let last = t0, step = 1e9;"
         " while (performance.now() - t0 < 20) { const t = performance.now();"
         " if (t > last) { step = Math.min(step, t - last); last = t; } } return step; })()")


def served_size(path, suffix):
    """What the server sends for `path` with that encoding (the file itself without a copy)."""
    return os.path.getsize(path + suffix) if os.path.exists(path + suffix) else os.path.getsize(path)


def size_line(name, paths):
    raw = sum(os.path.getsize(p) for p in paths)
    gz = sum(served_size(p, ".gz") for p in paths)
    br = sum(served_size(p, ".br") for p in paths)
    return (f"  {name:<22} {raw / 1024:8.0f} KB  gzip {gz / 1024:8.0f} KB  brotli {br / 1024:8.0f} KB"
            f"  ({len(paths)} files)")


def frame_figures(text):
    """screen -> {"frames", "whole", "game"}: the whole frame's and the game's median in ms."""
    return {m.group(1): {"frames": int(m.group(2)), "whole": float(m.group(3)),
                         "game": float(m.group(5))} for m in FRAMES.finditer(text)}


def print_download(site):
    print("web: download, as it is and as the server sends it compressed")
    page_files = [os.path.join(site, f) for f in os.listdir(site_tool.PAGE)
                  + ["sw.js", "manifest.webmanifest"]]
    page_files += [os.path.join(site, "icons", f) for f in os.listdir(os.path.join(site, "icons"))]
    assets = [os.path.join(d, f) for d, _, fs in os.walk(os.path.join(site, "assets")) for f in fs
              if not f.endswith((".gz", ".br"))]
    # A picture goes as its WebP twin or as its PNG, never both.
    twins = {p[:-5] + ".png": p for p in assets if p.endswith(".webp")}
    by_kind = {}
    for path in assets:
        by_kind.setdefault(os.path.splitext(path)[1] or "other", []).append(path)
    print(size_line("page and icons", page_files))
    print(size_line("code (salon.js)", [os.path.join(site, "salon.js")]))
    print(size_line("code (salon.wasm)", [os.path.join(site, "salon.wasm")]))
    listed = listed_files(site)
    scales = (1, 2) if any(s == "2x" for _, _, s in listed) else (1,)
    # What the page of each picture set fetches, its pictures as PNG or as their WebP twins.
    columns = []
    for scale in scales:
        fetched = [(screen, os.path.join(site, "assets", path)) for screen, path, file_set in listed
                   if site_tool.fetched_with(scale, file_set, screen)]
        for format, pick in (("PNG", lambda p: p), ("WebP", lambda p: twins.get(p, p))):
            columns.append((f"set {scale}x {format}", [(screen, pick(p)) for screen, p in fetched]))
            print(size_line(f"assets, set {scale}x, {format}", [p for _, p in columns[-1][1]]))
    for kind, paths in sorted(by_kind.items()):
        print(size_line("  assets " + kind, paths))
    # By screen, in the order the page fetches them: "start" comes before the first frame.
    print("  by screen, KB as served: " + "  ".join(f"{name:>12}" for name, _ in columns))
    for screen in dict.fromkeys(screen for screen, _, _ in listed):
        sizes = [sum(served_size(p, ".br") for s, p in files if s == screen) for _, files in columns]
        print(f"    {screen:<12}" + "  ".join(f"{b / 1024:12.0f}" for b in sizes))


def start_run(serve_dir, query, hide_webp, slow, listed):
    """One first visit to the page in a fresh chromium (nothing cached, no service worker),
    timed from opening it: the first frame, the menu, and when the start and menu screens'
    pictures had all come (with the larger set: those the game draws first, and then their
    larger twins). Seconds."""
    browser = engines.launch(serve_dir, "chromium")
    try:
        page = browser.new_page()
        if hide_webp:
            page.before_scripts(HIDE_WEBP)
        if slow:
            page.call("Network.emulateNetworkConditions", **SLOW)
        started = time.time()
        page.open_as_phone(browser.origin + "/index.html?trace=1&seed=1" + query, 540, 960)
        timeout = 300 if slow else 120
        page.wait_for_console('"name":"SplashScreen"', timeout)
        first = time.time() - started
        page.wait_for_console('"name":"MainScreen"', timeout)
        menu = time.time() - started
        # Only the first screens' pictures are timed: the rest may come as slowly as it likes.
        early = json.dumps(sorted(early_pictures(page, listed)))
        while (page.evaluate(f"{early}.some(p => SalonAssets.coming(p))")
               and time.time() - started < timeout):
            time.sleep(0.05)
        return {"first": first, "menu": menu, **early_arrivals(page, started, listed)}
    finally:
        browser.close()


def early_pictures(page, listed):
    """{path: "early" | "twins"}: the start and menu screens' pictures the page fetches, those
    the game draws at once and the larger twins it swaps in after them (none with set 1)."""
    chosen = page.evaluate("SalonAssets.pictureSet()")
    return {path: "twins" if file_set == "2x" else "early" for screen, path, file_set in listed
            if (screen in site_tool.EARLY_SCREENS and path.endswith(".png")
                and site_tool.fetched_with(chosen, file_set, screen))}


def early_arrivals(page, started, listed):
    """When the last of the start and menu screens' pictures came: "early" for those the game
    draws at once, "twins" for the larger ones it swaps in after them (none with set 1)."""
    with page.connection.lock:
        events = list(page.connection.events)
    sent = {e["params"]["requestId"]: e["params"] for e in events
            if e.get("method") == "Network.requestWillBeSent"}
    done = {e["params"]["requestId"]: e["params"]["timestamp"] for e in events
            if e.get("method") == "Network.loadingFinished"}
    if not sent:
        return {}
    # The protocol's clock to the wall's, by the first request.
    first = next(iter(sent.values()))
    offset = first["wallTime"] - first["timestamp"]
    wanted = early_pictures(page, listed)
    arrivals = {}
    for request, params in sent.items():
        kind = wanted.get(asset_path(params["request"]["url"]))
        if kind and request in done:
            at = done[request] + offset - started
            arrivals[kind] = max(arrivals.get(kind, 0), at)
    return arrivals


def print_start_times(serve_dir):
    """Each start several times, alternating, medians: one start on a loaded machine varies
    by seconds."""
    runs = (("WebP, set 1x", "&asset-scale=1", False), ("PNG, set 1x", "&asset-scale=1", True),
            ("WebP, set 2x", "&asset-scale=2", False))
    listed = listed_files(serve_dir)
    # One start each on a small machine (scripts/test's scale), three for a steadier median.
    local = 3 if int(os.environ.get("SALON_TEST_SCALE", "100")) >= 100 else 1
    for slow, repeats in ((False, local), (True, 1)):
        results = {name: [] for name, _, _ in runs}
        for _ in range(repeats):
            for name, query, hide_webp in runs:
                results[name].append(start_run(serve_dir, query, hide_webp, slow, listed))
        where = "at 1.6 Mbit/s with 150 ms latency" if slow else f"on localhost (median of {repeats})"
        print(f"web: start {where}, seconds after opening the page at 540x960")
        base = statistics.median(r["menu"] for r in results["PNG, set 1x"])
        for name, figures in results.items():
            median = {k: statistics.median(r[k] for r in figures if k in r)
                      for k in ("first", "menu", "early", "twins") if any(k in r for r in figures)}
            twins = f", their larger twins {median['twins']:.2f}" if "twins" in median else ""
            print(f"  {name:<13} first frame {median['first']:5.2f}, menu {median['menu']:5.2f}"
                  f" ({median['menu'] / base:4.2f}x PNG set 1x's); the start and menu pictures drawn"
                  f" first all here {median.get('early', 0):5.2f}{twins}")


def tour_in(engine, serve_dir):
    """The tour's frame figures in one engine's page, its clock's step in ms and its memory."""
    browser = engines.launch(serve_dir, engine)
    try:
        page = browser.new_page()
        page.open_as_phone(browser.origin + "/index.html?script=tour.txt&seed=1&frames=1"
                           "&window=540x960", 540, 960)
        if not page.wait_for_console("salon: replay", 600):
            raise RuntimeError("the tour did not end within 10 minutes")
        figures = frame_figures("\n".join(t for _, t in page.console_lines()))
        if not figures:
            raise RuntimeError("the page printed no frame figures")
        clock = page.evaluate(CLOCK)
        memory = page.evaluate("Module.HEAPU8.length")
        page.close()
        return figures, clock, memory
    finally:
        browser.close()


def print_frames(engine, web, native, clock):
    print(f"web: {engine}: the game's own frame per screen over the tour at 540x960, median ms,"
          f" the page against the headless runner (clock step {clock * 1000:.0f} us); the whole"
          " frame, drawn, beside it")
    ratios = []
    for screen in sorted(set(web) & set(native)):
        w, n = web[screen], native[screen]
        ratio = w["game"] / n["game"] if n["game"] > 0 else float("inf")
        ratios.append((ratio, screen))
        print(f"  {screen:<14} page {w['game']:7.3f}  native {n['game']:7.3f}  {ratio:5.2f}x"
              f"    whole frame: page {w['whole']:6.2f}  native {n['whole']:6.2f}"
              f"  {w['whole'] / n['whole'] if n['whole'] > 0 else 0:5.2f}x")
    if ratios:
        held = [s for r, s in ratios if r <= GOAL]
        worst = max(ratios)
        verdict = "holds" if len(held) == len(ratios) else "does not hold"
        print(f"  goal {GOAL}x of native: {verdict} in {engine} (within it on {len(held)} of"
              f" {len(ratios)} screens; worst {worst[0]:.2f}x on {worst[1]})")


def main():
    site, bin_dir = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    print_download(site)
    serve_dir = tempfile.mkdtemp(prefix="salon-bench-site-")
    work = tempfile.mkdtemp(prefix="salon-bench-")
    try:
        measure(site, bin_dir, serve_dir, work)
    finally:
        shutil.rmtree(serve_dir, ignore_errors=True)
        shutil.rmtree(work, ignore_errors=True)


def measure(site, bin_dir, serve_dir, work):
    for name in os.listdir(site):
        os.symlink(os.path.join(site, name), os.path.join(serve_dir, name))
    with open(TOUR) as f, open(os.path.join(serve_dir, "tour.txt"), "w") as out:
        out.write(f.read())
    print_start_times(serve_dir)

    native_out = subprocess.run([os.path.join(bin_dir, "salon-headless"), "--seed", "1", "--assets",
                                 os.path.join(bin_dir, "assets"), "--script", TOUR, "--writable", work,
                                 "--frame-stats"], capture_output=True, text=True).stdout
    native = frame_figures(native_out)
    os.environ["SALON_SERVE_ISOLATED"] = "1"
    for engine in engines.ENGINES:
        try:
            web, clock, memory = tour_in(engine, serve_dir)
        except Exception as e:  # an engine missing or broken here: say so, go on
            print(f"web: {engine}: cannot run here ({str(e).splitlines()[0] if str(e) else type(e).__name__});"
                  " no figures")
            continue
        print_frames(engine, web, native, clock)
        print(f"  WebAssembly memory at the end of the tour: {memory / 2**20:.0f} MB")

if __name__ == "__main__":
    main()
