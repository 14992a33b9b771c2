#!/usr/bin/env python3
"""Figures of the browser build (not pass/fail): the download, the time to the first frame
and to the menu on localhost, and each screen's frames in the page against the headless
runner on the same machine, in one run.

  web_bench.py SITE_DIR NATIVE_BIN_DIR

The page draws with chromium's SwiftShader (software WebGL), the headless runner with Mesa's
llvmpipe (software OpenGL ES): both on the processor, so the ratio is the cost of the page.
"""
import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from browser import Browser  # noqa: E402

TOUR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "runner", "tour.txt")


def served_size(path, suffix):
    """What the server sends for `path` with that encoding (the file itself without a copy)."""
    return os.path.getsize(path + suffix) if os.path.exists(path + suffix) else os.path.getsize(path)


def size_line(name, paths):
    raw = sum(os.path.getsize(p) for p in paths)
    gz = sum(served_size(p, ".gz") for p in paths)
    br = sum(served_size(p, ".br") for p in paths)
    return (f"  {name:<22} {raw / 1024:8.0f} KB  gzip {gz / 1024:8.0f} KB  brotli {br / 1024:8.0f} KB"
            f"  ({len(paths)} files)")


def frame_lines(text):
    stats = {}
    for m in re.finditer(r"frames: (\S+)\s+(\d+) frames, median\s+([\d.]+) ms, worst\s+([\d.]+) ms", text):
        stats[m.group(1)] = (int(m.group(2)), float(m.group(3)), float(m.group(4)))
    return stats


def main():
    site, bin_dir = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    print("web: download, as it is and as the server sends it compressed")
    page_files = [os.path.join(site, f) for f in ("index.html", "assets.js", "boot.js", "style.css",
                                                  "sw.js", "manifest.webmanifest")]
    page_files += [os.path.join(site, "icons", f) for f in os.listdir(os.path.join(site, "icons"))]
    assets = [os.path.join(d, f) for d, _, fs in os.walk(os.path.join(site, "assets")) for f in fs
              if not f.endswith((".gz", ".br"))]
    by_kind = {}
    for path in assets:
        by_kind.setdefault(os.path.splitext(path)[1] or "other", []).append(path)
    print(size_line("page and icons", page_files))
    print(size_line("code (salon.js)", [os.path.join(site, "salon.js")]))
    print(size_line("code (salon.wasm)", [os.path.join(site, "salon.wasm")]))
    print(size_line("assets", assets))
    for kind, paths in sorted(by_kind.items()):
        print(size_line("  assets " + kind, paths))
    # By screen, in the order the page fetches them: "start" comes before the first frame.
    by_screen = {}
    with open(os.path.join(site, "assets", "files.txt"), encoding="utf-8") as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                _, screen, path = line.rstrip("\n").split("\t", 2)
                by_screen.setdefault(screen, []).append(os.path.join(site, "assets", path))
    for screen, paths in by_screen.items():
        print(size_line("  screen " + screen, paths))

    with open(TOUR) as f:
        tour = f.read()
    serve_dir = tempfile.mkdtemp(prefix="salon-bench-site-")
    for name in os.listdir(site):
        os.symlink(os.path.join(site, name), os.path.join(serve_dir, name))
    with open(os.path.join(serve_dir, "tour.txt"), "w") as f:
        f.write(tour)
    browser = Browser(serve_dir)
    try:
        page = browser.new_page()
        started = time.time()
        page.open_as_phone(browser.origin + "/index.html?trace=1&seed=1", 540, 960)
        page.wait_for_console('"name":"SplashScreen"', 120)
        first = time.time() - started
        page.wait_for_console('"name":"MainScreen"', 120)
        menu = time.time() - started
        while page.evaluate("SalonAssets.pending()") > 0 and time.time() - started < 120:
            time.sleep(0.05)
        whole = time.time() - started
        print(f"web: on localhost, first frame {first:.2f} s, the menu {menu:.2f} s, every file"
              f" {whole:.2f} s after opening the page")
        page.close()
        # The figures at a slow network come from tests/web/install_test.py, which runs it.

        page = browser.new_page()
        page.open(browser.origin + "/index.html?script=tour.txt&seed=1&frames=1&window=540x960")
        page.wait_for_console("salon: replay", 600)
        web = frame_lines("\n".join(t for _, t in page.console_lines()))
        memory = page.evaluate("Module.HEAPU8.length")
        print(f"web: WebAssembly memory at the end of the tour: {memory / 2**20:.0f} MB")
        page.close()
    finally:
        browser.close()
    work = tempfile.mkdtemp(prefix="salon-bench-")
    native_out = subprocess.run([os.path.join(bin_dir, "salon-headless"), "--seed", "1", "--assets",
                                 os.path.join(bin_dir, "assets"), "--script", TOUR, "--writable", work,
                                 "--frame-stats"], capture_output=True, text=True).stdout
    native = frame_lines(native_out)
    print("web: frames per screen over the tour at 540x960, the page (SwiftShader WebGL 2) against the")
    print("     headless runner (llvmpipe GLES 2), median and worst in ms")
    for screen in sorted(set(web) | set(native)):
        w, n = web.get(screen), native.get(screen)
        if not w or not n:
            continue
        ratio = w[1] / n[1] if n[1] > 0 else float("inf")
        print(f"  {screen:<14} page {w[1]:6.2f} / {w[2]:7.2f}   headless {n[1]:6.2f} / {n[2]:7.2f}"
              f"   page/headless median {ratio:4.2f}x")


if __name__ == "__main__":
    main()
