"""check.py's part for the lettering: every language has every lettered picture at both
scales, and its words fit their room, with nothing cut at the picture's edge."""
import os
import sys

import cairo

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', 'i18n'))

import languages  # noqa: E402
import lettering  # noqa: E402
from art import catalog  # noqa: E402

# Smallest size a grown-up still reads easily on a phone, in look units.
MIN_SIZE = 16.0


def _edge_ink(path):
    s = cairo.ImageSurface.create_from_png(path)
    w, h, stride, data = s.get_width(), s.get_height(), s.get_stride(), bytes(s.get_data())
    edge = [(x, 0) for x in range(w)] + [(x, h - 1) for x in range(w)]
    edge += [(0, y) for y in range(h)] + [(w - 1, y) for y in range(h)]
    return (w, h), sum(1 for x, y in edge if data[y * stride + x * 4 + 3] > 0)


def _fits(path):
    out = {}
    with open(path) as f:
        for line in f:
            p = line.split()
            out[p[0]] = ([float(v) for v in p[2:6]], [float(v) for v in p[7:11]], float(p[12]))
    return out


def _inside(ink, room, slack=0.5):
    ix, iy, iw, ih = ink
    rx, ry, rw, rh = room
    return ix >= rx - slack and iy >= ry - slack and ix + iw <= rx + rw + slack \
        and iy + ih <= ry + rh + slack


def check_folder(check, assets, folder, names, lettered):
    fits_path = os.path.join(assets, 'lang', folder, 'fits.txt')
    if not check('lettering %s has fits.txt' % folder, os.path.isfile(fits_path)):
        return
    fits = _fits(fits_path)
    for name in names:
        path = os.path.join(assets, 'lang', folder, name)
        fine = os.path.join(assets, '2x', 'lang', folder, name)
        if not check('lettering %s/%s at both scales' % (folder, name),
                     os.path.isfile(path) and os.path.isfile(fine)):
            continue
        size, edge = _edge_ink(path)
        fine_size, _ = _edge_ink(fine)
        check('lettering %s/%s 2x is twice the size' % (folder, name),
              fine_size == (2 * size[0], 2 * size[1]), '%s and %s' % (size, fine_size))
        if name not in lettered:
            continue
        check('lettering %s/%s has no ink on its edge' % (folder, name), edge == 0,
              '%d edge pixels' % edge)
        ink, room, text_size = fits.get(name, ((0, 0, 0, 0), (0, 0, 0, 0), 0))
        check('lettering %s/%s fits its room' % (folder, name), _inside(ink, room),
              'ink %s, room %s' % (ink, room))
        check('lettering %s/%s is large enough to read' % (folder, name),
              text_size >= MIN_SIZE, 'size %.1f' % text_size)


def check_listed(check, assets):
    """The set at twice the pixels lists each of its lettered pictures at its size."""
    fine = os.path.join(assets, '2x')
    listed = {}
    with open(os.path.join(fine, 'sizes.txt')) as f:
        for line in f:
            p = line.rstrip('\n').split('\t')
            if len(p) == 3 and p[0].startswith('lang/'):
                listed[p[0]] = (int(p[1]), int(p[2]))
    found = {}
    for folder, _, files in os.walk(os.path.join(fine, 'lang')):
        for name in files:
            if name.endswith('.png'):
                path = os.path.join(folder, name)
                found[os.path.relpath(path, fine)] = _edge_ink(path)[0]
    check('2x sizes.txt lists every lettered picture at its size', listed == found,
          str(sorted(set(listed.items()) ^ set(found.items()))[:3]))


def check_lettering(check, assets):
    check_listed(check, assets)
    corner = [c[0] for c in lettering.CORNER]
    signs = [s[0] for s in catalog.SIGNS]
    for lang in languages.LANGUAGES + (languages.PSEUDO,):
        names = corner + (signs if lang.tag != 'en' else [])
        # A sign's board reaches its picture's edge by design; its word is checked by its room.
        check_folder(check, assets, lang.tag, names, corner)
        if lang.tag != 'en':
            fits = _fits(os.path.join(assets, 'lang', lang.tag, 'fits.txt')) \
                if os.path.isfile(os.path.join(assets, 'lang', lang.tag, 'fits.txt')) else {}
            for sign in signs:
                ink, room, _ = fits.get(sign, ((0, 0, 0, 0), (0, 0, 0, 0), 0))
                check('sign %s/%s: the word fits its plank' % (lang.tag, sign),
                      _inside(ink, room) and ink[2] > 0, 'ink %s, plank %s' % (ink, room))
    names = ['Corner_Lang_%s.png' % lang.tag for lang in languages.LANGUAGES]
    names += ['Corner_Version.png', 'Corner_KB.png']
    # The licence pages, numbered from 1 without a gap (the game counts them).
    folder = os.path.join(assets, 'lang', 'names')
    pages = sorted(f for f in os.listdir(folder) if f.startswith('Corner_Licence_')) \
        if os.path.isdir(folder) else []
    check('licence pages numbered 1 to %d' % len(pages),
          pages and set(pages) == {'Corner_Licence_%d.png' % n for n in range(1, len(pages) + 1)})
    check_folder(check, assets, 'names', names + pages, names + pages)
