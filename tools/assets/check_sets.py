"""Checks of the pack's finer picture set and of each set's atlas and outline indexes.

Quick by design: sizes come from PNG headers, and each finer picture is held to its
design-size one by how much it covers, so a drawing that missed the finer pixels (drawn in
one corner, clipped, blank) shows without comparing pixels.
"""
import os

import cairo

import sets

MAX_FINE_PAGE = 2048
# How far the share of a picture that its ink covers may move between the sets: finer pixels
# smooth its edges, they do not move them.
COVER_SLACK = 0.06


def _rows(check, path):
    """The index's rows of fields; none, and a failure, when it is missing."""
    if not check('%s exists' % os.path.relpath(path, os.path.dirname(os.path.dirname(path))),
                 os.path.isfile(path)):
        return []
    with open(path) as f:
        return [line.rstrip('\n').split('\t') for line in f if line.strip() and line[0] != '#']


def _cover(surface):
    """The share of the picture its ink covers (mean alpha, 0 to 1)."""
    surface.flush()
    alpha = bytes(surface.get_data())[3::4]  # ARGB32 rows are whole words: no padding
    return sum(alpha) / (255.0 * max(1, len(alpha)))


def _overlap(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def check_atlas(check, folder, label, sizes, max_page=None):
    """The index's frames lie inside their pages, ringed, apart, at their pictures' sizes;
    returns the packed names."""
    rows = _rows(check, os.path.join(folder, 'atlases.txt'))
    pages, frames = {}, {}
    for row in rows:
        if not check('%s atlas line of %s has 8 fields' % (label, row[0]), len(row) == 8):
            continue
        name, page = row[0], row[1]
        pw, ph, x, y, w, h = (int(v) for v in row[2:])
        pages.setdefault(page, (pw, ph))
        frames.setdefault(page, []).append((name, x, y, w, h))
        if name in sizes:
            check('%s frame %s is its picture\'s size' % (label, name), sizes[name] == (w, h),
                  '%dx%d, the picture %dx%d' % ((w, h) + sizes[name]))
        elif '#' not in name:  # pictures inside particle files have no file of their own
            check('%s frame %s has its picture' % (label, name), False)
    for page, (pw, ph) in sorted(pages.items()):
        path = os.path.join(folder, page)
        actual = sets.png_size(path) if os.path.isfile(path) else None
        check('%s page %s is as the index says' % (label, page), actual == (pw, ph),
              '%s, the index %dx%d' % (actual, pw, ph))
        if max_page:
            check('%s page %s within %d' % (label, page, max_page),
                  max(pw, ph) <= max_page, '%dx%d' % (pw, ph))
        # Each frame with its ring of one pixel, which the page's edge stands for where it
        # touches it (the texture is clamped there).
        rings = []
        for name, x, y, w, h in frames[page]:
            inside = x >= 0 and y >= 0 and x + w <= pw and y + h <= ph
            ringed = ((x >= 1 or x == 0) and (y >= 1 or y == 0)
                      and (x + w + 1 <= pw or x + w == pw) and (y + h + 1 <= ph or y + h == ph))
            check('%s frame %s inside its page, ringed' % (label, name), inside and ringed,
                  '%d,%d %dx%d on %dx%d' % (x, y, w, h, pw, ph))
            rings.append((name, (x - 1, y - 1, x + w + 1, y + h + 1)))
        clashes = [(a[0], b[0]) for i, a in enumerate(rings) for b in rings[i + 1:]
                   if _overlap(a[1], b[1])]
        check('%s frames of %s apart' % (label, page), not clashes, str(clashes[:3]))
    return {name for fs in frames.values() for name, *_ in fs}


def check_outlines(check, folder, label, sizes):
    for row in _rows(check, os.path.join(folder, 'outlines.txt')):
        name = row[0]
        ok = len(row) == 4 and name in sizes and sizes[name] == (int(row[1]), int(row[2]))
        if not check('%s outline of %s is of its picture' % (label, name), ok, '\t'.join(row[:3])):
            continue
        w, h = sizes[name]
        corners = [tuple(float(v) for v in p.split(',')) for p in row[3].split()]
        check('%s outline of %s has 3 to 8 corners inside it' % (label, name),
              3 <= len(corners) <= 8 and all(0 <= x <= w and 0 <= y <= h for x, y in corners))


def check_fine_set(check, assets, pngs):
    """`pngs`: design-size pictures already decoded, by name."""
    scale, folder = sets.FINE_SCALE, sets.folder(assets, sets.FINE_SCALE)
    label = '%dx' % scale
    one_sizes = {n: sets.png_size(os.path.join(assets, n)) for n in sets.pictures(assets)}
    packed_one = check_atlas(check, assets, '1x', one_sizes)
    check_outlines(check, assets, '1x', one_sizes)
    if not check('%s set folder exists' % label, os.path.isdir(folder)):
        return
    fine = sets.pictures(folder)
    want = sorted(n for n in one_sizes if not sets.design_only(n))
    missing = sorted(set(want) - set(fine))
    check('%s set holds every picture' % label, not missing, ', '.join(missing[:5]))
    stray = sorted(set(fine) - set(want))
    check('%s set holds only pictures of the pack drawn at both sizes' % label, not stray,
          ', '.join(stray[:5]))
    sizes = {}
    for name in sorted(set(fine) & set(want)):
        try:
            one = pngs[name].surface if name in pngs else \
                cairo.ImageSurface.create_from_png(os.path.join(assets, name))
            surface = cairo.ImageSurface.create_from_png(os.path.join(folder, name))
        except Exception as e:  # a broken file must not stop the other checks
            check('%s decodes %s' % (label, name), False, str(e))
            continue
        sizes[name] = (surface.get_width(), surface.get_height())
        w, h = one_sizes[name]
        check('%s %s is twice its size' % (label, name), sizes[name] == (scale * w, scale * h),
              '%dx%d, at 1x %dx%d' % (sizes[name] + (w, h)))
        a, b = _cover(one), _cover(surface)
        check('%s %s covers what it does at 1x' % (label, name),
              abs(a - b) <= COVER_SLACK * max(a, 0.1), '%.3f, at 1x %.3f' % (b, a))
    listed = {r[0]: (int(r[1]), int(r[2])) for r in _rows(check, os.path.join(folder, sets.SIZES))
              if len(r) == 3}
    # The lettering's pictures are listed too (check_lettering.py checks those).
    files = {n: v for n, v in listed.items() if '#' not in n and not n.startswith('lang/')}
    check('%s %s lists every picture of the set at its size' % (label, sets.SIZES), files == sizes,
          str(sorted(set(files.items()) ^ set(sizes.items()))[:3]))
    # Pictures inside particle files are listed by their frame (they have no file of their own).
    inner = {n: v for n, v in listed.items() if '#' in n}
    packed = check_atlas(check, folder, label, dict(sizes, **inner), MAX_FINE_PAGE)
    check('%s %s lists the packed pictures inside particle files' % (label, sets.SIZES),
          {n for n in packed if '#' in n} == set(inner), str(sorted(inner)))
    expected = {n for n in packed_one if not sets.design_only(n)}
    check('%s packs the pictures 1x packs' % label, packed == expected,
          ', '.join(sorted(packed ^ expected)[:5]))
    check_outlines(check, folder, label, sizes)
