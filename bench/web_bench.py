#!/usr/bin/env python3
"""Figures of the browser build (not pass/fail): the download, the time to the first frame
and to the menu on localhost, and each screen's frames in the page in every engine against
the headless runner on the same machine, in one run.

  web_bench.py SITE_DIR NATIVE_BIN_DIR

The game's own frame is its update and the draw calls it issues, before any wait for the GPU
(and, in the page, before the browser composites): the figure to hold within 1.5 x of the
native build. The whole frame, drawn, is printed beside it: the pages draw with software
WebGL (chromium's SwiftShader, Firefox's and WebKit's on Mesa's llvmpipe), the headless
runner with llvmpipe, all on the processor. The site is served cross-origin isolated here, so
the browsers' clocks resolve microseconds (Firefox and WebKit give a millisecond otherwise).
"""
import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import engines  # noqa: E402
from browser import HIDE_WEBP  # noqa: E402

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
    page_files = [os.path.join(site, f) for f in ("index.html", "assets.js", "boot.js", "style.css",
                                                  "sw.js", "manifest.webmanifest")]
    page_files += [os.path.join(site, "icons", f) for f in os.listdir(os.path.join(site, "icons"))]
    assets = [os.path.join(d, f) for d, _, fs in os.walk(os.path.join(site, "assets")) for f in fs
              if not f.endswith((".gz", ".br"))]
    # A picture goes as its WebP twin or as its PNG, never both.
    twins = {p[:-5] + ".png": p for p in assets if p.endswith(".webp")}
    with_png = [p for p in assets if not p.endswith(".webp")]
    with_webp = [twins.get(p, p) for p in with_png]
    by_kind = {}
    for path in assets:
        by_kind.setdefault(os.path.splitext(path)[1] or "other", []).append(path)
    print(size_line("page and icons", page_files))
    print(size_line("code (salon.js)", [os.path.join(site, "salon.js")]))
    print(size_line("code (salon.wasm)", [os.path.join(site, "salon.wasm")]))
    print(size_line("assets, pictures as PNG", with_png))
    print(size_line("assets, pictures as WebP", with_webp))
    for kind, paths in sorted(by_kind.items()):
        print(size_line("  assets " + kind, paths))
    # By screen, in the order the page fetches them: "start" comes before the first frame.
    by_screen = {}
    with open(os.path.join(site, "assets", "files.txt"), encoding="utf-8") as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                _, screen, path = line.rstrip("\n").split("\t")[:3]
                by_screen.setdefault(screen, []).append(os.path.join(site, "assets", path))
    for screen, paths in by_screen.items():
        print(size_line("  screen " + screen + " PNG", paths))
        print(size_line("  screen " + screen + " WebP", [twins.get(p, p) for p in paths]))


def print_start_times(serve_dir, hide_webp):
    browser = engines.launch(serve_dir, "chromium")
    try:
        page = browser.new_page()
        if hide_webp:
            page.before_scripts(HIDE_WEBP)
        started = time.time()
        page.open_as_phone(browser.origin + "/index.html?trace=1&seed=1", 540, 960)
        page.wait_for_console('"name":"SplashScreen"', 120)
        first = time.time() - started
        page.wait_for_console('"name":"MainScreen"', 120)
        menu = time.time() - started
        while page.evaluate("SalonAssets.pending()") > 0 and time.time() - started < 120:
            time.sleep(0.05)
        whole = time.time() - started
        chosen = page.evaluate("SalonAssets.pictureFormat()")
        print(f"web: on localhost, pictures as {chosen.upper()}: first frame {first:.2f} s, the menu"
              f" {menu:.2f} s, every file {whole:.2f} s after opening the page")
        page.close()
        # The figures at a slow network come from tests/web/install_test.py, which runs it.
    finally:
        browser.close()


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
        print(f"  goal {GOAL}x of native: {verdict} in {engine} ({len(held)} of {len(ratios)}"
              f" screens; worst {worst[0]:.2f}x on {worst[1]})")


def main():
    site, bin_dir = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    print_download(site)
    serve_dir = tempfile.mkdtemp(prefix="salon-bench-site-")
    for name in os.listdir(site):
        os.symlink(os.path.join(site, name), os.path.join(serve_dir, name))
    with open(TOUR) as f, open(os.path.join(serve_dir, "tour.txt"), "w") as out:
        out.write(f.read())
    for hide_webp in (False, True):
        print_start_times(serve_dir, hide_webp)

    work = tempfile.mkdtemp(prefix="salon-bench-")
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
