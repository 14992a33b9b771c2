"""What lies on the spa girl's face: towel, dirt, foam, masks, pimples, stray hairs, drops."""
import math

import cairo

from .draw import (ellipse, paint, fill, stroke, soft_spot, gloss, ribbon, taper, taper_to, darker,
        smooth_poly, rng, rgb)
from . import girl as G
from .girl import hu, hpath
from . import looks as K
from . import palette as P


def draw_spa_body(c, hair_col=P.HAIR_CHESTNUT):
    f = G.BIG
    G.draw_bust(c, f, 'robe')
    G.draw_face_base(c, f)
    K.draw_brow(c, f, 1)
    G.draw_side_locks(c, f, hair_col)


def draw_head_towel(c):
    f = G.BIG
    towel = rgb('#FFF2F7')
    stripe = rgb('#FF9CC4')
    dome = hpath([(-1.1, 0.62), (-1.12, 0.95), (-0.85, 1.35), (-0.3, 1.6), (0.35, 1.62), (0.9, 1.42),
                  (1.16, 1.0), (1.14, 0.62), (0.95, 0.8), (0.0, 1.04), (-0.95, 0.8)])
    smooth_poly(c, dome, 0.45)
    paint(c, towel, lw=f.lw(5), shade=0.1)
    # folds of the wrap
    c.save()
    smooth_poly(c, dome, 0.45)
    c.clip()
    for a, b in (((-1.0, 0.7), (0.6, 1.55)), ((-0.9, 1.0), (0.2, 1.62)), ((-0.2, 0.88), (1.1, 1.35))):
        ribbon(c, hpath([a, ((a[0] + b[0]) / 2 + 0.05, (a[1] + b[1]) / 2 + 0.12), b]), taper(f.lw(5), 1), n=6)
        fill(c, darker(towel, 0.12))
    for a, b in (((-1.05, 0.95), (0.0, 1.66)), ((0.0, 0.98), (1.2, 1.15))):
        ribbon(c, hpath([a, ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2 + 0.1), b]), lambda s: 14, n=6)
        fill(c, stripe, 0.85)
    c.restore()
    # the rolled band across the forehead
    band = hpath([(-1.08, 0.62), (-0.8, 0.9), (-0.4, 1.0), (0.0, 1.03), (0.4, 1.0), (0.8, 0.9), (1.1, 0.62)])
    ribbon(c, band, lambda s: 34 + 6 * math.sin(math.pi * s), n=8)
    paint(c, towel, lw=f.lw(4.5), shade=0.18)
    ribbon(c, band[1:-1], lambda s: 5, n=8)
    fill(c, stripe, 0.9)
    # the twist on top
    x, y = hu(0.42, 1.62)
    for r, a in ((46, 0.0), (30, 0.0)):
        ellipse(c, x, y + (46 - r) * 0.4, r * 1.25, r * 0.9)
        paint(c, towel, lw=f.lw(4.5), shade=0.2)
    ribbon(c, [(x - 40, y + 4), (x, y + 14), (x + 42, y + 2)], taper(f.lw(5), 1), n=6)
    fill(c, darker(towel, 0.15))


def _face_points(seed, n, margin=0.82, avoid_eyes=True, avoid_mouth=False):
    """n points spread evenly over the face: one per cell of a jittered grid."""
    r = rng(seed)
    cells = []
    k = 2
    while True:
        step = 2.0 * margin / k
        cells = []
        for j in range(k):
            for i in range(k):
                u = -margin + (i + r.uniform(0.15, 0.85)) * step
                v = -margin + (j + r.uniform(0.15, 0.85)) * step * (0.9 + margin) / (2 * margin)
                if u * u + v * v > margin * margin:
                    continue
                x, y = hu(u, v)
                if avoid_eyes and any(abs(x - ex) < 52 and abs(y - ey) < 40 for ex, ey in G.EYES):
                    continue
                if avoid_mouth and abs(x - G.MOUTH[0]) < 48 and abs(y - G.MOUTH[1]) < 28:
                    continue
                cells.append((x, y, r.random()))
        if len(cells) >= n or k > 40:
            break
        k += 1
    r.shuffle(cells)
    return cells[:n]


def _blob(c, x, y, r, seed, lobes=7, rough=0.28):
    g = rng(seed)
    pts = []
    for i in range(lobes):
        a = 2 * math.pi * i / lobes + g.uniform(-0.2, 0.2)
        rr = r * (1 + g.uniform(-rough, rough))
        pts.append((x + rr * math.cos(a), y + rr * math.sin(a)))
    smooth_poly(c, pts, 0.6)


def draw_dirt(c, layer):
    """Three dirt layers, each its own colour and texture so each wash shows."""
    c.save()
    ellipse(c, G.HEAD[0], G.HEAD[1], G.HEAD_R[0] - 6, G.HEAD_R[1] - 6)
    c.clip()
    if layer == 1:
        col = rgb('#8C6239')
        for i, (x, y, t) in enumerate(_face_points(11, 9, 0.78)):
            _blob(c, x, y, 26 + 18 * t, 100 + i)
            fill(c, col, 0.62)
            _blob(c, x + 6, y + 4, 10 + 6 * t, 200 + i)
            fill(c, darker(col, 0.2), 0.55)
    elif layer == 2:
        col = rgb('#6E6A78')
        for i, (x, y, t) in enumerate(_face_points(22, 26, 0.86)):
            ellipse(c, x, y, 5 + 6 * t, 5 + 6 * t)
            fill(c, col, 0.6)
        for i, (x, y, t) in enumerate(_face_points(23, 5, 0.7)):
            soft_spot(c, x, y, 40, 26, col, 0.45)
    else:
        col = rgb('#8FA04A')
        for i, (x, y, t) in enumerate(_face_points(33, 7, 0.8)):
            _blob(c, x, y, 18 + 12 * t, 300 + i, lobes=9, rough=0.35)
            fill(c, col, 0.55)
            gloss(c, x - 5, y + 6, 5, 3, 0.35)
    c.restore()


def _mask_region(c, grow=0.0):
    ellipse(c, G.HEAD[0], G.HEAD[1] + 4, G.HEAD_R[0] - 10 + grow, G.HEAD_R[1] - 12 + grow)


def _holes(c):
    """Eye and mouth holes of the treatments."""
    c.save()
    c.set_operator(cairo.OPERATOR_CLEAR)
    for x, y in G.EYES:
        ellipse(c, x, y, G.EYE_R[0] + 12, G.EYE_R[1] + 10)
        c.fill()
    ellipse(c, G.MOUTH[0], G.MOUTH[1], 46, 26)
    c.fill()
    c.restore()


def draw_foam(c):
    c.push_group()
    _mask_region(c, grow=-4)
    fill(c, rgb('#FFFFFF'), 0.88)
    pts = _face_points(44, 150, 0.97, avoid_eyes=False)
    for x, y, t in pts:
        r = 12 + 15 * t
        ellipse(c, x, y, r, r)
        paint(c, rgb('#FFFFFF'), line=rgb('#BFE3F7'), lw=2.5, shade=0.0)
    for x, y, t in pts:
        if t > 0.35:
            r = 12 + 15 * t
            gloss(c, x + r * 0.35, y + r * 0.35, r * 0.22, r * 0.18, 0.9)
    _holes(c)
    c.pop_group_to_source()
    _face_box(c)


def _face_box(c):
    c.rectangle(G.HEAD[0] - 240, G.HEAD[1] - 240, 480, 480)
    c.fill()


MASKS = [
    (rgb('#9ED36A'), rgb('#6FAE44'), 'clay'),
    (rgb('#FF9CC0'), rgb('#F0507E'), 'berry'),
    (rgb('#FFD45A'), rgb('#F0A526'), 'honey'),
]


def draw_mask(c, n):
    col, spot, kind = MASKS[n - 1]
    c.push_group()
    _mask_region(c)
    paint(c, col, line=darker(col, 0.25), lw=5, shade=0.18)
    c.save()
    _mask_region(c)
    c.clip()
    if kind == 'clay':
        for x, y, t in _face_points(51, 40, 0.9, avoid_eyes=False):
            ellipse(c, x, y, 4 + 5 * t, 3 + 4 * t)
            fill(c, spot, 0.5)
    elif kind == 'berry':
        for x, y, t in _face_points(52, 55, 0.9, avoid_eyes=False):
            c.save()
            c.translate(x, y)
            c.rotate(t * 3)
            ellipse(c, 0, 0, 2.5, 4.5)
            c.restore()
            fill(c, rgb('#FFF3B0'), 0.9)
    else:
        for i in range(4):
            y = G.HEAD[1] + 120 - i * 70
            c.new_path()
            c.move_to(G.HEAD[0] - 200, y)
            c.curve_to(G.HEAD[0] - 60, y + 26, G.HEAD[0] + 60, y - 26, G.HEAD[0] + 200, y)
            stroke(c, spot, 7, 0.35)
    gloss(c, G.HEAD[0] - 80, G.HEAD[1] + 95, 52, 26, 0.35, rot=25)
    c.restore()
    _holes(c)
    # a soft rim round each hole
    for x, y in G.EYES:
        ellipse(c, x, y, G.EYE_R[0] + 12, G.EYE_R[1] + 10)
        stroke(c, darker(col, 0.2), 3.5)
    ellipse(c, G.MOUTH[0], G.MOUTH[1], 46, 26)
    stroke(c, darker(col, 0.2), 3.5)
    c.pop_group_to_source()
    _face_box(c)


def draw_eye_dust(c, x, y, seed):
    col = rgb('#7E7290')
    soft_spot(c, x, y, 44, 17, col, stops=[(0, 0.65), (0.6, 0.4), (1, 0)])
    g = rng(seed)
    for i in range(9):
        ellipse(c, x + g.uniform(-34, 34), y + g.uniform(-10, 10), 2.5, 2.5)
        fill(c, darker(col, 0.2), 0.7)


def draw_pimple(c):
    soft_spot(c, 0, 0, 16, 16, rgb('#FF8A8A'), 0.55)
    ellipse(c, 0, 0, 9.5, 9.5)
    paint(c, rgb('#F2545B'), lw=1.6, shade=0.35)
    gloss(c, -2, 3, 3, 2.2, 0.85)


def draw_stray_hair(c, i):
    """One stray brow hair; each of the ten curls its own way."""
    g = rng(700 + i)
    a = math.radians(g.uniform(-60, 60) + (90 if i % 2 else 70))
    ln = 15 + g.uniform(0, 4)
    curl = g.uniform(-7, 7)
    x0, y0 = -ln * math.cos(a) * 0.5, -ln * math.sin(a) * 0.5
    x1, y1 = -x0, -y0
    mx, my = (x0 + x1) / 2 + curl * math.sin(a), (y0 + y1) / 2 - curl * math.cos(a)
    ribbon(c, [(x0, y0), (mx, my), (x1, y1)], taper_to(4.2, 1.4), n=6)
    fill(c, rgb('#5A3426'))


def draw_water_drop(c):
    c.new_path()
    c.move_to(0, 11)
    c.curve_to(3, 5, 9, -1, 9, -5)
    c.curve_to(9, -11, 4, -13, 0, -13)
    c.curve_to(-4, -13, -9, -11, -9, -5)
    c.curve_to(-9, -1, -3, 5, 0, 11)
    paint(c, rgb('#9FDcFF'), line=rgb('#4FA8E0'), lw=1.6, shade=0.35, alpha=0.95)
    gloss(c, -3, -4, 2.5, 4, 0.9)


def draw_eraser(c, r=40.0):
    """The round stamp that rubs colour away: opaque core, soft rim."""
    soft_spot(c, 0, 0, r, r, (1, 1, 1), stops=[(0, 1.0), (0.6, 1.0), (0.85, 0.6), (1.0, 0.0)])
