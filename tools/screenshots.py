#!/usr/bin/env python3
"""Store screenshots, taken by replaying the game's own input scripts in the headless runner.

    screenshots.py --runner build/bin/salon-headless --assets build/bin/assets --out build/screenshots

    screenshots.py --check-scripts        # only: every script still takes its pictures

Writes, for each size (1080x1920 phone, 1290x2796 tall phone, 2048x2732 tablet), each laid out
for its own shape and drawn with the pictures at twice the design's pixels (--asset-scale 1
for the design's own), OUT/WxH/N-NAME.png: the main menu,
the selection, the spa mid-wash, the green mask, makeup finished and dress-up finished, as RGB
pictures without alpha; OUT/contact-sheet.png with all of them; and OUT/spa.png and
OUT/dressup.png, the two the AppStream metadata shows. Each script runs only up to its last
picture needed. Exits non-zero, naming the run, when a picture is missing or has another size,
or when a script met another look at one size than at another (the scripts choose items by
what they are, so every size shows the same girl).
"""
import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

import cairo

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RUNNER_DIR = os.path.join(ROOT, 'tests', 'runner')
SIZES = ['1080x1920', '1290x2796', '2048x2732']
# The scripts were taken on the 9:16 phone; at the other shapes their points are aimed at what
# they touched there.
SCRIPT_SHAPE = '1080x1920'

# script -> how to get its lines
SCRIPTS = {
    'menus': ('file', os.path.join(ROOT, 'packaging', 'screenshots.txt')),
    'spa-wash': ('spa', 'wash'),
    'spa-full': ('spa', 'full'),
    'makeup': ('file', os.path.join(RUNNER_DIR, 'makeup_replay.txt')),
    'dressup': ('file', os.path.join(RUNNER_DIR, 'dressup_replay.txt')),
}
# the set, in order: file name, script, the picture the script takes, caption
SHOTS = [
    ('1-menu', 'menus', 'menu.png', 'Main menu'),
    ('2-selection', 'menus', 'selection.png', 'Choose an activity'),
    ('3-spa', 'spa-wash', 'spa-soaping.png', 'Spa: soap and shower'),
    ('4-mask', 'spa-full', 'full-2-mask.png', 'Spa: a green face mask'),
    ('5-makeup', 'makeup', 'makeup_finished.png', 'Makeup finished'),
    ('6-dressup', 'dressup', 'dressup_after.png', 'Dress-up finished'),
]
METADATA = {'spa.png': '3-spa', 'dressup.png': '6-dressup'}
SHOT_LINE = re.compile(r'\s*at\s+(\S+)\s+screenshot\s+(\S+)')


def script_lines(name):
    kind, arg = SCRIPTS[name]
    if kind == 'spa':
        out = subprocess.run([sys.executable, os.path.join(RUNNER_DIR, 'spa_replay.py'), arg],
                             check=True, stdout=subprocess.PIPE, text=True).stdout
        return out.splitlines()
    with open(arg) as f:
        return f.read().splitlines()


def trimmed(lines, wanted):
    """The script up to the last wanted picture, then the back key, whose next screen's scene
    event carries the look the pictures show, then quit."""
    last, t_end = None, 0.0
    for i, line in enumerate(lines):
        m = SHOT_LINE.match(line)
        if m and m.group(2) in wanted:
            last, t_end = i, float(m.group(1))
    if last is None:
        raise SystemExit('screenshots: the script takes none of %s' % ', '.join(sorted(wanted)))
    return lines[:last + 1] + ['at %.4f back' % (t_end + 0.05), 'at %.4f quit' % (t_end + 0.2)]


def scenes(trace):
    """The screens a run went through, each with the look it met there."""
    out = []
    with open(trace) as f:
        for line in f:
            event = json.loads(line)
            if event.get('event') == 'scene':
                out.append((event.get('name'), json.dumps(event.get('look'), sort_keys=True)))
    return out


def same_looks(work, sizes, names):
    """Every size went through the same screens with the same looks: one girl across the set."""
    errors = []
    for name in names:
        first = scenes(os.path.join(work, sizes[0], name, 'trace.jsonl'))
        for size in sizes[1:]:
            other = scenes(os.path.join(work, size, name, 'trace.jsonl'))
            if other != first:
                diff = next((i for i, (a, b) in enumerate(zip(first, other)) if a != b),
                            min(len(first), len(other)))
                errors.append('%s at %s leaves %s at scene %d: %s, not %s as at %s' % (
                    name, size, 'another look' if diff < min(len(first), len(other))
                    else 'other screens', diff + 1,
                    other[diff] if diff < len(other) else 'none',
                    first[diff] if diff < len(first) else 'none', sizes[0]))
    return errors


def run(runner, assets, size, name, wanted, work, scale):
    lines = trimmed(script_lines(name), wanted)
    folder = os.path.join(work, size, name)
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, 'script.txt')
    with open(path, 'w') as f:
        f.write('\n'.join(lines) + '\n')
    res = subprocess.run([runner, '--assets', assets, '--asset-scale', scale, '--seed', '1',
                          '--window', size, '--script', path,
                          '--trace', os.path.join(folder, 'trace.jsonl'),
                          '--script-shape', SCRIPT_SHAPE, '--writable', folder], cwd=folder,
                         stdout=subprocess.DEVNULL,
                         stderr=subprocess.PIPE, text=True)
    if res.returncode != 0:
        return '%s at %s: the runner exited with %d (%s)' % (name, size, res.returncode, res.stderr[-300:])
    return None


def flatten(src, dst, size):
    """The picture as RGB without alpha (what the stores take), checked for its size."""
    im = cairo.ImageSurface.create_from_png(src)
    w, h = (int(v) for v in size.split('x'))
    if (im.get_width(), im.get_height()) != (w, h):
        raise SystemExit('screenshots: %s is %dx%d, not %s' % (src, im.get_width(), im.get_height(), size))
    out = cairo.ImageSurface(cairo.FORMAT_RGB24, w, h)
    c = cairo.Context(out)
    c.set_source_rgb(0, 0, 0)
    c.paint()
    c.set_source_surface(im, 0, 0)
    c.paint()
    out.write_to_png(dst)
    return out


def contact_sheet(pictures, path, sizes, row_h=480):
    """All pictures, a row per size, with their captions."""
    pad, caption = 16, 30
    rows = []
    for size in sizes:
        row = [(cap, im) for s, cap, im in pictures if s == size]
        rows.append((size, row))
    widths = [sum(int(im.get_width() * row_h / im.get_height()) + pad for _, im in row) + pad for _, row in rows]
    sheet = cairo.ImageSurface(cairo.FORMAT_RGB24, max(widths), len(rows) * (row_h + caption + 40) + pad)
    c = cairo.Context(sheet)
    c.set_source_rgb(0.97, 0.95, 0.97)
    c.paint()
    c.select_font_face('DejaVu Sans', cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    y = pad
    for size, row in rows:
        c.set_source_rgb(0.3, 0.2, 0.3)
        c.set_font_size(18)
        c.move_to(pad, y + 18)
        c.show_text(size)
        y += 28
        x = pad
        for cap, im in row:
            k = row_h / im.get_height()
            c.save()
            c.translate(x, y)
            c.scale(k, k)
            c.set_source_surface(im, 0, 0)
            c.get_source().set_filter(cairo.FILTER_GOOD)
            c.paint()
            c.restore()
            c.set_source_rgb(0.2, 0.15, 0.2)
            c.set_font_size(13)
            c.move_to(x, y + row_h + 18)
            c.show_text(cap)
            x += int(im.get_width() * k) + pad
        y += row_h + caption + 12
    sheet.write_to_png(path)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('--runner', help='the headless runner (build/bin/salon-headless)')
    ap.add_argument('--assets', help='the asset pack')
    ap.add_argument('--out', help='where the set goes')
    ap.add_argument('--jobs', type=int, default=2, help='runs at once')
    ap.add_argument('--asset-scale', choices=('1', '2'), default='2',
                    help='the picture set (default: the sharp one, twice the pixels)')
    ap.add_argument('--sizes', default=','.join(SIZES), help='the window sizes, WxH,WxH,...')
    ap.add_argument('--only', help='only these pictures of the set (1-menu,3-spa,...)')
    ap.add_argument('--check-scripts', action='store_true',
                    help='only check that every script still takes the pictures the set needs')
    a = ap.parse_args(argv)
    sizes = a.sizes.split(',')
    if not all(re.fullmatch(r'\d+x\d+', s) for s in sizes):
        ap.error('--sizes wants WxH,WxH,... (got %s)' % a.sizes)
    shots = [s for s in SHOTS if not a.only or s[0] in a.only.split(',')]
    if not shots:
        ap.error('--only names none of %s' % ', '.join(s[0] for s in SHOTS))
    wanted = {}
    for _, script, picture, _ in shots:
        wanted.setdefault(script, set()).add(picture)
    if a.check_scripts:
        for name, pictures in sorted(wanted.items()):
            taken = {m.group(2) for m in map(SHOT_LINE.match, script_lines(name)) if m}
            missing = sorted(pictures - taken)
            if missing:
                raise SystemExit('screenshots: the %s script takes no %s' % (name, ', '.join(missing)))
        print('screenshots: the %d scripts take all %d pictures' % (len(wanted), len(SHOTS)))
        return 0
    for what, path in (('runner', a.runner), ('asset folder', a.assets), ('output folder', a.out)):
        if not path:
            ap.error('--%s is needed' % what.split()[0].replace('asset', 'assets').replace('output', 'out'))
        if what != 'output folder' and not os.path.exists(path):
            ap.error('no %s at %s' % (what, path))
    a.runner, a.assets = os.path.abspath(a.runner), os.path.abspath(a.assets)

    work = tempfile.mkdtemp(prefix='salon-shots-')
    try:
        runs = [(size, name) for size in sizes for name in wanted]
        # the longest runs first (the tablet and the spa), so the workers finish together
        runs.sort(key=lambda r: (r[0] != sizes[-1], not r[1].startswith('spa')))
        with ThreadPoolExecutor(max(1, a.jobs)) as ex:
            errors = [e for e in ex.map(lambda r: run(a.runner, a.assets, r[0], r[1], wanted[r[1]],
                                                      work, a.asset_scale), runs) if e]
        if errors:
            raise SystemExit('screenshots: ' + '; '.join(errors))
        errors = same_looks(work, sizes, sorted(wanted))
        if errors:
            raise SystemExit('screenshots: ' + '; '.join(errors))
        os.makedirs(a.out, exist_ok=True)
        pictures = []
        for size in sizes:
            folder = os.path.join(a.out, size)
            os.makedirs(folder, exist_ok=True)
            for name, script, picture, cap in shots:
                src = os.path.join(work, size, script, picture)
                if not os.path.isfile(src):
                    raise SystemExit('screenshots: %s at %s took no %s' % (script, size, picture))
                dst = os.path.join(folder, name + '.png')
                pictures.append((size, cap, flatten(src, dst, size)))
        for meta, name in METADATA.items():
            if os.path.exists(os.path.join(a.out, sizes[0], name + '.png')):
                shutil.copyfile(os.path.join(a.out, sizes[0], name + '.png'),
                                os.path.join(a.out, meta))
        contact_sheet(pictures, os.path.join(a.out, 'contact-sheet.png'), sizes)
        print('screenshots: %d pictures at %s (pictures at %sx), the contact sheet and the '
              'metadata\'s pictures in %s' % (len(pictures), ' and '.join(sizes), a.asset_scale,
                                               a.out))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == '__main__':
    sys.exit(main())
