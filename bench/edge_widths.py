#!/usr/bin/env python3
"""How sharp the pictures come out: the width in screen pixels over which an edge rises from
10 % to 90 % of its step, for the girl's chin outline, an eye and a sign's lettering, at a
phone's and a tablet's size, with each picture set. Figures, not checks.

    edge_widths.py RUNNER ASSETS [--keep DIR] [--crops FILE]

--crops writes the tablet's three regions with each set side by side, twice enlarged, to look at.

Each region's figure is the median over every clean edge its scan lines cross (a monotonic
run of at least a third of full brightness); a smaller width is a sharper picture.
"""
import os
import statistics
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

import cairo

SCRIPT = ('at 1.6 tap 595 450\nat 5.0 screenshot selection.png\nat 5.1 tap 682 565\n'
          'at 7.5 screenshot makeup.png\nat 7.6 quit\n')
# picture, scan direction, pixel box (x0, y0, x1, y1) of each size's own layout
REGIONS = {
    'chin outline': ('makeup.png', 'down', {'1080x1920': (448, 1207, 607, 1266),
                                            '2048x2732': (860, 1850, 1162, 1925)}),
    'eye': ('makeup.png', 'across', {'1080x1920': (323, 818, 468, 910),
                                     '2048x2732': (624, 1086, 882, 1269)}),
    'sign lettering': ('selection.png', 'across', {'1080x1920': (336, 930, 613, 989),
                                                   '2048x2732': (635, 1312, 1161, 1430)}),
}
SIZES = ('1080x1920', '2048x2732')
SETS = ('1', '2')


def shoot(runner, assets, size, scale, work):
    folder = os.path.join(work, '%s@%s' % (size, scale))
    os.makedirs(folder)
    with open(os.path.join(folder, 'script.txt'), 'w') as f:
        f.write(SCRIPT)
    subprocess.run([runner, '--assets', assets, '--asset-scale', scale, '--seed', '1', '--window',
                    size, '--script', 'script.txt', '--script-shape', '1080x1920', '--writable',
                    folder], cwd=folder, check=True, capture_output=True)
    return folder


def luminance(path):
    s = cairo.ImageSurface.create_from_png(path)
    w, h, stride, data = s.get_width(), s.get_height(), s.get_stride(), s.get_data()
    def at(x, y):
        i = y * stride + 4 * x  # BGRA in memory on this machine's byte order
        return 0.0722 * data[i] + 0.7152 * data[i + 1] + 0.2126 * data[i + 2]
    return at


def rise_widths(profile, least=85.0):
    """10-90 % widths of the monotonic runs in a row of brightness."""
    widths, i, n = [], 0, len(profile)
    while i < n - 1:
        j, sign = i, 0
        while j < n - 1:
            d = profile[j + 1] - profile[j]
            s = (d > 0.5) - (d < -0.5)
            if s == 0 and sign != 0:
                break
            if sign == 0:
                sign = s
            elif s != sign:
                break
            j += 1
        lo, hi = profile[i], profile[j]
        if sign != 0 and abs(hi - lo) >= least:
            def cross(level):
                for k in range(i, j):
                    a, b = profile[k], profile[k + 1]
                    if (a - level) * (b - level) <= 0 and a != b:
                        return k + (level - a) / (b - a)
                return float(j)
            widths.append(abs(cross(lo + 0.9 * (hi - lo)) - cross(lo + 0.1 * (hi - lo))))
        i = max(j, i + 1)
    return widths


def measure(folder, size):
    out = {}
    for name, (picture, direction, boxes) in REGIONS.items():
        at = luminance(os.path.join(folder, picture))
        x0, y0, x1, y1 = boxes[size]
        lines = ([[at(x, y) for x in range(x0, x1)] for y in range(y0, y1)] if direction == 'across'
                 else [[at(x, y) for y in range(y0, y1)] for x in range(x0, x1)])
        widths = [w for line in lines for w in rise_widths(line)]
        out[name] = (statistics.median(widths), len(widths)) if widths else (float('nan'), 0)
    return out


def crops(folders, path, size='2048x2732', zoom=2, margin=40, pad=12):
    """Each region (with a margin) at `size`, the first set's left of the larger's."""
    cells = []
    for name, (picture, _, boxes) in REGIONS.items():
        x0, y0, x1, y1 = boxes[size]
        x0, y0, x1, y1 = x0 - margin, y0 - margin, x1 + margin, y1 + margin
        cells.append([(name, scale, cairo.ImageSurface.create_from_png(
            os.path.join(folders[(size, scale)], picture)), (x0, y0, x1 - x0, y1 - y0))
            for scale in SETS])
    width = max(sum(box[2] * zoom + pad for _, _, _, box in row) for row in cells) + pad
    height = sum(row[0][3][3] * zoom + pad + 24 for row in cells) + pad
    sheet = cairo.ImageSurface(cairo.FORMAT_RGB24, width, height)
    c = cairo.Context(sheet)
    c.set_source_rgb(1, 1, 1)
    c.paint()
    y = pad
    for row in cells:
        x = pad
        for name, scale, surface, (bx, by, bw, bh) in row:
            c.set_source_rgb(0.2, 0.2, 0.2)
            c.set_font_size(16)
            c.move_to(x, y + 16)
            c.show_text('%s, %s, %s' % (name, size, 'design pixels' if scale == '1'
                                         else 'twice the pixels'))
            c.save()
            c.translate(x, y + 24)
            c.scale(zoom, zoom)
            c.set_source_surface(surface, -bx, -by)
            c.get_source().set_filter(cairo.FILTER_NEAREST)
            c.rectangle(0, 0, bw, bh)
            c.fill()
            c.restore()
            x += bw * zoom + pad
        y += row[0][3][3] * zoom + pad + 24
    sheet.write_to_png(path)


def main():
    runner, assets = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    keep = sys.argv[sys.argv.index('--keep') + 1] if '--keep' in sys.argv else None
    crop_file = sys.argv[sys.argv.index('--crops') + 1] if '--crops' in sys.argv else None
    work = keep or tempfile.mkdtemp(prefix='edge-widths-')
    os.makedirs(work, exist_ok=True)
    runs = [(size, scale) for size in SIZES for scale in SETS]
    with ThreadPoolExecutor(max(1, min(4, (os.cpu_count() or 2) // 2))) as pool:
        folders = list(pool.map(lambda r: shoot(runner, assets, r[0], r[1], work), runs))
    figures = {run: measure(folder, run[0]) for run, folder in zip(runs, folders)}
    if crop_file:
        crops(dict(zip(runs, folders)), crop_file)
    print('edge widths, 10-90 % rise in screen pixels (median over the edges found; smaller is '
          'sharper)')
    print('  %-16s %-10s %14s %14s %7s' % ('edge', 'window', 'design pixels', 'twice them',
                                           'ratio'))
    for name in REGIONS:
        for size in SIZES:
            (one, n1), (two, n2) = figures[(size, '1')][name], figures[(size, '2')][name]
            print('  %-16s %-10s %8.2f (%3d) %8.2f (%3d) %7.2f' % (name, size, one, n1, two, n2,
                                                                   two / one if one else 0))
    if crop_file:
        print('  crops of the tablet in %s' % crop_file)
    if keep:
        print('  screenshots kept in %s' % work)
    else:
        subprocess.run(['rm', '-rf', work])
    return 0


if __name__ == '__main__':
    sys.exit(main())
