"""Dress-up clothes and accessories, drawn on the dress-up girl's body.

Shapes are written in canvas coordinates of the dress-up screen and turned
into look coordinates by LP, so each item lands on the body.
"""
import math

import cairo

from . import palette as P
from .draw import (masked, ellipse, paint, fill, stroke, gloss, ribbon, darker, lighter, heart, star,
        rounded_star, sparkle, flower, rgb, rrect_c, smooth_poly, union)
from .girl import L, LP

LW = 1.4


def _shape(c, pts, t=0.45):
    smooth_poly(c, LP(pts), t)


def _clip_shape(c, pts, draw, t=0.45):
    c.save()
    _shape(c, pts, t)
    c.clip()
    draw()
    c.restore()


def _dots(c, x0, x1, y0, y1, step, r, col, alpha=1.0, offset=True, shape='dot'):
    j = 0
    y = y0
    while y <= y1:
        x = x0 + (step / 2 if (offset and j % 2) else 0)
        while x <= x1:
            X, Y = L(x, y)
            if shape == 'dot':
                ellipse(c, X, Y, r, r)
            elif shape == 'heart':
                heart(c, X, Y, r)
            elif shape == 'star':
                star(c, X, Y, r, r * 0.45)
            elif shape == 'flower':
                flower(c, X, Y, r)
            fill(c, col, alpha)
            x += step
        y += step
        j += 1


def _stripes(c, x0, x1, y0, y1, step, w, cols, alpha=1.0):
    i = 0
    y = y0
    while y <= y1:
        a, b = L(x0, y), L(x1, y)
        c.new_path()
        c.move_to(*a)
        c.line_to(*b)
        stroke(c, cols[i % len(cols)], w, alpha)
        y += step
        i += 1


# ------------------------------------------------------------ tops

TOPS = [
    (rgb('#FF8FC0'), 'tee', 'heart'),
    (rgb('#FFD84A'), 'puff', 'collar'),
    (rgb('#FFFFFF'), 'tee', 'sailor'),
    (rgb('#7FD48A'), 'long', 'pocket'),
    (rgb('#A070E0'), 'puff', 'star'),
]


def top_outline(sleeve):
    body = [(380, 824), (394, 836), (412, 832), (428, 822), (436, 806), (440, 778), (426, 772),
            (420, 780), (414, 742), (410, 702), (418, 666), (380, 660), (342, 666), (350, 702),
            (346, 742), (340, 780), (334, 772), (320, 778), (324, 806), (332, 822), (348, 832),
            (366, 836)]
    return body


def _sleeves(c, kind, col):
    for sgn in (-1, 1):
        if kind == 'puff':
            X, Y = L(380 + sgn * 48, 800)
            ellipse(c, X, Y, 15, 15)
            paint(c, col, lw=LW, shade=0.25)
        elif kind == 'long':
            pts = LP([(380 + sgn * 46, 814), (380 + sgn * 53, 765), (380 + sgn * 57, 712), (380 + sgn * 59, 648)])
            ribbon(c, pts, lambda s: 25 - 5 * s, n=6)
            paint(c, col, lw=LW, shade=0.2)
            X, Y = L(380 + sgn * 59, 646)
            ellipse(c, X, Y, 12, 4)
            paint(c, darker(col, 0.12), lw=LW, shade=0)


def draw_top(c, item):
    col, sleeve, deco = TOPS[item - 1]
    _sleeves(c, sleeve, col)
    pts = top_outline(sleeve)
    _shape(c, pts, 0.4)
    paint(c, col, lw=LW, shade=0.18)
    if deco == 'heart':
        X, Y = L(380, 760)
        heart(c, X, Y, 10)
        paint(c, P.HOT_PINK, lw=1.2, shade=0.3)
    elif deco == 'collar':
        for sgn in (-1, 1):
            _shape(c, [(380, 826), (380 + sgn * 16, 838), (380 + sgn * 22, 824), (380 + sgn * 6, 818)], 0.4)
            paint(c, (1, 1, 1), lw=1.1, shade=0.05)
        for y in (790, 760, 730):
            X, Y = L(380, y)
            ellipse(c, X, Y, 2.2, 2.2)
            fill(c, darker(col, 0.3))
    elif deco == 'sailor':
        _clip_shape(c, pts, lambda: _stripes(c, 320, 440, 672, 800, 22, 5, [rgb('#4C9BE8')]), 0.4)
        _shape(c, [(352, 834), (380, 796), (408, 834), (420, 824), (380, 780), (340, 824)], 0.3)
        paint(c, rgb('#3C4F9E'), lw=1.1, shade=0.1)
        X, Y = L(380, 792)
        heart(c, X, Y, 5)
        fill(c, P.RED)
    elif deco == 'pocket':
        _shape(c, [(360, 720), (400, 720), (404, 690), (356, 690)], 0.3)
        paint(c, darker(col, 0.1), lw=1.1, shade=0.1)
        for sgn in (-1, 1):
            c.new_path()
            c.move_to(*L(380 + sgn * 6, 824))
            c.line_to(*L(380 + sgn * 8, 790))
            stroke(c, (1, 1, 1), 1.6)
    elif deco == 'star':
        X, Y = L(380, 762)
        rounded_star(c, X, Y, 12, 6)
        paint(c, P.YELLOW, lw=1.2, shade=0.3)
        for x, y in ((360, 800), (402, 720), (364, 706), (398, 800)):
            X, Y = L(x, y)
            sparkle(c, X, Y, 4)
            fill(c, (1, 1, 1), 0.9)


# ------------------------------------------------------------ bottoms

BOTTOMS = [
    (rgb('#5C8FD8'), 'jeans'),
    (rgb('#FF9CC8'), 'tutu'),
    (rgb('#E8505A'), 'plaid'),
    (rgb('#FFC94A'), 'shorts'),
    (rgb('#33B5B0'), 'maxi'),
    (rgb('#A070E0'), 'capri'),
]


def _trouser_legs(c, col, y_end):
    from .girl import leg_points, leg_width
    parts = []
    for sgn in (-1, 1):
        pts = [p for p in leg_points(sgn, 640) if p[1] >= y_end]
        if pts[-1][1] != y_end:
            pts.append((380 + sgn * 17 - sgn * 2, y_end))
        s_end = (610 - y_end) / (610 - 262.0)
        parts.append(lambda pts=LP(pts), s_end=s_end: ribbon(c, pts, lambda s: leg_width(s * s_end) + 8, n=6))
    parts.append(lambda: _shape(c, [(350, 708), (410, 708), (424, 640), (420, 598), (340, 598), (336, 640)], 0.3))
    return parts


def draw_bottom(c, item):
    col, kind = BOTTOMS[item - 1]
    if kind in ('jeans', 'capri', 'shorts'):
        y_end = {'jeans': 282, 'capri': 390, 'shorts': 566}[kind]
        union(c, _trouser_legs(c, col, y_end), col, LW / 2, shade=0.16)
        if kind == 'jeans':
            for sgn in (-1, 1):
                X, Y = L(380 + sgn * 13, 290)
                rrect_c(c, X, Y, 25, 9, 3)
                paint(c, lighter(col, 0.2), lw=1.1, shade=0.1)
            c.new_path()
            c.move_to(*L(380, 700))
            c.line_to(*L(380, 600))
            stroke(c, darker(col, 0.2), 1.2)
        if kind == 'shorts':
            for sgn in (-1, 1):
                X, Y = L(380 + sgn * 24, 580)
                heart(c, X, Y, 4)
                fill(c, P.HOT_PINK)
        if kind == 'capri':
            _dots(c, 350, 412, 420, 690, 22, 2.2, (1, 1, 1), 0.8)
        X, Y = L(380, 700)
        rrect_c(c, X, Y, 52, 7, 3)
        paint(c, darker(col, 0.15), lw=1.0, shade=0.1)
        return
    if kind == 'tutu':
        for layer, (y, w) in enumerate(((580, 78), (600, 70), (622, 60))):
            pts = [(380 - w * 0.45, 708)]
            n = 9
            for i in range(n + 1):
                x = 380 - w + 2 * w * i / n
                pts.append((x, y - (8 if i % 2 else 0)))
            pts.append((380 + w * 0.45, 708))
            _shape(c, pts, 0.35)
            paint(c, lighter(col, 0.12 * layer), lw=LW, shade=0.1)
        _dots(c, 320, 440, 600, 690, 20, 2, (1, 1, 1), 0.85)
    elif kind == 'plaid':
        pts = [(352, 708), (408, 708), (432, 548), (380, 538), (328, 548)]
        _shape(c, pts, 0.25)
        paint(c, col, lw=LW, shade=0.15)

        def plaid():
            for x in range(330, 440, 16):
                c.new_path()
                c.move_to(*L(x, 710))
                c.line_to(*L(x + (x - 380) * 0.3, 540))
                stroke(c, darker(col, 0.25), 2.2, 0.8)
            _stripes(c, 320, 440, 560, 700, 26, 2.4, [rgb('#FFD84A')], 0.8)
        _clip_shape(c, pts, plaid, 0.25)
    elif kind == 'maxi':
        pts = [(352, 708), (408, 708), (424, 560), (448, 330), (380, 318), (312, 330), (336, 560)]
        _shape(c, pts, 0.35)
        paint(c, col, lw=LW, shade=0.15)
        _clip_shape(c, pts, lambda: _dots(c, 310, 450, 340, 700, 30, 3.5, (1, 1, 1), 0.8, shape='flower'), 0.35)
    X, Y = L(380, 702)
    rrect_c(c, X, Y, 52, 8, 3)
    paint(c, darker(col, 0.15), lw=1.0, shade=0.1)


# ------------------------------------------------------------ full dresses

DRESSES = [
    (rgb('#FF9CC8'), 'gown', 406),
    (rgb('#FFD84A'), 'sun', 520),
    (rgb('#E8454F'), 'party', 520),
    (rgb('#8FE3C5'), 'fairy', 470),
    (rgb('#3C4F9E'), 'stars', 500),
    (rgb('#FFA23F'), 'polka', 540),
    (rgb('#C9A4F2'), 'long', 410),
]


def draw_dress(c, item):
    col, kind, hem = DRESSES[item - 1]
    if kind in ('gown', 'party', 'polka'):
        _sleeves(c, 'puff', lighter(col, 0.1))
    bodice = [(380, 824), (396, 836), (414, 832), (424, 800), (414, 742), (410, 700), (350, 700), (346, 742),
              (336, 800), (346, 832), (364, 836)]
    if kind in ('sun', 'fairy', 'stars', 'long'):
        bodice = [(380, 812), (400, 818), (414, 818), (416, 742), (410, 700), (350, 700), (344, 742),
                  (346, 818), (360, 818)]
        for sgn in (-1, 1):
            c.new_path()
            c.move_to(*L(380 + sgn * 26, 816))
            c.line_to(*L(380 + sgn * 22, 836))
            stroke(c, col, 3)
    half = {'gown': 130, 'sun': 64, 'party': 70, 'fairy': 66, 'stars': 58, 'polka': 56, 'long': 80}[kind]
    if kind == 'fairy':
        skirt = [(352, 706), (408, 706)]
        n = 7
        for i in range(n + 1):
            x = 380 + half - 2 * half * i / n
            skirt.append((x, hem + (0 if i % 2 == 0 else 34)))
    else:
        skirt = [(352, 706), (408, 706), (380 + half * 0.55, 600), (380 + half, hem + 10),
                 (380 + half * 0.5, hem - 4), (380, hem - 8), (380 - half * 0.5, hem - 4), (380 - half, hem + 10),
                 (380 - half * 0.55, 600)]
    _shape(c, skirt, 0.3 if kind != 'fairy' else 0.15)
    paint(c, col, lw=LW, shade=0.18)

    def deco():
        if kind == 'gown':
            for i in range(3):
                y = 640 - i * 80
                c.new_path()
                c.move_to(*L(330 - i * 20, y))
                c.curve_to(*L(360, y - 30), *L(400, y - 30), *L(430 + i * 20, y))
                stroke(c, lighter(col, 0.4), 3, 0.8)
            _dots(c, 260, 500, 420, 690, 34, 3, (1, 1, 1), 0.9, shape='star')
        elif kind == 'sun':
            _dots(c, 310, 450, 530, 700, 26, 5, (1, 1, 1), 0.85, shape='flower')
        elif kind == 'stars':
            _dots(c, 310, 450, 510, 700, 24, 4.5, P.YELLOW, 1.0, shape='star')
        elif kind == 'polka':
            _dots(c, 310, 450, 550, 700, 20, 4, (1, 1, 1), 0.9)
        elif kind == 'long':
            g = cairo.LinearGradient(0, L(0, 700)[1], 0, L(0, 410)[1])
            g.add_color_stop_rgba(0, 1, 1, 1, 0)
            g.add_color_stop_rgba(1, *rgb('#FF9CC8'), 0.8)
            c.set_source(g)
            c.paint()
            _dots(c, 290, 470, 430, 560, 28, 3, (1, 1, 1), 0.9, shape='star')
        elif kind == 'fairy':
            _dots(c, 300, 460, 480, 690, 30, 3, (1, 1, 1), 0.9, shape='heart')
    _clip_shape(c, skirt, deco, 0.3 if kind != 'fairy' else 0.15)
    _shape(c, bodice, 0.35)
    paint(c, darker(col, 0.04), lw=LW, shade=0.2)
    if kind == 'party':
        for sgn in (-1, 1):
            c.new_path()
            c.move_to(*L(380, 702))
            c.curve_to(*L(380 + sgn * 10, 724), *L(380 + sgn * 26, 720), *L(380 + sgn * 24, 702))
            c.curve_to(*L(380 + sgn * 26, 684), *L(380 + sgn * 10, 680), *L(380, 702))
            paint(c, P.PINK, lw=1.2, shade=0.3)
        X, Y = L(380, 702)
        ellipse(c, X, Y, 4, 5)
        paint(c, P.HOT_PINK, lw=1.0)
    else:
        X, Y = L(380, 703)
        rrect_c(c, X, Y, 54, 7, 3)
        paint(c, lighter(col, 0.35), lw=1.0, shade=0.1)
    if kind == 'gown':
        X, Y = L(380, 790)
        rounded_star(c, X, Y, 8, 4)
        paint(c, P.YELLOW, lw=1.0)


# ------------------------------------------------------------ stockings

STOCKINGS = [
    (rgb('#FFFFFF'), 'plain', None, 600),
    (rgb('#FFB3D4'), 'plain', None, 600),
    (rgb('#FFFFFF'), 'stripes', rgb('#E8454F'), 600),
    (rgb('#8FD7F0'), 'dots', rgb('#FFFFFF'), 600),
    (rgb('#C9A4F2'), 'hearts', rgb('#FF4FA0'), 600),
    (rgb('#FFE27A'), 'stars', rgb('#FFA23F'), 600),
    (rgb('#FFFFFF'), 'bands', rgb('#FF8FC0'), 440),
    (rgb('#FFFFFF'), 'rainbow', None, 600),
    (rgb('#FFFFFF'), 'stripes', rgb('#3A2C34'), 600),
    (rgb('#B8F0D8'), 'lace', rgb('#4DB88A'), 600),
    (rgb('#7FD1F5'), 'bows', rgb('#3C4F9E'), 440),
    (rgb('#E8D4FF'), 'sparkle', rgb('#FFFFFF'), 600),
]


def _leg_builders(c, top, grow=2.5):
    from .girl import leg_points, leg_width
    out = []
    for sgn in (-1, 1):
        s0 = (610 - top) / (610 - 262.0)

        def build(pts=LP(leg_points(sgn, top)), s0=s0):
            ribbon(c, pts, lambda s: leg_width(s0 + (1 - s0) * s) + grow, n=6)
        out.append(build)
    return out


def draw_stocking(c, item):
    col, kind, col2, top = STOCKINGS[item - 1]
    legs = _leg_builders(c, top)
    union(c, legs, col, LW / 2, shade=0.1)

    def pattern():
        if kind == 'stripes':
            _stripes(c, 330, 430, 262, top, 14, 4.5, [col2])
        elif kind == 'dots':
            _dots(c, 340, 420, 270, top, 14, 2.4, col2)
        elif kind == 'hearts':
            _dots(c, 340, 420, 275, top, 18, 3.6, col2, shape='heart')
        elif kind == 'stars':
            _dots(c, 340, 420, 275, top, 18, 4, col2, shape='star')
        elif kind == 'bands':
            _stripes(c, 330, 430, top - 12, top - 4, 8, 4, [col2])
        elif kind == 'rainbow':
            _stripes(c, 330, 430, 262, top, 10, 5.5, [rgb(h) for h in ('#FF5A6A', '#FFA23F', '#FFD84A', '#6CD89A', '#5CB8F2', '#A070E0')])
        elif kind == 'lace':
            for x in range(320, 440, 10):
                c.new_path()
                c.move_to(*L(x, 262))
                c.line_to(*L(x + 60, top))
                c.move_to(*L(x + 60, 262))
                c.line_to(*L(x, top))
                stroke(c, col2, 1.0, 0.8)
        elif kind == 'bows':
            _stripes(c, 330, 430, top - 8, top - 8, 8, 4, [col2])
        elif kind == 'sparkle':
            _dots(c, 340, 420, 275, top, 16, 3.2, col2, shape='star')
    masked(c, legs, pattern)
    if kind == 'bows':
        for sgn in (-1, 1):
            X, Y = L(380 + sgn * 16, top - 8)
            for d in (-1, 1):
                c.new_path()
                c.move_to(X, Y)
                c.line_to(X + d * 7, Y + 4)
                c.line_to(X + d * 7, Y - 4)
                c.close_path()
                paint(c, col2, lw=0.8, shade=0.2)


# ------------------------------------------------------------ shoes

# kind, colour, second colour
SHOES = [
    ('maryjane', rgb('#E8454F'), None),
    ('sneaker', rgb('#FF8FC0'), rgb('#FFFFFF')),
    ('flat', rgb('#FFD84A'), rgb('#FF4FA0')),
    ('boot', rgb('#9A6444'), rgb('#F5B82E')),
    ('sandal', rgb('#4C9BE8'), rgb('#FFD84A')),
    ('rain', rgb('#FFD84A'), rgb('#FFFFFF')),
    ('sneaker', rgb('#5DC178'), rgb('#FFFFFF')),
    ('maryjane', rgb('#3A2C34'), None),
    ('flat', rgb('#C9A4F2'), rgb('#FFFFFF')),
    ('slipper', rgb('#FFB3D4'), rgb('#FFFFFF')),
    ('boot', rgb('#FFFFFF'), rgb('#FF8FC0')),
    ('heel', rgb('#FF4FA0'), rgb('#FFD84A')),
    ('sandal', rgb('#FFA23F'), rgb('#FFFFFF')),
    ('rain', rgb('#FF8FC0'), rgb('#FFFFFF')),
    ('sneaker', rgb('#7FD1F5'), rgb('#FFD84A')),
    ('heel', rgb('#9A6BD8'), rgb('#FFFFFF')),
    ('slipper', rgb('#8FE3C5'), rgb('#FFFFFF')),
]


def _one_shoe(c, sgn, kind, col, col2):
    fx, fy = L(380 + sgn * 22, 256)
    c.save()
    c.translate(fx, fy)
    c.scale(sgn, 1)
    if kind in ('boot', 'rain'):
        top = 42 if kind == 'boot' else 52
        rrect_c(c, -2, top / 2 - 4, 24, top, 6)
        paint(c, col, lw=LW, shade=0.2)
        if kind == 'boot':
            rrect_c(c, -2, top - 6, 26, 7, 3)
            paint(c, col2, lw=1.0, shade=0.2)
        else:
            for y in (10, 24, 38):
                ellipse(c, -2, y, 3, 3)
                fill(c, col2, 0.9)
    # the foot part, toe pointing outwards
    smooth_poly(c, [(-10, -6), (-11, 6), (2, 9), (16, 6), (20, -1), (16, -7), (0, -8)], 0.5)
    paint(c, col, lw=LW, shade=0.25)
    if kind != 'slipper':
        smooth_poly(c, [(-11, -7), (17, -7), (20, -3), (16, -9), (-10, -10)], 0.4)
        fill(c, darker(col, 0.35) if kind != 'sneaker' else col2)
    if kind == 'maryjane':
        c.new_path()
        c.move_to(-6, 8)
        c.line_to(4, 11)
        stroke(c, darker(col, 0.2), 2.6)
        gloss(c, 10, 2, 4, 2, 0.7)
    elif kind == 'sneaker':
        for x in (0, 5, 10):
            c.new_path()
            c.move_to(x - 2, 7)
            c.line_to(x + 2, 3)
            stroke(c, col2, 1.4)
    elif kind == 'flat':
        ellipse(c, 12, 3, 4, 3)
        fill(c, col2)
    elif kind == 'sandal':
        c.new_path()
        c.move_to(-8, -4)
        c.line_to(-4, 12)
        c.move_to(6, -4)
        c.line_to(10, 8)
        stroke(c, col2, 2.2)
    elif kind == 'slipper':
        ellipse(c, 12, 6, 6, 6)
        paint(c, col2, lw=1.0, shade=0.1)
    elif kind == 'heel':
        rrect_c(c, -10, -12, 4, 8, 1.5)
        fill(c, darker(col, 0.3))
        star(c, 10, 3, 4.2, 1.8)
        fill(c, col2)
    c.restore()


def draw_shoes(c, item):
    kind, col, col2 = SHOES[item - 1]
    for sgn in (-1, 1):
        _one_shoe(c, sgn, kind, col, col2)


# ------------------------------------------------------------ necklaces

NECKLACES = ['heart', 'pearls', 'star', 'rainbow', 'flower', 'crystal', 'locket', 'choker', 'moon',
             'butterfly', 'coin', 'candy']


def _chain_points(dip=30.0, n=12):
    pts = []
    for i in range(n + 1):
        t = math.pi * i / n
        x = 380 - 14 * math.cos(t)
        y = 838 - dip * math.sin(t)
        pts.append(L(x, y))
    return pts


def draw_necklace(c, item):
    kind = NECKLACES[item - 1]
    px, py = L(380, 806)
    if kind == 'choker':
        pts = _chain_points(10)
        ribbon(c, pts, lambda s: 4.5, n=4)
        paint(c, P.HOT_PINK, lw=0.9, shade=0.2)
        X, Y = L(380, 828)
        for d in (-1, 1):
            c.new_path()
            c.move_to(X, Y)
            c.line_to(X + d * 6, Y + 3)
            c.line_to(X + d * 6, Y - 3)
            c.close_path()
            paint(c, P.HOT_PINK, lw=0.8, shade=0.2)
        return
    if kind in ('pearls', 'rainbow', 'candy'):
        pts = _chain_points(28, 14)
        cols = {'pearls': [P.CREAM], 'rainbow': [rgb(h) for h in ('#FF5A6A', '#FFA23F', '#FFD84A', '#6CD89A', '#5CB8F2', '#A070E0')],
                'candy': [P.PINK, P.MINT, P.YELLOW, P.SKY]}[kind]
        for i, (x, y) in enumerate(pts):
            ellipse(c, x, y, 2.8, 2.8)
            paint(c, cols[i % len(cols)], lw=0.7, shade=0.3)
        return
    pts = _chain_points(24 if kind != 'coin' else 28)
    c.new_path()
    c.move_to(*pts[0])
    for p in pts[1:]:
        c.line_to(*p)
    stroke(c, P.GOLD if kind not in ('moon', 'crystal') else P.SILVER, 1.4)
    px, py = pts[len(pts) // 2]
    py -= 5
    if kind == 'heart':
        heart(c, px, py, 6)
        paint(c, P.RED, lw=0.9, shade=0.3)
    elif kind == 'star':
        rounded_star(c, px, py, 7, 3.5)
        paint(c, P.YELLOW, lw=0.9, shade=0.3)
    elif kind == 'flower':
        flower(c, px, py, 6.5)
        paint(c, P.PINK, lw=0.9, shade=0.2)
        ellipse(c, px, py, 2, 2)
        fill(c, P.YELLOW)
    elif kind == 'crystal':
        c.new_path()
        c.move_to(px, py + 5)
        c.line_to(px + 4.5, py)
        c.line_to(px, py - 8)
        c.line_to(px - 4.5, py)
        c.close_path()
        paint(c, P.SKY, lw=0.8, shade=0.4)
    elif kind == 'locket':
        ellipse(c, px, py, 5.5, 6)
        paint(c, P.GOLD, lw=0.9, shade=0.35)
        heart(c, px, py, 2.5)
        fill(c, P.RED)
    elif kind == 'moon':
        c.push_group()
        ellipse(c, px, py, 6, 6)
        paint(c, P.SILVER, lw=0.8, shade=0.3)
        c.set_operator(cairo.OPERATOR_CLEAR)
        ellipse(c, px + 3.5, py + 2, 5, 5)
        c.fill()
        c.pop_group_to_source()
        c.rectangle(px - 8, py - 8, 16, 16)
        c.fill()
    elif kind == 'butterfly':
        for d in (-1, 1):
            ellipse(c, px + d * 4, py + 2, 4, 3.5)
            paint(c, P.LILAC, lw=0.7, shade=0.2)
            ellipse(c, px + d * 3, py - 3, 3, 2.5)
            paint(c, P.PINK, lw=0.7, shade=0.2)
        ellipse(c, px, py, 1.2, 4)
        fill(c, P.INK)
    elif kind == 'coin':
        ellipse(c, px, py, 6, 6)
        paint(c, P.GOLD, lw=0.9, shade=0.35)
        star(c, px, py, 3, 1.3)
        fill(c, lighter(P.GOLD, 0.5))


# ------------------------------------------------------------ eye masks

MASKS = [
    (rgb('#FF8FC0'), 'feathers'),
    (rgb('#F5B82E'), 'gems'),
    (rgb('#7FD1F5'), 'butterfly'),
    (rgb('#A070E0'), 'sparkle'),
    (rgb('#E8454F'), 'bow'),
    (rgb('#5DC178'), 'leaves'),
    (rgb('#3A2C34'), 'cat'),
    (rgb('#FFFFFF'), 'rainbow'),
    (rgb('#DCDDE8'), 'stars'),
    (rgb('#8FE3C5'), 'flowers'),
]


def _eye_centres():
    from .girl import DRESS, EYES
    return [DRESS.point(x, y) for x, y in EYES]


def _mask_band(c, kind):
    (lx, ly), (rx, ry) = _eye_centres()
    cx, cy = (lx + rx) / 2, (ly + ry) / 2
    if kind == 'butterfly':
        for d in (-1, 1):
            ex = cx + d * 19.5
            smooth_poly(c, [(cx, cy + 3), (ex - d * 2, cy + 14), (ex + d * 18, cy + 12), (ex + d * 17, cy - 3),
                            (ex + d * 6, cy - 11), (cx + d * 3, cy - 6)], 0.5)
        return
    smooth_poly(c, [(cx - 38, cy + 8), (cx - 20, cy + 12), (cx - 4, cy + 7), (cx, cy + 4), (cx + 4, cy + 7),
                    (cx + 20, cy + 12), (cx + 38, cy + 8), (cx + 34, cy - 5), (cx + 16, cy - 11), (cx + 3, cy - 7),
                    (cx, cy - 8), (cx - 3, cy - 7), (cx - 16, cy - 11), (cx - 34, cy - 5)], 0.45)


def draw_eye_mask(c, item):
    col, kind = MASKS[item - 1]
    (lx, ly), (rx, ry) = _eye_centres()
    cx, cy = (lx + rx) / 2, (ly + ry) / 2
    top = cy + 12
    # decoration behind the band
    if kind == 'feathers':
        for i, (dx, a) in enumerate(((22, 12), (30, -8), (14, 30))):
            c.save()
            c.translate(cx + dx, top - 2)
            c.rotate(math.radians(a))
            ellipse(c, 0, 26, 6, 28)
            paint(c, (P.HOT_PINK, P.LILAC, P.SKY)[i], lw=0.9, shade=0.3)
            c.new_path()
            c.move_to(0, 0)
            c.line_to(0, 50)
            stroke(c, (1, 1, 1), 0.8)
            c.restore()
    elif kind == 'cat':
        for d in (-1, 1):
            c.new_path()
            c.move_to(cx + d * 14, top - 3)
            c.line_to(cx + d * 28, top + 16)
            c.line_to(cx + d * 34, top - 6)
            c.close_path()
            paint(c, col, lw=0.9, shade=0.2)
    elif kind == 'bow':
        for d in (-1, 1):
            c.new_path()
            c.move_to(cx, top + 2)
            c.curve_to(cx + d * 8, top + 18, cx + d * 22, top + 14, cx + d * 20, top + 2)
            c.curve_to(cx + d * 22, top - 8, cx + d * 8, top - 10, cx, top + 2)
            paint(c, P.PINK, lw=0.9, shade=0.3)
    _mask_band(c, kind)
    paint(c, col, lw=1.1, shade=0.25)
    c.save()
    _mask_band(c, kind)
    c.clip()
    if kind == 'rainbow':
        for i, h in enumerate(('#FF5A6A', '#FFA23F', '#FFD84A', '#6CD89A', '#5CB8F2')):
            c.new_path()
            c.move_to(cx - 40, cy + 9 - i * 4.2)
            c.line_to(cx + 40, cy + 9 - i * 4.2)
            stroke(c, rgb(h), 4.4)
    elif kind == 'sparkle':
        for x, y in ((cx - 26, cy + 4), (cx + 26, cy + 4), (cx, cy - 4), (cx - 12, cy - 8), (cx + 12, cy - 8)):
            sparkle(c, x, y, 3.2)
            fill(c, (1, 1, 1), 0.95)
    elif kind == 'leaves':
        for x in range(-36, 40, 9):
            c.save()
            c.translate(cx + x, cy + 8)
            c.rotate(0.6 if x > 0 else -0.6)
            ellipse(c, 0, 0, 2.5, 5)
            c.restore()
            fill(c, lighter(col, 0.4))
    c.restore()
    # eye holes
    c.save()
    c.set_operator(cairo.OPERATOR_CLEAR)
    for x, y in _eye_centres():
        ellipse(c, x, y, 9.5, 7)
        c.fill()
    c.restore()
    for x, y in _eye_centres():
        ellipse(c, x, y, 9.5, 7)
        stroke(c, darker(col, 0.3) if kind != 'cat' else P.PINK, 1.0)
    if kind == 'gems':
        for x, y, h in ((cx, cy + 9, '#E8454F'), (cx - 30, cy + 5, '#4C9BE8'), (cx + 30, cy + 5, '#5DC178')):
            c.new_path()
            c.move_to(x, y + 4)
            c.line_to(x + 3.5, y)
            c.line_to(x, y - 4)
            c.line_to(x - 3.5, y)
            c.close_path()
            paint(c, rgb(h), lw=0.6, shade=0.4)
    elif kind == 'stars':
        for x, y, r in ((cx + 34, top + 6, 6), (cx - 34, top + 4, 4.5), (cx, top + 2, 4)):
            rounded_star(c, x, y, r, r * 0.5)
            paint(c, P.YELLOW, lw=0.8, shade=0.3)
    elif kind == 'flowers':
        for x, y in ((cx - 30, top), (cx + 32, top - 1)):
            flower(c, x, y, 6)
            paint(c, P.PINK, lw=0.8, shade=0.2)
            ellipse(c, x, y, 2, 2)
            fill(c, P.YELLOW)
    elif kind == 'butterfly':
        for d in (-1, 1):
            c.new_path()
            c.move_to(cx, cy + 6)
            c.curve_to(cx + d * 2, cy + 14, cx + d * 6, cy + 18, cx + d * 8, cy + 20)
            stroke(c, P.INK, 0.9)
