"""Packs each screen's images into a few atlas pages, so a screen draws in a handful of calls.

The loose images stay where they are; the game still asks for them by their own names and the
texture cache finds them on a page through the index (`atlases.txt`). Every frame keeps its
pixels exactly and is ringed by one pixel of its own edge, so filtering at its border samples
what the loose image's clamped edge gave.
"""
import base64
import fnmatch
import io
import os
import plistlib
import zlib

import cairo

import outline
import sets

INDEX = 'atlases.txt'
# Page shapes by set, each at most about 6 MB at the design size: such a page goes to the GPU
# without a hitch (a texture costs a software rasterizer about a millisecond a megabyte, all in
# one call); 1026 holds a screen image and its border. The finer set's pages are the largest
# texture every GPU takes; a screen image fills one alone, ringed by the page's clamped edge.
PAGE_SHAPES = {1: ((1026, 1540), (1540, 1026)), sets.FINE_SCALE: ((2048, 2048),)}
BORDER = 1
# Every image by where in its frames the game draws it (`tour_bench --draw-order`): pages
# filled in that order keep sprites drawn one after another on one page, so a screen spread
# over several small pages still draws in a handful of calls.
DRAW_ORDER = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'draw-order.txt')

# First match wins. Images drawn on several screens (the makeup and dress-up strips share a
# few) share the ui pages; stamps, most particle textures, the splash and the window icon stay
# loose (each is drawn alone anyway). The strips' sparkle trail and the hearts of a tap (a
# picture inside bl.plist, listed as "bl.plist#bl_heart.png") are drawn among the panel's
# buttons, so they join their batch.
GROUPS = (
    ('ui', ('panel.png', 'Btn_Next.png', 'Btn_Prev.png', 'Setting.png', 'Music_on.png',
            'Music_off.png', 'Sound.png', 'Mute.png', 'Share.png', 'Home.png', 'Level.png',
            'Non_Button.png', 'scrollbar_*.png', 'mackup_panel.png', 'Mackup_grid_hair*.png',
            'Mackup_grid_earing*.png', 'blush*.png',
            # drawn next to the buttons above, so they join their batch
            'mackup_panel_*.png', 'Move_*.png', 'Spa_soupstand.png', 'Spa_panel_*.png',
            'Spa_Panel*.png', 'Spa_cuketable.png', 'Spa_mask_box*.png', 'Spa_brush[0-9].png',
            'Spa_eyeBro.png', 'Spa_needle.png', 'Spa_soap.png', 'Spa_MovePimpleRemover.png',
            'Spa_Stemmer.png', 'Spa_Moveplucker_*.png', 'fx_sparkle.png', 'bl.plist#*',
            'Album_Flash.png')),
    # The menu's flowers after their first frame: the menu starts without waiting for them.
    ('menu-later', ('Main_Animation[2-9].png', 'Main_Animation[12][0-9].png')),
    ('menu', ('Main_*.png', 'More_Button.png')),
    ('selection', ('Level_*.png',)),
    ('spa', ('Spa_*.png', 'spa_*.png', 'spasection_*.png', 'HairCut*.png', 'Face_Durtmask*.png')),
    ('makeup', ('Mackup_*.png',)),
    ('dressup', ('Dressup*.png', 'DressUp*.png')),
    ('album', ('Album_*.png', 'Question_*.png')),
)


# The big look-layer pictures, of which a layer shows one at a time, stay loose: packed, every
# variant would be on the GPU while its screen runs (about three times the texture memory and
# the decode time of a switch) to save a draw call per layer. The necklaces are small and their
# strip shows them all at once, so they are packed.
LOOSE = ('Mackup_char_hair*.png', 'Mackup_char_earing*.png', 'Mackup_char_eyeshadow*.png',
         'Mackup_char_eyelash*.png', 'Mackup_char_eyeliner*.png', 'Mackup_char_eyeBall[0-9]*.png',
         'Mackup_char_blusher*.png', 'Mackup_char_eyebrow*.png', 'Dressup_Char_*.png',
         'DressUp_Char_*.png')


def page_name(group, n):
    return 'atlas-%s-%d.png' % (group, n)


def group_of(name, each_girl=()):
    """The group whose pages take a picture; a girl's own pictures (`each_girl`: those drawn
    for each girl) go on pages of their own, so a page brings only the girl she plays."""
    base, _ = sets.girl_of_file(name)
    if any(fnmatch.fnmatchcase(base, p) for p in LOOSE):
        return None
    girl = sets.girl_of(name, each_girl)
    for group, patterns in GROUPS:
        if any(fnmatch.fnmatchcase(base, p) for p in patterns):
            return group if girl is None else '%s-girl%d' % (group, girl)
    return None


def groups_in_order():
    """Every group, each followed by its girls' groups."""
    return [g for group, _ in GROUPS
            for g in [group] + ['%s-girl%d' % (group, n) for n in sets.GIRLS]]


def _embedded_images(out):
    """{'file.plist#name.png': surface} of the pictures particle files carry inside."""
    found = {}
    for name in sorted(os.listdir(out)):
        if not name.endswith('.plist'):
            continue
        with open(os.path.join(out, name), 'rb') as f:
            config = plistlib.load(f)
        data, texture = config.get('textureImageData'), config.get('textureFileName')
        if not data or not texture:
            continue
        png = base64.b64decode(data)
        if not png.startswith(b'\x89PNG'):
            png = zlib.decompress(png, 15 + 32)  # gzip or zlib
        found['%s#%s' % (name, texture)] = cairo.ImageSurface.create_from_png(io.BytesIO(png))
    return found


def _skyline(sizes, order, width, height):
    """Bottom-left skyline packing into pages of width x height: [(name, page, x, y)], page
    sizes (trimmed to their content)."""
    placed, pages = [], []
    sky = None  # [(x, top)] segments of the current page's skyline, left to right
    for name in order:
        w, h = sizes[name][0] + 2 * BORDER, sizes[name][1] + 2 * BORDER
        if w > width or h > height:
            return None, None
        best = None
        if sky is not None:
            for i, (x, _) in enumerate(sky):
                if x + w > width:
                    break
                # The highest top under [x, x + w).
                top = max(t for sx, t in sky[i:] if sx < x + w)
                if top + h <= height and (best is None or (top, x) < best[:2]):
                    best = (top, x)
        if best is None:
            pages.append([0, 0])
            sky = [(0, 0)]
            best = (0, 0)
        y, x = best
        placed.append((name, len(pages) - 1, x + BORDER, y + BORDER))
        pages[-1][0] = max(pages[-1][0], x + w)
        pages[-1][1] = max(pages[-1][1], y + h)
        # Raise the skyline over [x, x + w) to y + h.
        right_top = max([t for sx, t in sky if sx < x + w] or [0])
        after = [(sx, t) for sx, t in sky if sx >= x + w]
        if not after or after[0][0] > x + w:
            after.insert(0, (x + w, right_top))
        sky = [(sx, t) for sx, t in sky if sx < x] + [(x, y + h)] + after
        sky = [(sx, t) for sx, t in sky if sx < width]
    return placed, pages


def _draw_order():
    """Image names in first-drawn order; empty when the file is missing."""
    if not os.path.exists(DRAW_ORDER):
        return []
    with open(DRAW_ORDER) as f:
        rows = [line.rstrip('\n').split('\t') for line in f if not line.startswith('#')]
    return [r[1] for r in rows if len(r) >= 2]


def _fits(size, width, height, border):
    return size[0] + 2 * border <= width and size[1] + 2 * border <= height


def _pack_shape(sizes, order, width, height):
    """_skyline, but a frame that fits a page only without its ring gets a page of its own,
    exactly its size: the page's clamped edge samples as its ring would."""
    alone = [n for n in order if not _fits(sizes[n], width, height, BORDER)]
    if not all(_fits(sizes[n], width, height, 0) for n in alone):
        return None, None
    placed, pages = _skyline(sizes, [n for n in order if n not in alone], width, height)
    if placed is None:
        return None, None
    return ([(n, i, 0, 0) for i, n in enumerate(alone)]
            + [(n, page + len(alone), x, y) for n, page, x, y in placed],
            [list(sizes[n]) for n in alone] + pages)


def _pack(sizes, drawn, shapes):
    """Packs in drawing order (then the rest, tallest first) at the page width that gives the
    fewest, then smallest, pages."""
    known = [n for n in drawn if n in sizes]
    rest = sorted((n for n in sizes if n not in set(known)),
                  key=lambda n: (-sizes[n][1], -sizes[n][0], n))
    order = known + rest
    best = None
    for width, height in shapes:
        placed, pages = _pack_shape(sizes, order, width, height)
        if placed is None:
            continue
        cost = (len(pages), sum(w * h for w, h in pages))
        if best is None or cost < best[0]:
            best = (cost, placed, pages)
    if best is None:
        raise ValueError('an image is larger than an atlas page')
    return best[1], best[2]


def _paint(ctx, image, x, y, w, h):
    pattern = cairo.SurfacePattern(image)
    pattern.set_extend(cairo.EXTEND_PAD)
    pattern.set_filter(cairo.FILTER_NEAREST)
    matrix = cairo.Matrix()
    matrix.translate(-x, -y)
    pattern.set_matrix(matrix)
    ctx.set_source(pattern)
    ctx.rectangle(x - BORDER, y - BORDER, w + 2 * BORDER, h + 2 * BORDER)
    ctx.fill()


def write_all(pack, scale=1):
    """Writes every page and the index of the set drawn at `scale` into its folder of the asset
    folder `pack`; returns the file names."""
    out = sets.folder(pack, scale)
    by_group, images_of_pack = {}, sets.pictures(out)
    each_girl = sets.girls_pictures(images_of_pack)
    for name in images_of_pack:
        group = group_of(name, each_girl)
        if group:
            by_group.setdefault(group, []).append(name)
    if scale == 1:
        embedded = _embedded_images(out)
    else:  # the finer set has no particle files: their pictures drawn anew at its scale
        from art import particles
        embedded = {n: cairo.ImageSurface.create_from_png(io.BytesIO(png))
                    for n, png in particles.embedded_pngs(scale).items()}
    embedded = {n: s for n, s in embedded.items() if group_of(n)}
    for name in embedded:
        by_group.setdefault(group_of(name), []).append(name)
    lines, written, outlines = [], [], {}
    # Another girl's picture is drawn where the default girl's is.
    drawn = [v for n in _draw_order()
             for v in [n] + [sets.girl_file(n, g) for g in sets.GIRLS if g != sets.DEFAULT_GIRL]]
    for group in groups_in_order():
        names = by_group.get(group, [])
        if not names and group not in dict(GROUPS):
            continue
        images = {n: embedded.get(n) or cairo.ImageSurface.create_from_png(os.path.join(out, n))
                  for n in names}
        sizes = {n: (s.get_width(), s.get_height()) for n, s in images.items()}
        outlines.update((n, outline.entry(n, s)) for n, s in images.items() if n not in embedded)
        placed, pages = _pack(sizes, drawn, PAGE_SHAPES[scale])
        surfaces = [cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h) for w, h in pages]
        contexts = [cairo.Context(s) for s in surfaces]
        for c in contexts:
            c.set_operator(cairo.OPERATOR_SOURCE)
        for name, page, x, y in placed:
            w, h = sizes[name]
            _paint(contexts[page], images[name], x, y, w, h)
            pw, ph = pages[page]
            lines.append('%s\t%s\t%d\t%d\t%d\t%d\t%d\t%d' %
                         (name, page_name(group, page), pw, ph, x, y, w, h))
        for n, s in enumerate(surfaces):
            s.flush()
            s.write_to_png(os.path.join(out, page_name(group, n)))
            written.append(page_name(group, n))
    for name in os.listdir(out):  # pages of an earlier packing
        if name.startswith('atlas-') and name.endswith('.png') and name not in written:
            os.remove(os.path.join(out, name))
    with open(os.path.join(out, INDEX), 'w') as f:
        f.write('# frame\tpage\tpage width\tpage height\tx\ty\twidth\theight\n')
        f.write('\n'.join(sorted(lines)) + '\n')
    indexes = [INDEX, outline.write_all(out, images_of_pack, outlines)]
    if scale == 1:
        indexes.append(sets.write_variants(out, each_girl))
    if scale != 1:
        indexes.append(sets.write_sizes(out, {n: (s.get_width(), s.get_height())
                                              for n, s in embedded.items()}))
    return written + indexes


def main(argv=None):
    import argparse
    import time
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('pack', help='the asset folder')
    ap.add_argument('stamp', nargs='?', help='touch this file when done')
    ap.add_argument('--scale', type=int, choices=sorted(PAGE_SHAPES), default=1,
                    help='the set to pack: pixels a design unit')
    a = ap.parse_args(argv)
    if not os.path.isdir(sets.folder(a.pack, a.scale)):
        ap.error('no pictures in %s: draw them first (generate.py --scale %d)'
                 % (sets.folder(a.pack, a.scale), a.scale))
    t0 = time.time()
    written = write_all(a.pack, a.scale)
    pages = [n for n in written if n.endswith('.png')]
    label = 'atlases' if a.scale == 1 else 'atlases %dx' % a.scale
    print('assets: %-15s %3d pages in %.1f s' % (label, len(pages), time.time() - t0), flush=True)
    if a.stamp:
        with open(a.stamp, 'w') as f:
            f.write('ok\n')


if __name__ == '__main__':
    main()
