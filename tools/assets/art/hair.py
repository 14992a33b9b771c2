"""Eight hair styles, drawn in head units so the same style fits every frame."""
import math


from . import palette as P
from .draw import (masked, ellipse, paint, fill, stroke, ribbon, taper, taper_to, union, darker, lighter,
        smooth_poly, heart, flower)
from .girl import hu, hpath

# (style, colour) for items 1..8; item 8 is the girl's own hair (the reset look).
STYLES = [
    ('straight', P.HAIR_BLONDE),
    ('pigtails', P.HAIR_PINK),
    ('bob', P.HAIR_BLACK),
    ('ponytail', P.HAIR_AUBURN),
    ('curly', P.HAIR_DARK),
    ('bun', P.HAIR_LAVENDER),
    ('braids', P.HAIR_HONEY),
    ('wavy', P.HAIR_CHESTNUT),
]


def _poly(c, pts):
    c.new_sub_path()
    c.move_to(*pts[0])
    for p in pts[1:]:
        c.line_to(*p)
    c.close_path()


def _outer(cy=0.15, rx=1.13, ry=1.03, side_v=0.1, n=40):
    """Outer skull arc from the left side over the top to the right side."""
    a = math.asin(max(-1.0, min(1.0, (side_v - cy) / ry)))
    pts = []
    for i in range(n + 1):
        t = (math.pi - a) - (math.pi - 2 * a) * i / n
        pts.append((rx * math.cos(t), cy + ry * math.sin(t)))
    return pts


def _fringe(kind, n=7, depth=0.1, part=0.0, sweep=0.0, low=0.76, temple=0.12, width=0.98):
    """Fringe edge from the right temple to the left one, in head units."""
    pts = []
    steps = 60
    for i in range(steps + 1):
        u = width - 2 * width * i / steps
        x = u / width
        base = temple + (low - temple) * (1 - x * x) ** 0.55
        if kind == 'swept':
            # higher on the parting side, falling across the forehead
            base += sweep * (x - part) * 0.1
        s = (i / steps) * n
        frac = s - math.floor(s)
        dip = depth * math.sin(math.pi * frac) ** 0.8
        if kind == 'blunt':
            dip = depth * 0.35 * math.sin(math.pi * frac) ** 0.6
        x_at = u + sweep * dip * 0.6
        pts.append((x_at, max(base - dip, _brow_clearance(x_at))))
    return pts


# The brows' top edge in head units (with the outline's width): a fringe ends above it across
# the brows, so every brow a child picks shows; past their outer ends it may fall to the temple.
BROW_TOP, BROW_REACH = 0.72, 0.9


def _brow_clearance(u):
    return BROW_TOP - max(0.0, abs(u) - BROW_REACH) * 3


def _cap(c, fringe_pts, **outer):
    def build():
        pts = _outer(**outer) + fringe_pts
        _poly(c, hpath(pts))
    return build


def _shape(c, pts, tension=0.5):
    return lambda: smooth_poly(c, hpath(pts), tension)


def _mirror(pts):
    return [(-u, v) for u, v in pts]




def _strands(c, f, col, starts, ends, w=2.6):
    for (u0, v0), (u1, v1) in zip(starts, ends):
        mid = ((u0 + u1) / 2 + (u1 - u0) * 0.1, (v0 + v1) / 2 + 0.08)
        ribbon(c, hpath([(u0, v0), mid, (u1, v1)]), taper(f.lw(w), f.lw(0.6)), n=6)
        fill(c, darker(col, 0.22), 0.7)


def _shine(c, f, col, cx=0.0, cy=0.2, rx=0.8, ry=0.78, a0=150, a1=40, w=16.0):
    pts = [(cx + rx * math.cos(math.radians(a)), cy + ry * math.sin(math.radians(a)))
           for a in (a0, (2 * a0 + a1) / 3, (a0 + 2 * a1) / 3, a1)]
    ribbon(c, hpath(pts), taper(w, 2.0), n=8)
    fill(c, lighter(col, 0.55), 0.45)


def _bow(c, f, u, v, col, s=1.0, rot=0.0):
    x, y = hu(u, v)
    c.save()
    c.translate(x, y)
    c.rotate(math.radians(rot))
    c.scale(s, s)
    for sgn in (-1, 1):
        c.new_path()
        c.move_to(0, 0)
        c.curve_to(sgn * 20, 26, sgn * 46, 22, sgn * 44, 0)
        c.curve_to(sgn * 46, -22, sgn * 20, -26, 0, 0)
        paint(c, col, lw=f.lw(3) / s, shade=0.25)
    ellipse(c, 0, 0, 11, 12)
    paint(c, darker(col, 0.08), lw=f.lw(3) / s, shade=0.3)
    c.restore()


def _lock(side_pts):
    """A side lock for the left side and its mirror for the right."""
    return side_pts, _mirror(side_pts)


def draw_hair(c, f, item):
    style, col = STYLES[item - 1]
    lw = f.lw(4.5)
    builders = []
    extra = []

    if style == 'straight':
        fr = _fringe('blunt', n=9, depth=0.1, low=0.72, temple=0.05, width=1.0)
        builders.append(_cap(c, fr, side_v=0.0))
        for pts in _lock([(-0.98, 0.4), (-1.16, 0.2), (-1.3, -0.6), (-1.36, -1.5), (-1.3, -1.8),
                          (-1.16, -1.74), (-1.06, -1.78), (-1.08, -0.9), (-1.1, -0.2), (-0.96, 0.12)]):
            builders.append(_shape(c, pts, 0.35))

        def detail():
            _strands(c, f, col, [(0, 1.15)] * 6, [(u, 0.7) for u in (-0.8, -0.5, -0.2, 0.2, 0.5, 0.8)])
            for sgn in (-1, 1):
                _strands(c, f, col, [(sgn * 1.1, 0.1), (sgn * 1.16, 0.0)], [(sgn * 1.14, -1.6), (sgn * 1.1, -1.65)])
            _shine(c, f, col)

        def band():
            ribbon(c, hpath([(-1.05, 0.55), (-0.7, 1.02), (0, 1.19), (0.7, 1.02), (1.05, 0.55)]),
                   lambda s: f.lw(24), n=8)
            paint(c, P.HOT_PINK, lw=f.lw(3), shade=0.3)
            _bow(c, f, 0.72, 0.98, P.HOT_PINK, 0.9, rot=-30)
        extra.append(band)

    elif style == 'pigtails':
        fr = _fringe('scallop', n=6, depth=0.12, low=0.76, temple=0.15)
        builders.append(_cap(c, fr, side_v=0.15))
        for sgn in (-1, 1):
            tail = [(sgn * 0.95, 0.75), (sgn * 1.35, 0.85), (sgn * 1.7, 0.55), (sgn * 1.82, 0.0),
                    (sgn * 1.7, -0.55), (sgn * 1.55, -0.75), (sgn * 1.58, -0.35), (sgn * 1.45, 0.1),
                    (sgn * 1.2, 0.45), (sgn * 1.0, 0.45)]
            builders.append(_shape(c, tail, 0.5))

        def detail():
            _strands(c, f, col, [(0, 1.15)] * 4 + [(0, 1.15)] * 2, [(-0.7, 0.72), (-0.3, 0.7), (0.3, 0.7), (0.7, 0.72), (-1.0, 0.3), (1.0, 0.3)])
            for sgn in (-1, 1):
                _strands(c, f, col, [(sgn * 1.2, 0.7), (sgn * 1.3, 0.6)], [(sgn * 1.72, -0.3), (sgn * 1.6, -0.6)])
            _shine(c, f, col)

        def bows():
            for sgn in (-1, 1):
                _bow(c, f, sgn * 1.12, 0.72, P.YELLOW, 0.95, rot=sgn * 20)
        extra.append(bows)

    elif style == 'bob':
        fr = _fringe('blunt', n=10, depth=0.09, low=0.7, temple=0.0, width=1.02)
        builders.append(_cap(c, fr, side_v=-0.05, rx=1.16))
        for sgn in (-1, 1):
            side = [(sgn * 0.98, 0.3), (sgn * 1.16, 0.1), (sgn * 1.2, -0.28), (sgn * 1.1, -0.42),
                    (sgn * 0.96, -0.36), (sgn * 1.03, -0.1), (sgn * 0.97, 0.15)]
            builders.append(_shape(c, side, 0.5))

        def detail():
            _strands(c, f, col, [(0, 1.16)] * 6, [(u, 0.66) for u in (-0.85, -0.5, -0.18, 0.18, 0.5, 0.85)])
            _shine(c, f, col, w=18)

        def clip_():
            x, y = hu(0.62, 0.86)
            c.save()
            c.translate(x, y)
            c.rotate(math.radians(-25))
            from .draw import rrect_c
            rrect_c(c, 0, 0, 60, 16, 8)
            paint(c, P.SKY, lw=f.lw(3))
            heart(c, 22, 2, 12)
            paint(c, P.HOT_PINK, lw=f.lw(2.5))
            c.restore()
        extra.append(clip_)

    elif style == 'ponytail':
        fr = _fringe('swept', n=4, depth=0.12, part=-0.45, sweep=0.9, low=0.86, temple=0.3)
        builders.append(_cap(c, fr, side_v=0.15))
        tail = [(0.55, 1.02), (0.95, 1.3), (1.35, 1.2), (1.55, 0.7), (1.5, -0.1), (1.42, -0.9),
                (1.3, -1.15), (1.3, -0.6), (1.25, 0.2), (1.15, 0.7), (0.9, 0.85)]
        builders.insert(0, _shape(c, tail, 0.5))

        def detail():
            _strands(c, f, col, [(-0.45, 1.15)] * 5, [(-0.9, 0.45), (-0.3, 0.8), (0.2, 0.72), (0.6, 0.6), (0.9, 0.4)])
            _strands(c, f, col, [(1.1, 1.15), (1.2, 1.1), (1.3, 1.0)], [(1.4, -0.8), (1.33, -0.5), (1.45, -0.2)])
            _shine(c, f, col)

        def tie():
            x, y = hu(0.88, 1.02)
            ellipse(c, x, y, 22, 18)
            paint(c, P.LIME, lw=f.lw(3), shade=0.3)
        extra.append(tie)

    elif style == 'curly':
        rr = 0.3

        def cloud():
            pts = []
            for i in range(19):
                a = math.radians(-20 + i * 220 / 18)
                # wide enough that the curls beside the face leave the brows' outer ends
                pts.append((1.28 * math.cos(a), 0.15 + 1.12 * math.sin(a)))
            for u, v in pts:
                ellipse(c, *hu(u, v), rr * 180, rr * 171)
            for v in (-0.2, -0.55, -0.85):
                for sgn in (-1, 1):
                    ellipse(c, *hu(sgn * (1.3 + 0.06 * v), v), rr * 0.9 * 180, rr * 0.9 * 171)
        cap_fr = _fringe('scallop', n=6, depth=0.16, low=0.78, temple=0.2)
        builders.append(_cap(c, cap_fr, side_v=0.1, rx=1.2, ry=1.12))
        builders.append(cloud)

        def detail():
            for i in range(14):
                a = math.radians(10 + i * 160 / 13)
                u, v = 0.98 * math.cos(a), 0.2 + 0.95 * math.sin(a)
                x, y = hu(u, v)
                c.new_path()
                c.arc(x, y, 20, math.radians(200), math.radians(340))
                stroke(c, darker(col, 0.25), f.lw(3), 0.7)
            _shine(c, f, col, rx=0.85, ry=0.85, w=14)
        extra.append(lambda: None)

    elif style == 'bun':
        fr = _fringe('swept', n=3, depth=0.12, part=0.0, sweep=0.0, low=0.84, temple=0.3)
        builders.append(_cap(c, fr, side_v=0.25, ry=1.0))
        builders.append(lambda: ellipse(c, *hu(0.0, 1.36), 0.48 * 180, 0.46 * 171))
        for sgn in (-1, 1):
            lock = [(sgn * 0.9, 0.55), (sgn * 1.05, 0.35), (sgn * 1.08, 0.0), (sgn * 1.02, -0.3),
                    (sgn * 0.95, -0.05), (sgn * 0.9, 0.3)]
            builders.append(_shape(c, lock, 0.5))

        def detail():
            _strands(c, f, col, [(0, 1.0)] * 6, [(-0.9, 0.4), (-0.6, 0.75), (-0.2, 0.85), (0.2, 0.85), (0.6, 0.75), (0.9, 0.4)])
            x, y = hu(0, 1.36)
            for r in (55, 32):
                c.new_path()
                c.arc(x, y, r, math.radians(120), math.radians(400))
                stroke(c, darker(col, 0.2), f.lw(3), 0.6)
            _shine(c, f, col, cy=0.1)

        def flower_():
            x, y = hu(0.52, 1.38)
            flower(c, x, y, 34, petals=5)
            paint(c, P.PINK, lw=f.lw(3), shade=0.2)
            ellipse(c, x, y, 11, 11)
            paint(c, P.YELLOW, lw=f.lw(2))
        extra.append(flower_)

    elif style == 'braids':
        fr = _fringe('scallop', n=2, depth=0.1, low=0.8, temple=0.15)
        builders.append(_cap(c, fr, side_v=0.1))

        def detail():
            ribbon(c, hpath([(0, 1.18), (0, 1.0), (0.0, 0.8)]), taper_to(f.lw(4), f.lw(1)), n=4)
            fill(c, darker(col, 0.3))
            _strands(c, f, col, [(0, 1.05)] * 4, [(-0.9, 0.3), (-0.5, 0.7), (0.5, 0.7), (0.9, 0.3)])
            _shine(c, f, col)
        extra.append(lambda: None)

        def braids():
            for sgn in (-1, 1):
                for i in range(7):
                    v = -0.05 - i * 0.26
                    u = sgn * (1.14 - 0.02 * i)
                    ellipse(c, *hu(u, v), 0.15 * 180, 0.17 * 171)
                    paint(c, col, lw=f.lw(3.5), shade=0.3)
                _bow(c, f, sgn * 1.03, -1.85, P.RED, 0.7)
        extra.insert(0, braids)

    else:  # wavy: the girl's own long hair, swept to one side
        fr = _fringe('swept', n=4, depth=0.13, part=-0.4, sweep=1.0, low=0.86, temple=0.28)
        builders.append(_cap(c, fr, side_v=0.05))
        for pts in _lock([(-0.96, 0.45), (-1.16, 0.25), (-1.36, -0.3), (-1.3, -0.8), (-1.46, -1.3),
                          (-1.3, -1.8), (-1.08, -1.7), (-1.14, -1.2), (-1.06, -0.7), (-1.12, -0.3),
                          (-1.07, 0.0), (-0.95, 0.2)]):
            builders.append(_shape(c, pts, 0.5))

        def detail():
            _strands(c, f, col, [(-0.4, 1.15)] * 5, [(-0.9, 0.4), (-0.45, 0.7), (0.05, 0.72), (0.5, 0.62), (0.85, 0.35)])
            for sgn in (-1, 1):
                _strands(c, f, col, [(sgn * 1.12, 0.1), (sgn * 1.2, -0.4)], [(sgn * 1.22, -1.5), (sgn * 1.14, -1.6)])
            _shine(c, f, col)

    # braids sit under the head cap's outline, everything else above
    if style == 'braids':
        extra[0]()
        extra = extra[1:]
    union(c, builders, col, lw / 2, shade=0.22)
    masked(c, builders, detail)
    for e in extra:
        e()


def draw_boy_hair(c, f, col=P.HAIR_DARK):
    """Short boy's hair for the children on the menus."""
    fr = _fringe('scallop', n=5, depth=0.18, low=0.82, temple=0.35)
    builders = [_cap(c, fr, side_v=0.3, rx=1.1, ry=1.0)]
    union(c, builders, col, f.lw(4.5) / 2, shade=0.22)

    def detail():
        _strands(c, f, col, [(0.1, 1.15)] * 4, [(-0.7, 0.8), (-0.25, 0.82), (0.25, 0.82), (0.7, 0.8)])
        _shine(c, f, col)
    masked(c, builders, detail)
