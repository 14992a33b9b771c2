"""Dress-up accessories: necklaces and eye masks, drawn where the dress-up girl wears them."""
import math

import cairo

from . import palette as P
from .draw import (ellipse, paint, fill, stroke, ribbon, darker, lighter, heart, star, rounded_star,
                   sparkle, flower, rgb, smooth_poly)
from .body import L


# ------------------------------------------------------------ necklaces

NECKLACES = ['heart', 'pearls', 'star', 'rainbow', 'flower', 'crystal', 'locket', 'choker', 'moon',
             'butterfly', 'coin', 'candy']


def _chain_points(dip=30.0, n=12):
    pts = []
    for i in range(n + 1):
        t = math.pi * i / n
        x = 380 - 11.5 * math.cos(t)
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
