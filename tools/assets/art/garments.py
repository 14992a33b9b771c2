"""Tops, bottoms and full dresses, cut to the dress-up girl's measures (body.py).

Each item differs from its neighbours in colour, shape and print, so a small
child tells them apart in the strip.
"""
import cairo

from . import palette as P
from .draw import (ellipse, paint, fill, stroke, ribbon, darker, lighter, heart, rounded_star, sparkle,
                   rgb, rrect_c, smooth_poly)
from .body import CX, L, LP, torso_outline, arm_builder, arm_points, leg_builder, torso_half, shoulder_builder
from .cloth import shape, clip_to, dots, stripes, stitches, fold, cloth, piece, with_hole

# ------------------------------------------------------------ tops

# colour, sleeve (fraction of the arm), neckline, decoration
TOPS = [
    (rgb('#FF8FC0'), 0.28, 'round', 'heart'),
    (rgb('#FFD84A'), 'puff', 'collar', 'buttons'),
    (rgb('#FFFFFF'), 0.22, 'sailor', 'sailor'),
    (rgb('#6CCB7A'), 0.88, 'hood', 'pocket'),
    (rgb('#A070E0'), 0.0, 'straps', 'peplum'),
]
TOP_HEM = 668.0


def _neck_hole(c, kind):
    def hole():
        if kind in ('round', 'collar', 'hood'):
            ellipse(c, CX, 833, 13, 12)
        elif kind == 'sailor':
            c.new_sub_path()
            c.move_to(CX - 17, 837)
            c.line_to(CX, 805)
            c.line_to(CX + 17, 837)
            c.close_path()
        elif kind == 'straps':
            smooth_poly(c, [(CX - 30, 841), (CX - 24, 813), (CX, 801), (CX + 24, 813), (CX + 30, 841)], 0.4)
    return hole


def _neck_line(c, kind, col):
    if kind in ('round', 'hood'):
        c.new_path()
        c.arc(CX, 833, 13, 3.4, 6.02)
        stroke(c, darker(col, 0.3), 2.6)
        c.new_path()
        c.arc(CX, 833, 13, 3.4, 6.02)
        stroke(c, lighter(col, 0.3), 1.2)


def _sleeves(c, sleeve):
    out = []
    for sgn in (-1, 1):
        if sleeve == 'puff':
            x, y = L(CX + sgn * 47, 807)
            out.append(lambda x=x, y=y: ellipse(c, x, y, 15, 14))
        elif sleeve:
            out.append(arm_builder(c, sgn, sleeve, grow=3.5))
            out.append(shoulder_builder(c, sgn, grow=2.5))
    return out


def top_builders(c, sleeve, neck):
    body = piece(c, torso_outline(2.5, 831 if neck != 'straps' else 817, TOP_HEM), 0.45)
    return [body] + _sleeves(c, sleeve)


def draw_top(c, item):
    col, sleeve, neck, deco = TOPS[item - 1]
    parts = top_builders(c, sleeve, neck)
    with_hole(c, lambda: cloth(c, parts, col), _neck_hole(c, neck), (CX - 100, 600, CX + 100, 880))
    _neck_line(c, neck, col)
    line = darker(col, 0.3)
    # the hem band and cuffs, stitched
    stitches(c, [(CX - torso_half(TOP_HEM) - 1, TOP_HEM + 5), (CX + torso_half(TOP_HEM) + 1, TOP_HEM + 5)],
             darker(col, 0.25))
    if isinstance(sleeve, float) and sleeve:
        for sgn in (-1, 1):
            (x0, y0), (x1, y1) = arm_points(sgn, sleeve)[-2:]
            ribbon(c, LP([(x1 - (x1 - x0) * 0.18, y1 - (y1 - y0) * 0.18), (x1, y1)]), 14 + sleeve * 3, n=2)
            paint(c, darker(col, 0.1) if deco != 'sailor' else rgb('#3C4F9E'), lw=0.9, shade=0.1)
    # folds at the waist and under the arms
    for sgn in (-1, 1):
        fold(c, [(CX + sgn * 18, 700), (CX + sgn * 14, 684), (CX + sgn * 16, 672)], col)
        fold(c, [(CX + sgn * 33, 797), (CX + sgn * 27, 778)], col, 1.0)
    if deco == 'heart':
        heart(c, CX, 760, 11)
        paint(c, P.HOT_PINK, lw=1.2, shade=0.3)
        for dx, dy in ((-18, 787), (20, 740), (16, 795), (-20, 728)):
            heart(c, CX + dx, dy, 3.2)
            fill(c, (1, 1, 1), 0.85)
    elif deco == 'buttons':
        stitches(c, [(CX + 4, 817), (CX + 4, 672)], darker(col, 0.25))
        for y in (803, 774, 750, 726, 702):
            ellipse(c, CX, y, 2.6, 2.6)
            paint(c, (1, 1, 1), line=line, lw=0.7, shade=0.1)
        for sgn in (-1, 1):
            shape(c, [(CX, 831), (CX + sgn * 10, 841), (CX + sgn * 24, 833), (CX + sgn * 20, 819), (CX + sgn * 4, 817)], 0.5)
            paint(c, (1, 1, 1), lw=1.0, shade=0.08)
            for i in range(3):                    # the puff's gathers
                fold(c, [(CX + sgn * (38 + i * 5), 819), (CX + sgn * (39 + i * 5), 797)], col, 0.9)
    elif deco == 'sailor':
        clip_to(c, [piece(c, torso_outline(2.5, 817, TOP_HEM), 0.45)],
                lambda: stripes(c, 320, 440, 672, 805, 16, 5, [rgb('#4C9BE8')]))
        shape(c, [(CX - 30, 835), (CX - 40, 811), (CX - 14, 811), (CX, 797), (CX + 14, 811), (CX + 40, 811),
                  (CX + 30, 835), (CX + 16, 837), (CX, 805), (CX - 16, 837)], 0.25)
        paint(c, rgb('#3C4F9E'), lw=1.1, shade=0.1)
        stitches(c, [(CX - 34, 815), (CX - 14, 815), (CX, 802), (CX + 14, 815), (CX + 34, 815)], (1, 1, 1))
        for d in (-1, 1):
            smooth_poly(c, [(CX, 805), (CX + d * 10, 811), (CX + d * 9, 799)], 0.5)
            paint(c, P.RED, lw=0.9, shade=0.25)
            ribbon(c, [(CX, 803), (CX + d * 5, 791)], 3.5, n=2)
            paint(c, P.RED, lw=0.7, shade=0.2)
        ellipse(c, CX, 805, 2.8, 3)
        paint(c, darker(P.RED, 0.1), lw=0.6, shade=0)
    elif deco == 'pocket':
        # the hood folded down behind her neck, a kangaroo pocket and drawstrings
        for sgn in (-1, 1):
            shape(c, [(CX + sgn * 11, 830), (CX + sgn * 12, 846), (CX + sgn * 22, 846), (CX + sgn * 33, 833),
                      (CX + sgn * 22, 834)], 0.4)
            paint(c, darker(col, 0.1), lw=1.0, shade=0.25)
        shape(c, [(CX - 24, 720), (CX + 24, 720), (CX + 30, 684), (CX - 30, 684)], 0.2)
        paint(c, darker(col, 0.08), lw=1.0, shade=0.15)
        stitches(c, [(CX - 21, 717), (CX + 21, 717)], lighter(col, 0.5))
        for sgn in (-1, 1):
            ribbon(c, LP([(CX + sgn * 6, 825), (CX + sgn * 7, 805), (CX + sgn * 6, 793)]), 1.8, n=3)
            fill(c, (1, 1, 1))
            ellipse(c, CX + sgn * 6, 791, 2.2, 2.6)
            fill(c, (1, 1, 1))
    elif deco == 'peplum':
        # a frilled hem and gathered straps; stars on the front
        for i in range(9):
            x = CX - 36 + i * 9
            ellipse(c, x, TOP_HEM + 1, 6, 7)
            paint(c, lighter(col, 0.25), lw=0.9, shade=0.2)
        for sgn in (-1, 1):
            ribbon(c, LP([(CX + sgn * 24, 811), (CX + sgn * 28, 827), (CX + sgn * 32, 833)]), 5.5, n=3)
            paint(c, col, lw=0.9, shade=0.15)
        rounded_star(c, CX, 758, 12, 6)
        paint(c, P.YELLOW, lw=1.2, shade=0.3)
        for x, y in ((362, 795), (402, 724), (360, 716), (400, 793), (380, 700)):
            sparkle(c, x, y, 4.5)
            fill(c, (1, 1, 1), 0.95)


# ------------------------------------------------------------ bottoms

BOTTOMS = [
    (rgb('#5C8FD8'), 'jeans'),
    (rgb('#FF9CC8'), 'tutu'),
    (rgb('#E8505A'), 'plaid'),
    (rgb('#FFC94A'), 'shorts'),
    (rgb('#33B5B0'), 'maxi'),
    (rgb('#A070E0'), 'capri'),
]
WAIST = 708.0


def _hips(c, bottom=604.0):
    # a little inside the waistband and the legs, so no corner of it peeks out
    return piece(c, torso_outline(2.0, WAIST, bottom), 0.35)


def _waistband(c, col, y=WAIST - 4):
    w = torso_half(y) + 2.5
    rrect_c(c, CX, y, 2 * w, 9, 3)
    paint(c, darker(col, 0.12), lw=1.0, shade=0.15)
    stitches(c, [(CX - w + 3, y - 2.5), (CX + w - 3, y - 2.5)], lighter(col, 0.5), 0.7)


def _trousers(c, col, y_end):
    parts = [_hips(c)] + [leg_builder(c, sgn, 624, y_end, grow=7.0) for sgn in (-1, 1)]
    cloth(c, parts, col, light_r=(16, 60))
    return parts


def draw_bottom(c, item):
    col, kind = BOTTOMS[item - 1]
    seam = lighter(col, 0.55) if kind != 'shorts' else darker(col, 0.3)
    if kind in ('jeans', 'capri', 'shorts'):
        y_end = {'jeans': 284, 'capri': 392, 'shorts': 566}[kind]
        _trousers(c, col, y_end)
        for sgn in (-1, 1):
            # outer seams, and the cuff at the end of each leg
            x_end = CX + sgn * (torso_half(600) - 3)
            stitches(c, [(CX + sgn * (torso_half(690) - 2), 690), (x_end, 610)], seam)
            ribbon(c, LP([(CX + sgn * 16, y_end + 12), (CX + sgn * 16, y_end)]), 27 - (y_end - 284) * 0.02, n=2)
            paint(c, lighter(col, 0.18) if kind != 'capri' else P.PINK, lw=1.0, shade=0.1)
            if kind != 'shorts':
                fold(c, [(CX + sgn * 9, 452), (CX + sgn * 15, 446), (CX + sgn * 21, 452)], col)
                fold(c, [(CX + sgn * 10, 596), (CX + sgn * 16, 560)], col)
        if kind == 'jeans':
            stitches(c, [(CX + 6, 700), (CX + 6, 660), (CX, 650)], seam)
            for sgn in (-1, 1):
                c.new_path()
                c.move_to(*L(CX + sgn * 14, 700))
                c.curve_to(*L(CX + sgn * 16, 686), *L(CX + sgn * 24, 682), *L(CX + sgn * 30, 684))
                stitches(c, [(CX + sgn * 14, 700), (CX + sgn * 17, 687), (CX + sgn * 30, 683)], seam)
            for sgn in (-1, 1):
                heart(c, CX + sgn * 16, 320, 4)
                fill(c, P.HOT_PINK, 0.9)
        elif kind == 'shorts':
            for sgn in (-1, 1):
                heart(c, CX + sgn * 22, 590, 5)
                paint(c, P.HOT_PINK, lw=0.6, shade=0.2)
            fold(c, [(CX, 660), (CX, 610)], col)
        elif kind == 'capri':
            clip_to(c, [_hips(c)] + [leg_builder(c, s, 620, 404, 6.0) for s in (-1, 1)],
                    lambda: dots(c, 340, 420, 410, 700, 16, 2.4, (1, 1, 1), 0.85, kind='heart'))
        _waistband(c, col)
        return
    if kind == 'tutu':
        for layer, (y, w) in enumerate(((574, 66), (592, 60), (612, 52))):
            pts = [(CX - torso_half(WAIST) - 2, WAIST)]
            n = 11
            for i in range(n + 1):
                x = CX - w + 2 * w * i / n
                pts.append((x, y - (7 if i % 2 else 0)))
            pts.append((CX + torso_half(WAIST) + 2, WAIST))
            col_l = lighter(col, 0.14 * layer)
            cloth(c, [piece(c, pts, 0.35)], col_l, light_r=(20, 20))
            for i in range(1, n, 2):
                x = CX - w + 2 * w * i / n
                fold(c, [(CX + (x - CX) * 0.45, WAIST - 8), (x, y + 4)], col_l, 0.9)
        dots(c, 330, 430, 590, 690, 18, 1.8, (1, 1, 1), 0.9, kind='star')
    elif kind == 'plaid':
        pts = [(CX - torso_half(WAIST) - 2, WAIST), (CX + torso_half(WAIST) + 2, WAIST), (CX + 54, 548),
               (CX, 540), (CX - 54, 548)]
        parts = [piece(c, pts, 0.2)]
        cloth(c, parts, col, light_r=(16, 30))

        def tartan():
            for x in range(CX_INT - 60, CX_INT + 61, 14):
                c.new_path()
                c.move_to(*L(CX + (x - CX) * 0.45, WAIST))
                c.line_to(*L(x, 540))
                stroke(c, darker(col, 0.28), 3.2, 0.7)
            stripes(c, 310, 450, 556, 700, 24, 2.6, [rgb('#FFD84A')], 0.85)
            stripes(c, 310, 450, 568, 700, 24, 1.2, [(1, 1, 1)], 0.7)
        clip_to(c, parts, tartan)
        for i in range(-3, 4):                  # pleats
            fold(c, [(CX + i * 5, WAIST - 10), (CX + i * 15, 548)], col, 1.1)
    elif kind == 'maxi':
        pts = [(CX - torso_half(WAIST) - 2, WAIST), (CX + torso_half(WAIST) + 2, WAIST), (CX + 44, 560),
               (CX + 64, 336), (CX + 30, 326), (CX, 322), (CX - 30, 326), (CX - 64, 336), (CX - 44, 560)]
        parts = [piece(c, pts, 0.35)]
        cloth(c, parts, col, light_r=(20, 90))
        clip_to(c, parts, lambda: dots(c, 300, 460, 340, 700, 28, 4, (1, 1, 1), 0.85, kind='flower'))
        for sgn in (-1, 1):
            fold(c, [(CX + sgn * 14, 640), (CX + sgn * 22, 500), (CX + sgn * 30, 340)], col)
            fold(c, [(CX + sgn * 36, 560), (CX + sgn * 50, 340)], col)
        stitches(c, [(CX - 60, 342), (CX, 330), (CX + 60, 342)], lighter(col, 0.5))
    _waistband(c, col)


CX_INT = int(CX)

# ------------------------------------------------------------ full dresses

# colour, kind, hem height, skirt half-width at the hem, sleeve
DRESSES = [
    (rgb('#FF9CC8'), 'gown', 408, 118, 'puff'),
    (rgb('#FFD84A'), 'sun', 522, 66, None),
    (rgb('#E8454F'), 'party', 528, 74, 'puff'),
    (rgb('#8FE3C5'), 'fairy', 470, 68, None),
    (rgb('#3C4F9E'), 'stars', 500, 60, 0.3),
    (rgb('#FFA23F'), 'polka', 540, 58, 0.24),
    (rgb('#C9A4F2'), 'long', 412, 80, 0.9),
]


def _skirt_points(kind, hem, half):
    if kind == 'fairy':
        pts = [(CX - torso_half(704) - 3, 704), (CX + torso_half(704) + 3, 704)]
        n = 7
        for i in range(n + 1):
            x = CX + half - 2 * half * i / n
            pts.append((x, hem + (0 if i % 2 == 0 else 34)))
        return pts
    # bell-shaped: narrow enough by her hands (x 380 +- 50 at y 610) to leave them free
    bell = min(half * 0.55, 40.0)
    return [(CX - torso_half(704) - 3, 704), (CX + torso_half(704) + 3, 704), (CX + bell, 610),
            (CX + half, hem + 10), (CX + half * 0.5, hem - 4), (CX, hem - 8), (CX - half * 0.5, hem - 4),
            (CX - half, hem + 10), (CX - bell, 610)]


def draw_dress(c, item):
    col, kind, hem, half, sleeve = DRESSES[item - 1]
    strap = kind in ('sun', 'fairy')
    skirt = [piece(c, _skirt_points(kind, hem, half), 0.15 if kind == 'fairy' else 0.3)]
    cloth(c, skirt, col, light_r=(half * 0.4, (700 - hem) * 0.45))

    def deco():
        if kind == 'gown':
            for i in range(3):
                y = 640 - i * 80
                c.new_path()
                c.move_to(*L(330 - i * 20, y))
                c.curve_to(*L(360, y - 30), *L(400, y - 30), *L(430 + i * 20, y))
                stroke(c, lighter(col, 0.45), 4, 0.8)
            dots(c, 260, 500, 420, 690, 30, 3, (1, 1, 1), 0.9, kind='star')
        elif kind == 'sun':
            dots(c, 310, 450, 530, 700, 24, 5, (1, 1, 1), 0.9, kind='flower')
            dots(c, 322, 462, 542, 700, 24, 1.6, P.ORANGE, 1.0)
        elif kind == 'stars':
            dots(c, 310, 450, 500, 700, 22, 4.5, P.YELLOW, 1.0, kind='star')
        elif kind == 'polka':
            dots(c, 310, 450, 550, 700, 18, 4, (1, 1, 1), 0.95)
        elif kind == 'long':
            g = cairo.LinearGradient(0, L(0, 700)[1], 0, L(0, 410)[1])
            g.add_color_stop_rgba(0, 1, 1, 1, 0)
            g.add_color_stop_rgba(1, *rgb('#FF9CC8'), 0.8)
            c.set_source(g)
            c.paint()
            dots(c, 290, 470, 430, 560, 26, 3, (1, 1, 1), 0.9, kind='star')
        elif kind == 'fairy':
            dots(c, 300, 460, 480, 690, 26, 3, (1, 1, 1), 0.9, kind='heart')
        elif kind == 'party':
            stripes(c, 290, 470, hem + 14, hem + 24, 10, 3, [(1, 1, 1)], 0.9)
    clip_to(c, skirt, deco)
    # skirt folds fanning from the waist
    for i in (-2, -1, 1, 2):
        fold(c, [(CX + i * 7, 690), (CX + i * half * 0.22, 600), (CX + i * half * 0.38, hem + 16)], col)
    if kind == 'gown':
        for i in range(13):                     # a frill along the hem
            x = CX - half + 2 * half * i / 12
            y = hem + 10 - 14 * (1 - abs(x - CX) / half) ** 0.5
            ellipse(c, x, y + 2, 9, 6)
            paint(c, lighter(col, 0.35), lw=0.8, shade=0.1)
    # bodice, sleeves and straps
    parts = [piece(c, torso_outline(2.5, 817 if strap else 831, 700), 0.45)]
    if sleeve:
        parts += _sleeves(c, sleeve)
    body_col = darker(col, 0.04)
    with_hole(c, lambda: cloth(c, parts, body_col, light_r=(14, 24)),
              _neck_hole(c, 'straps' if strap else ('sailor' if kind == 'stars' else 'round')),
              (CX - 100, 600, CX + 100, 880))
    if strap:
        for sgn in (-1, 1):
            ribbon(c, LP([(CX + sgn * 24, 811), (CX + sgn * 27, 825), (CX + sgn * 30, 833)]), 5, n=3)
            paint(c, col, lw=0.9, shade=0.15)
    else:
        _neck_line(c, 'round', body_col)
    for sgn in (-1, 1):
        fold(c, [(CX + sgn * 30, 795), (CX + sgn * 24, 772)], body_col, 1.0)
    if kind == 'party':
        for sgn in (-1, 1):
            c.new_path()
            c.move_to(*L(CX, 704))
            c.curve_to(*L(CX + sgn * 12, 726), *L(CX + sgn * 28, 722), *L(CX + sgn * 26, 704))
            c.curve_to(*L(CX + sgn * 28, 686), *L(CX + sgn * 12, 682), *L(CX, 704))
            paint(c, P.PINK, lw=1.2, shade=0.3)
        ellipse(c, CX, 704, 4.5, 5.5)
        paint(c, P.HOT_PINK, lw=1.0)
    else:
        rrect_c(c, CX, 705, 2 * torso_half(705) + 6, 8, 3)
        paint(c, lighter(col, 0.35) if kind != 'stars' else P.YELLOW, lw=1.0, shade=0.1)
        stitches(c, [(CX - torso_half(705), 705), (CX + torso_half(705), 705)], darker(col, 0.2), 0.7)
    if kind == 'gown':
        rounded_star(c, CX, 795, 8, 4)
        paint(c, P.YELLOW, lw=1.0)
    elif kind == 'stars':
        shape(c, [(CX - 16, 839), (CX, 803), (CX + 16, 839), (CX + 24, 831), (CX, 793), (CX - 24, 831)], 0.3)
        paint(c, (1, 1, 1), lw=0.9, shade=0.1)
    elif kind == 'sun':
        for y in (795, 770, 750, 730):
            ellipse(c, CX, y, 2.4, 2.4)
            paint(c, (1, 1, 1), lw=0.6, shade=0.1)
    elif kind == 'long':
        for y in (805, 776, 752, 728):
            heart(c, CX, y, 3)
            fill(c, (1, 1, 1), 0.9)
