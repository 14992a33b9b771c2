#!/usr/bin/env python3
"""Writes the salon game's asset pack: images, particle files, voices, effects, music.

    generate.py --out DIR [--group NAME ...] [--jobs N] [--review DIR [--review-kind K ...]]
    generate.py --out DIR --scale 2 [--group NAME ...]  # at twice the pixels, into DIR/2x
    generate.py --out DIR --verify [--group NAME ...] [--scale 1 --scale 2]  # regenerate, compare
    generate.py --icons DIR --icon-size 48 [--icon-size 64 ...]  # icon-48.png, ...

Every run from the same sources gives the same bytes.
"""
import argparse
import filecmp
import os
import shutil
import sys
import tempfile
import time
from concurrent.futures import ProcessPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import sets  # noqa: E402 (beside this file)

SOUND_GROUPS = ('voices', 'effects', 'music')


def image_groups():
    from art import catalog
    return catalog.groups()


def all_groups():
    return sorted(image_groups()) + ['particles'] + list(SOUND_GROUPS)


def groups_at(scale):
    """The groups drawn at `scale`: the finer set has pictures only (particle textures too)."""
    return all_groups() if scale == 1 else sorted(image_groups()) + ['particles']


def _render(args):
    name, out, scale = args
    from art import catalog
    from art import palette
    base, girl = sets.girl_of_file(name)
    art = catalog.ICON if name == 'icon.png' else catalog.ARTS[base]
    with palette.drawing_girl(girl or sets.DEFAULT_GIRL):
        art.render(scale).save(os.path.join(out, name))
    return name


def with_girls(arts):
    """The file names of `arts`, with the other girls' files of those drawn for each girl."""
    from art import catalog
    names = []
    for a in arts:
        names.append(a.name)
        if a.name in catalog.FOR_EACH_GIRL:
            names += [sets.girl_file(a.name, g) for g in sets.GIRLS if g != sets.DEFAULT_GIRL]
    return names


def run_group(group, out, jobs, scale=1):
    t0 = time.time()
    if group == 'particles':
        from art import particles
        names = particles.write_all(out) if scale == 1 else particles.write_textures(out, scale)
        kind = 'particle files and textures' if scale == 1 else 'particle textures at %dx' % scale
    elif group in SOUND_GROUPS:
        from art import sounds
        names = sounds.write_group(group, out)
        kind = 'sounds'
    else:
        names = with_girls(image_groups()[group])
        if group == 'menus' and scale == 1:
            names.append('icon.png')
        work = [(n, out, scale) for n in names]
        if jobs > 1:
            with ProcessPoolExecutor(jobs) as ex:
                list(ex.map(_render, work, chunksize=4))
        else:
            for w in work:
                _render(w)
        kind = 'images' if scale == 1 else 'images at %dx' % scale
    print('assets: %-15s %3d %s in %.1f s' % (group, len(names), kind, time.time() - t0), flush=True)
    return names


def write_icons(out, sizes):
    from art import catalog
    os.makedirs(out, exist_ok=True)
    for size in sizes:
        catalog.icon_at(size).render().save(os.path.join(out, 'icon-%d.png' % size))
    # A web app's home-screen icon, which the phone cuts to its own shape.
    catalog.maskable_icon_at(512).render().save(os.path.join(out, 'icon-maskable-512.png'))
    print('assets: %-15s %3d images' % ('icons', len(sizes) + 1), flush=True)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('--out', help='asset folder to write (flat)')
    ap.add_argument('--icons', help='only write the desktop icons into this folder')
    ap.add_argument('--icon-size', type=int, action='append', default=[],
                    help='a size (pixels, square) for --icons')
    ap.add_argument('--group', action='append', help='only these groups (default: all)')
    ap.add_argument('--jobs', type=int, default=1, help='processes for image groups')
    ap.add_argument('--scale', type=int, choices=(1, sets.FINE_SCALE), action='append',
                    help='pixels a design unit (repeatable; default 1): %d draws the image '
                    'groups into OUT/%s' % (sets.FINE_SCALE, sets.FINE_DIR))
    ap.add_argument('--review', help='also write contact sheets and screen composites here')
    ap.add_argument('--review-only', action='store_true', help='only the review sheets')
    ap.add_argument('--review-kind', action='append', choices=('contact', 'screens', 'looks'),
                    help='only these review sheets (default: all)')
    ap.add_argument('--stamp', help='touch this file when done')
    ap.add_argument('--verify', action='store_true',
                    help='regenerate into a temporary folder and compare with --out byte for byte')
    ap.add_argument('--list', action='store_true', help='print the groups')
    a = ap.parse_args(argv)

    if a.list:
        print('\n'.join(all_groups()))
        return 0
    if a.icons:
        if not a.icon_size or min(a.icon_size) <= 0:
            ap.error('--icons needs one --icon-size or more, each above 0')
        write_icons(a.icons, a.icon_size)
        if a.stamp:
            with open(a.stamp, 'w') as f:
                f.write('ok\n')
        return 0
    if not a.out:
        ap.error('--out is needed')
    scales = sorted(set(a.scale or [1]))
    drawable = set().union(*(groups_at(s) for s in scales))
    unknown = set(a.group or []) - drawable
    if unknown:
        ap.error('unknown group%s: %s' % ('' if scales == [1] else ' at these scales',
                                          ', '.join(sorted(unknown))))
    work = [(g, s) for s in scales for g in groups_at(s) if not a.group or g in a.group]

    if a.verify:
        tmp = tempfile.mkdtemp(prefix='salon-assets-')
        try:
            paths = []
            for g, s in work:
                os.makedirs(sets.folder(tmp, s), exist_ok=True)
                paths += [os.path.join(sets.folder('', s), n)
                          for n in run_group(g, sets.folder(tmp, s), a.jobs, s)]
            bad = [p for p in paths if not os.path.exists(os.path.join(a.out, p))
                   or not filecmp.cmp(os.path.join(a.out, p), os.path.join(tmp, p), shallow=False)]
            for p in bad:
                print('assets: differs: %s' % p)
            print('assets: %d files regenerated, %d differ' % (len(paths), len(bad)))
            return 1 if bad else 0
        finally:
            shutil.rmtree(tmp, ignore_errors=True)

    if not a.review_only:
        for g, s in work:
            os.makedirs(sets.folder(a.out, s), exist_ok=True)
            run_group(g, sets.folder(a.out, s), a.jobs, s)
    if a.review:
        from art import review
        t0 = time.time()
        kinds = a.review_kind or list(review.KINDS)
        n = review.write_all(a.out, a.review, kinds)
        print('assets: %-15s %3d sheets in %.1f s' % ('review ' + '+'.join(kinds), n,
                                                      time.time() - t0), flush=True)
    if a.stamp:
        with open(a.stamp, 'w') as f:
            f.write('ok\n')
    return 0


if __name__ == '__main__':
    sys.exit(main())
