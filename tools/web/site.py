#!/usr/bin/env python3
"""Makes the web site whole around the compiled game: the page, the asset pack and its list, the icons,
the web app manifest, the service worker with the build's file list, and every text file
compressed beside itself (.gz and .br) as web servers serve them.

  site.py [--page DIR] [--webp-cache DIR] ASSET_DIR ICON_DIR SITE_DIR

--page takes the page's own files (index.html, boot.js, style.css) from DIR instead of
hosts/web/site (the update test makes a second build that way); --webp-cache keeps the WebP
twins in DIR instead of SITE_DIR.webp-cache (the tests' builds share the build's).

Pictures packed into atlas pages (of either picture set) are left out: the game draws them
from their pages, and a phone should not download every picture twice. The build's stamp files
are left out too. The list names each file's picture set (1x, 2x or shared): the page fetches
only the set it draws (sets.js), and the service worker keeps only that.
Every PNG the page fetches, in any folder, gets a lossless WebP twin beside it (Debian's
cwebp, all cores at once; kept in SITE_DIR.webp-cache and made again only for a newer PNG):
the page takes those where the browser decodes them.
The build's id is a digest of everything in the site, so a changed file is a new build.
"""
import concurrent.futures
import fnmatch
import gzip
import hashlib
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))
PAGE = os.path.join(HERE, "..", "..", "hosts", "web", "site")
ICONS = ("icon-192.png", "icon-512.png", "icon-maskable-512.png")
COMPRESSED = (".wasm", ".js", ".html", ".css", ".txt", ".webmanifest", ".plist", ".json")
BUILD_MARK = "__SALON_BUILD__"
SIZES = "sizes.txt"
# The order the page downloads in, by screen: "start" is what the game needs before its first
# frame (the indexes, the particle files and the splash); then each screen's files in the order
# a child meets them. The game asks for what a screen needs first anyway; this is the order of
# the rest, fetched while the child plays. First match wins. The menu's later flower frames and
# the pages the activities share come after the menu's own files: the menu waits for neither.
SCREENS = (
    ("start", ("*.txt", "*.plist", "Potrait.png")),
    ("menu", ("atlas-menu-[0-9]*", "atlas-menu-girl*", "fx_*.png", "title.mp3", "tap.mp3",
              "object_tap_sparkle.mp3")),
    ("menu-later", ("atlas-menu-later-*",)),
    ("ui", ("atlas-ui-*",)),
    ("selection", ("atlas-selection-*", "Level_*")),
    ("praise", ("amazing.mp3", "bravo.mp3", "cool.mp3", "excellent.mp3", "fantastic.mp3",
                "perfect.mp3", "thankyou.mp3", "verygood.mp3")),
    ("spa", ("atlas-spa-*", "Spa*", "spa*", "[0-9]*.mp3", "p[0-9]*.mp3", "soap_mask.mp3",
             "applying_mask.mp3", "cucumber.mp3", "plucker.mp3", "test4.mp3")),
    ("makeup", ("atlas-makeup-*", "Mackup*", "mackup*", "Brush_*.png", "makeup.mp3")),
    ("dressup", ("atlas-dressup-*", "Dressup*", "DressUp*", "dressup*")),
    ("album", ("atlas-album-*", "Album_*", "Question_*")),
    ("corner", ("Corner*",)),
    ("rest", ("*",)),
)


LARGER = "2x/"  # the set at twice the pixels, in its own folder
# With the larger set the page still fetches these screens' first-set files, first: the game
# draws them at once and swaps in the larger ones as they come (sets.js has the same rule).
EARLY_SCREENS = ("start", "menu", "menu-later")


def fetched_with(scale, file_set, screen):
    """Whether the page drawing picture set `scale` (1 or 2) fetches a file of that set and
    screen."""
    return (file_set == "shared" or file_set == f"{scale}x"
            or (scale == 2 and file_set == "1x" and screen in EARLY_SCREENS))


def for_language(path, tag):
    """Whether the page of language `tag` fetches a listed file unasked (sets.js forLanguage):
    every file but other languages' lettering and the licences' pages."""
    parts = path.split("/")
    if parts[0] == LARGER.rstrip("/"):
        parts = parts[1:]
    if len(parts) < 3 or parts[0] != "lang":
        return True
    return not parts[2].startswith("Corner_Licence_") if parts[1] == "names" else parts[1] == tag


GIRLS = (1, 2, 3)
DEFAULT_GIRL = 2
OWN_PICTURE = re.compile(r"(?:^|/)(?:atlas-[^/]*-girl([1-9])-\d+|[^/]*~girl([1-9]))\.(?:png|webp)$")


def for_girl(path, girl):
    """Whether the page of girl `girl` fetches a listed file unasked (sets.js forGirl): every
    file but the other girls' own pictures."""
    m = OWN_PICTURE.search(path)
    return not m or int(m.group(1) or m.group(2)) == girl


def atlas_frames(assets, folder=""):
    """page -> the pictures packed on it, paths from the asset folder, from FOLDER's index."""
    pages = {}
    index = os.path.join(assets, folder, "atlases.txt")
    if not os.path.isfile(index):
        return pages
    with open(index, encoding="utf-8") as f:
        for line in f:
            fields = line.rstrip("\n").split("\t")
            if line.strip() and not line.startswith("#") and len(fields) > 1:
                pages.setdefault(folder + fields[1], set()).add(folder + fields[0])
    return pages


def larger_set(assets):
    """The pictures the set at twice the pixels has: those its sizes.txt lists."""
    names = set()
    sizes = os.path.join(assets, LARGER, SIZES)
    if os.path.isfile(sizes):
        with open(sizes, encoding="utf-8") as f:
            names = {line.split("\t", 1)[0] for line in f if "\t" in line and not line.startswith("#")}
    return names


class PictureSets:
    """Which set each file belongs to: "1x" where the set at twice the pixels replaces it (a
    picture it has, an atlas page of only such pictures), "2x" for everything of that set,
    "shared" for the rest (sounds, particle files, the root's indexes, pictures the larger set
    has not, the pages they are packed on)."""

    def __init__(self, assets):
        self.pages = {**atlas_frames(assets), **atlas_frames(assets, LARGER)}
        self.packed = set().union(*self.pages.values()) if self.pages else set()
        self.larger = larger_set(assets)

    def of(self, path):
        if path.startswith(LARGER):
            return "2x"
        if path in self.larger or (path in self.pages and self.pages[path] <= self.larger):
            return "1x"
        return "shared"


def copy_assets(assets, out, packed):
    if os.path.isdir(out):
        shutil.rmtree(out)
    listed = []
    for folder, dirs, files in os.walk(assets):
        dirs[:] = sorted(d for d in dirs if d != "stamps" and not d.startswith("."))
        for name in sorted(files):
            source = os.path.join(folder, name)
            path = os.path.relpath(source, assets).replace(os.sep, "/")
            if path in packed:
                continue
            target = os.path.join(out, path)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            shutil.copyfile(source, target)
            listed.append((os.path.getsize(source), path))
    return listed, len(packed)


def webp_twins(assets, site_assets, listed, cache):
    """Each listed PNG's lossless WebP beside it: path -> its size. Transparent pixels' colours
    may change (no -exact): the game premultiplies them away, so its pixels stay the same."""
    cwebp = shutil.which("cwebp")
    if not cwebp:
        print("site: no cwebp (Debian's webp): the pictures go as PNG only")
        return {}
    pictures = [path for _, path in listed if path.endswith(".png")]

    def effort(path):
        # The grown-ups' corner is lettering on flat ground: the exhaustive search (-z 9) wins
        # it 0.2 % for nine times the time, and the corner was nearly half the whole encode.
        return "8" if os.path.basename(path).startswith("Corner") else "9"

    def make(path):
        source = os.path.join(assets, path)
        kept = os.path.join(cache, path[:-4] + ".webp")
        if not os.path.isfile(kept) or os.path.getmtime(kept) < os.path.getmtime(source):
            os.makedirs(os.path.dirname(kept), exist_ok=True)
            subprocess.run([cwebp, "-quiet", "-lossless", "-z", effort(path), source, "-o",
                            kept + ".part"], check=True)
            os.replace(kept + ".part", kept)
        shutil.copyfile(kept, os.path.join(site_assets, path[:-4] + ".webp"))
        return path, os.path.getsize(kept)

    with concurrent.futures.ThreadPoolExecutor(os.cpu_count() or 2) as pool:
        return dict(pool.map(make, pictures))


def screen_of(path):
    # The larger set's outlines come after the first screens' pictures: its pictures draw
    # whole until they are here, and the start and the menu wait for no more than before.
    if path == LARGER + "outlines.txt":
        return next(i for i, (screen, _) in enumerate(SCREENS) if screen == "menu")
    name = os.path.basename(path)
    return next(i for i, (_, patterns) in enumerate(SCREENS)
                if any(fnmatch.fnmatchcase(name, p) for p in patterns))


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def write_sizes(site_assets, listed):
    """Every picture's pixel size: the game lays a screen out before its pictures arrive."""
    with open(os.path.join(site_assets, SIZES), "w", encoding="utf-8") as f:
        f.write("# picture\twidth\theight\n")
        for _, path in listed:
            size = png_size(os.path.join(site_assets, path)) if path.endswith(".png") else None
            if size:
                f.write(f"{path}\t{size[0]}\t{size[1]}\n")
    return os.path.getsize(os.path.join(site_assets, SIZES)), SIZES


def url(path):
    # As the page's encodeURIComponent writes each part, so the cache finds what it fetches.
    return urllib.parse.quote(path, safe="/!~*'()")


def build_id(site, skip):
    digest = hashlib.sha256()
    for folder, dirs, files in os.walk(site):
        dirs.sort()
        for name in sorted(files):
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, site)
            if relative in skip or name.endswith((".gz", ".br")):
                continue
            digest.update(relative.encode() + b"\0")
            with open(path, "rb") as f:
                digest.update(f.read())
    return digest.hexdigest()[:16]


def compress(path, brotli):
    with open(path, "rb") as f:
        data = f.read()
    with open(path + ".gz", "wb") as f:
        f.write(gzip.compress(data, 9, mtime=0))
    if brotli:
        subprocess.run([brotli, "-q", "11", "-f", "-o", path + ".br", path], check=True)


sys.path.insert(0, os.path.join(HERE, "..", "i18n"))


def write_languages(site):
    """Each language's page words (words/TAG.json) and web app manifest, from the PO files."""
    import languages
    import page_words
    import words as W
    with open(os.path.join(HERE, "manifest.webmanifest"), encoding="utf-8") as f:
        manifest = json.load(f)
    os.makedirs(os.path.join(site, "words"), exist_ok=True)
    written = []
    for lang in languages.LANGUAGES + (languages.PSEUDO,):
        say = W.Words(lang.tag)
        if lang.tag != "en":
            name = f"words/{lang.tag}.json"
            with open(os.path.join(site, name), "w", encoding="utf-8") as f:
                json.dump({key: say(en) for key, en in page_words.PAGE}, f, ensure_ascii=False,
                          indent=0, sort_keys=True)
            written.append(name)
        store = dict(page_words.STORE)
        own = dict(manifest, lang=lang.tag, dir="rtl" if lang.rtl else "ltr",
                   name=say(store["name"]), short_name=say(store["name"]),
                   description=say(store["manifestDescription"]))
        name = f"manifest-{lang.tag}.webmanifest"
        with open(os.path.join(site, name), "w", encoding="utf-8") as f:
            json.dump(own, f, ensure_ascii=False, indent=2)
        written.append(name)
    return written


def main():
    args = sys.argv[1:]
    page = PAGE
    webp_cache = None
    while args[:1] in (["--page"], ["--webp-cache"]) and len(args) >= 2:
        if args[0] == "--page":
            page = args[1]
        else:
            webp_cache = args[1]
        args = args[2:]
    if len(args) != 3:
        sys.exit("usage: site.py [--page DIR] [--webp-cache DIR] ASSET_DIR ICON_DIR SITE_DIR")
    assets, icons, site = args
    webp_cache = webp_cache or site.rstrip("/") + ".webp-cache"
    if not os.path.isfile(os.path.join(assets, "atlases.txt")):
        sys.exit(f"site.py: no asset pack in '{assets}' (build the game first)")
    for folder, _, files in os.walk(site):
        for name in files:
            if name.endswith((".gz", ".br")):
                os.remove(os.path.join(folder, name))
    for name in os.listdir(page):
        shutil.copyfile(os.path.join(page, name), os.path.join(site, name))
    sets = PictureSets(assets)
    listed, packed = copy_assets(assets, os.path.join(site, "assets"), sets.packed)
    listed.append(write_sizes(os.path.join(site, "assets"), listed))
    listed.sort(key=lambda entry: (screen_of(entry[1]), entry[1]))
    twins = webp_twins(assets, os.path.join(site, "assets"), listed, webp_cache)
    os.makedirs(os.path.join(site, "icons"), exist_ok=True)
    for name in ICONS:
        source = os.path.join(icons, name)
        if not os.path.isfile(source):
            sys.exit(f"site.py: no icon '{source}' (the asset build makes them)")
        shutil.copyfile(source, os.path.join(site, "icons", name))
    shutil.copyfile(os.path.join(HERE, "manifest.webmanifest"), os.path.join(site, "manifest.webmanifest"))
    language_files = write_languages(site)

    # The id covers the page as built (boot.js still unstamped) and every file it fetches.
    build = build_id(site, {"sw.js", os.path.join("assets", "files.txt")})
    with open(os.path.join(site, "assets", "files.txt"), "w", encoding="utf-8") as f:
        f.write(f"# build {build}\n")
        f.write("# size\tscreen\tpath\tset[\twebp]: every file the page may fetch into the game's"
                " asset folder, by screen in the order it fetches them; set: 1x or 2x (only with"
                " that picture set) or shared; webp: the size of a picture's WebP twin\n")
        for size, path in listed:
            twin = f"\t{twins[path]}" if path in twins else ""
            f.write(f"{size}\t{SCREENS[screen_of(path)][0]}\t{path}\t{sets.of(path)}{twin}\n")
    boot = os.path.join(site, "boot.js")
    with open(boot, encoding="utf-8") as f:
        text = f.read()
    with open(boot, "w", encoding="utf-8") as f:
        f.write(text.replace(BUILD_MARK, build))

    files = ["./", *sorted(os.listdir(page)), "salon.js", "salon.wasm", "manifest.webmanifest"]
    files += ["icons/" + n for n in ICONS] + ["assets/files.txt"] + language_files
    # The worker keeps what the page of its picture set fetches: each file with its set and screen.
    assets_of = [["assets/" + url(path), sets.of(path), SCREENS[screen_of(path)][0]]
                 for _, path in listed]
    with open(os.path.join(HERE, "sw.js"), encoding="utf-8") as f:
        worker = f.read()
    twin_urls = ["assets/" + url(path) for path in twins]
    worker = (worker.replace(BUILD_MARK, build).replace("__SALON_FILES__", json.dumps(files, indent=0))
              .replace("__SALON_ASSETS__", json.dumps(assets_of, indent=0))
              .replace("__SALON_TWINS__", json.dumps(twin_urls, indent=0)))
    with open(os.path.join(site, "sw.js"), "w", encoding="utf-8") as f:
        f.write(worker)

    brotli = shutil.which("brotli")
    for folder, _, names in os.walk(site):
        for name in names:
            if name.endswith(COMPRESSED):
                compress(os.path.join(folder, name), brotli)
    total = sum(size for size, _ in listed)
    print(f"site: build {build}, {len(listed)} asset files, {total / 1e6:.1f} MB"
          f" ({packed} packed pictures left out){'' if brotli else ', no brotli: gzip only'}")
    print_download(site, listed, sorted(os.listdir(page)), twins, sets)
    print_language_download(site, listed, twins, sets)


def served_size(path):
    """What a browser downloads for a file: its brotli or gzip twin where there is one."""
    for twin in (path + ".br", path + ".gz", path):
        if os.path.isfile(twin):
            return os.path.getsize(twin)
    return 0


def print_download(site, listed, page_files, twins, sets):
    page = sum(served_size(os.path.join(site, n)) for n in page_files)
    code = sum(served_size(os.path.join(site, n)) for n in ("salon.js", "salon.wasm"))
    scales = (1, 2) if any(sets.of(p) == "2x" for _, p in listed) else (1,)
    for scale in scales:
        for format in ("png", "webp") if twins else ("png",):
            def fetched(path):
                twin = format == "webp" and path in twins
                return os.path.join(site, "assets", path[:-4] + ".webp" if twin else path)
            def screens(girl):
                parts = [("page", page), ("code", code)]
                for i, (screen, _) in enumerate(SCREENS):
                    parts.append((screen, sum(served_size(fetched(p)) for _, p in listed
                                              if screen_of(p) == i
                                              and fetched_with(scale, sets.of(p), screen)
                                              and for_language(p, "en") and for_girl(p, girl))))
                parts.append(("all", sum(b for _, b in parts)))
                return parts
            print(f"site: download as served in English, picture set {scale}x as {format.upper()} (KB): "
                  + ", ".join(f"{n} {b / 1024:.0f}" for n, b in screens(DEFAULT_GIRL)))
            print(f"site: the whole download by girl, picture set {scale}x as {format.upper()} (KB): "
                  + ", ".join(f"girl {g} {screens(g)[-1][1] / 1024:.0f}" for g in GIRLS))


def print_language_download(site, listed, twins, sets):
    """What each language's lettering adds to a visit, as served (WebP where it has a twin)."""
    import languages
    for scale in (1, 2):
        parts = []
        for lang in languages.LANGUAGES:
            own = [p for _, p in listed
                   if p.startswith((f"lang/{lang.tag}/", f"2x/lang/{lang.tag}/"))
                   and fetched_with(scale, sets.of(p), SCREENS[screen_of(p)][0])]
            total = sum(served_size(os.path.join(site, "assets", p[:-4] + ".webp" if p in twins
                                                 else p)) for p in own)
            total += served_size(os.path.join(site, f"words/{lang.tag}.json"))
            parts.append(f"{lang.tag} {total / 1024:.0f}")
        print(f"site: each language's own lettering and words, picture set {scale}x (KB): "
              + ", ".join(parts))


if __name__ == "__main__":
    main()
