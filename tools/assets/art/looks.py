"""Face look items: eye colours, brows, shadows, liners, lashes, lips, blush, earrings.

Each item is a parameter row; one drawing function per kind draws any row in
the big girl's coordinates, so the makeup and dress-up sets share their art.
"""
import math

import cairo

from . import palette as P
from .draw import (ellipse, paint, fill, stroke, soft_spot, gloss, ribbon, darker, lighter, heart,
        star, rounded_star, sparkle, flower, rgb)
from . import girl as G

IRIS_DEFAULT = P.rgb('#8A5A3C')
IRIS = [P.rgb(h) for h in ('#4FA8F0', '#4DB86A', '#C58A2E', '#9A6BE0', '#7F93B0', '#2EC4C4',
                           '#6B3F2A', '#F07AB4', '#1E9E6A', '#E0A83A')]

# colour, inner width, outer width, arch, length, lift, tilt, feathering
BROWS = [
    (P.rgb('#8A5238'), 9.0, 3.5, 1.0, 1.0, 0.0, 0.0, 0),
    (P.rgb('#4A2E26'), 14.0, 6.5, 0.8, 1.05, 0.0, 0.0, 0),
    (P.rgb('#6B4030'), 6.5, 2.5, 2.3, 1.0, 2.0, 0.0, 0),
    (P.rgb('#5E3B2C'), 10.0, 7.0, 0.1, 1.0, 0.0, 1.5, 0),
    (P.rgb('#D9A05B'), 10.0, 5.0, 1.7, 0.9, 1.0, 0.0, 0),
    (P.rgb('#7A4A34'), 10.0, 4.0, 1.1, 1.0, 0.0, 0.0, 7),
    (P.rgb('#3B2C33'), 12.0, 9.0, 0.6, 0.72, 0.0, 0.0, 0),
]

SHADOWS = [P.rgb(h) for h in ('#A070E0', '#5CB8F2', '#6CD89A', '#FF86C0', '#F2C14A', '#FF9E6E',
                              '#2EB8B0', '#C9A0F0', '#E8A090', '#FF7FB0')]
SHADOW_SHIMMER = {5, 9}
SHADOW_RAINBOW = 10

# colour, width, wing length, wing lift, double, glitter
LINERS = [
    (P.rgb('#2E2230'), 3.5, 0, 0, False, False),
    (P.rgb('#2E2230'), 7.5, 0, 0, False, False),
    (P.rgb('#2E2230'), 5.5, 18, 12, False, False),
    (P.rgb('#2E2230'), 6.5, 28, 16, True, False),
    (P.rgb('#2F7FE0'), 5.5, 16, 10, False, False),
    (P.rgb('#8A45D0'), 5.5, 22, 14, False, False),
    (P.rgb('#2E9E5A'), 8.0, 8, 5, False, False),
    (P.rgb('#D9A22E'), 5.0, 14, 9, False, True),
]

# count, length, curl, width, spread, lower count, lower length, colour
LASHES = [
    (3, 14, 0.5, 4.0, 0.45, 0, 0, P.EYE_LINE),
    (5, 20, 0.8, 4.0, 0.7, 0, 0, P.rgb('#2E2230')),
    (7, 17, 0.5, 3.4, 0.95, 4, 6, P.rgb('#2E2230')),
    (4, 25, 0.6, 6.5, 0.6, 0, 0, P.rgb('#241A24')),
    (3, 27, 0.95, 5.0, 0.35, 0, 0, P.rgb('#2E2230')),
    (3, 15, 0.5, 4.0, 0.45, 5, 10, P.rgb('#3A2A30')),
    (9, 15, 0.2, 3.0, 1.0, 0, 0, P.rgb('#2E2230')),
    (5, 19, 0.6, 4.2, 0.7, 3, 6, P.rgb('#5A3A9A')),
]

LIPSTICKS = [P.rgb(h) for h in ('#E8384F', '#FF4FA0', '#FF7F6B', '#B0306A', '#FF9A3C', '#9A4FD0',
                                '#F2A08A')]
LIP_BARE = 8

BLUSH = [P.rgb(h) for h in ('#FF8FB0', '#FFB08A', '#FF7F6B', '#F26D8F', '#C8407A', '#C9A0F0',
                            '#FFA23F', '#F0505A', '#FF6FAE', '#FF9FC8')]
BLUSH_HEARTS = 9
BLUSH_SPARKLE = 10

EARRINGS = ['pearl', 'hoop', 'heart', 'star', 'gem', 'cherry', 'flower', 'chandelier', 'rainbow', 'moon']


# ------------------------------------------------------------ eyes

def draw_eyeback(c, f):
    G.draw_eye_whites(c, f)


def draw_eyeball(c, f, item):
    """Iris set for item 1..10, or the girl's own colour for 0."""
    col = IRIS_DEFAULT if item == 0 else IRIS[item - 1]
    G.draw_iris(c, f, col)


def draw_brow(c, f, item):
    col, wi, wo, arch, ln, lift, tilt, feather = BROWS[item - 1]
    G.draw_brows(c, f, col, wi, wo, arch, ln, lift, tilt, feather)


def _lid_region(c, side, height=34.0, reach=16.0):
    """The eyelid above the eye, swept a little out at the outer corner."""
    cx, cy = G.EYES[side]
    rx, ry = G.EYE_R
    sgn = -1 if side == 0 else 1
    c.new_sub_path()
    inner = (cx - sgn * (rx + 2), cy + 2)
    outer = (cx + sgn * (rx + reach), cy + 8)
    c.move_to(*inner)
    c.curve_to(cx - sgn * rx * 0.8, cy + ry + height * 0.9, cx + sgn * rx * 0.6, cy + ry + height * 1.05,
               outer[0], outer[1])
    c.curve_to(cx + sgn * rx * 0.9, cy + ry * 0.2, cx + sgn * rx * 0.6, cy + ry * 0.8, cx, cy + ry + 2)
    c.curve_to(cx - sgn * rx * 0.6, cy + ry * 0.8, cx - sgn * rx * 0.95, cy + ry * 0.3, inner[0], inner[1])
    c.close_path()


def draw_eyeshadow(c, f, item):
    col = SHADOWS[item - 1]
    for s in (0, 1):
        cx, cy = G.EYES[s]
        c.save()
        _lid_region(c, s)
        c.clip()
        g = cairo.LinearGradient(0, cy + G.EYE_R[1] - 6, 0, cy + G.EYE_R[1] + 36)
        if item == SHADOW_RAINBOW:
            for t, h in ((0, '#FF6FAE'), (0.35, '#FFD84A'), (0.7, '#6CD89A'), (1.0, '#5CB8F2')):
                g.add_color_stop_rgba(t * 0.9, *rgb(h), 0.95 - 0.6 * t)
        else:
            g.add_color_stop_rgba(0, *col, 0.95)
            g.add_color_stop_rgba(0.55, *col, 0.75)
            g.add_color_stop_rgba(1, *col, 0.0)
        c.set_source(g)
        c.paint()
        if item in SHADOW_SHIMMER:
            r = G.EYE_R[0]
            for i in range(9):
                a = i / 8.0
                x = cx - r + 2 * r * a
                y = cy + G.EYE_R[1] + 6 + 10 * math.sin(math.pi * a) + (i % 3) * 4
                sparkle(c, x, y, 4.5)
                fill(c, P.WHITE, 0.9)
        c.restore()
        # keep the eye opening itself clean
        c.save()
        c.set_operator(cairo.OPERATOR_CLEAR)
        G.eye_path(c, s, grow=0.5)
        c.fill()
        c.restore()


def draw_eyeliner(c, f, item):
    col, w, wing, lift, double, glitter = LINERS[item - 1]
    for s in (0, 1):
        cx, cy = G.EYES[s]
        sgn = -1 if s == 0 else 1
        pts = G.lid_points(s, lift=1.5, ext=0.12)
        ribbon(c, pts, lambda t: f.lw(1.5 + (w - 1.5) * min(1.0, t * 1.4)), n=3)
        fill(c, col)
        if wing:
            ox, oy = pts[-1]
            tip = (ox + sgn * wing, oy + lift)
            c.new_path()
            c.move_to(ox - sgn * 10, oy + w * 0.9)
            c.curve_to(ox + sgn * wing * 0.4, oy + lift * 0.5 + w * 0.5, tip[0], tip[1], tip[0], tip[1])
            c.curve_to(ox + sgn * wing * 0.5, oy + lift * 0.2, ox, oy - 2, ox - sgn * 6, oy - 1)
            c.close_path()
            fill(c, col)
            if double:
                c.new_path()
                bx, by = cx + sgn * G.EYE_R[0] * 0.7, cy - G.EYE_R[1] * 0.7
                c.move_to(bx, by)
                c.curve_to(bx + sgn * 12, by - 2, ox + sgn * wing * 0.6, oy - 8, ox + sgn * wing * 0.8, oy - 6)
                stroke(c, col, f.lw(3))
        if glitter:
            for i, (x, y) in enumerate(pts[1::2]):
                star(c, x, y + 6 + (i % 2) * 3, 3.6, 1.5)
                fill(c, lighter(col, 0.5))


def draw_eyelash(c, f, item):
    count, ln, curl, w, spread, lower, lower_len, col = LASHES[item - 1]
    G.draw_lid_line(c, f, w=6.0, col=col)
    for s in (0, 1):
        G.lash_flicks(c, f, s, count, ln, curl, w, col, spread, lower, lower_len)


# ------------------------------------------------------------ lips and cheeks

def lip_colour(item):
    return P.LIP if item == LIP_BARE else LIPSTICKS[item - 1]


def draw_lips(c, f, item):
    col = lip_colour(item)
    G.draw_lips(c, f, col, shine=0.45 if item == LIP_BARE else 0.7)


def draw_blush(c, f, item):
    col = BLUSH[item - 1]
    for i, (x, y) in enumerate(G.CHEEKS):
        soft_spot(c, x, y, 50, 32, col, stops=[(0, 0.7), (0.55, 0.45), (1, 0.0)])
        if item == BLUSH_HEARTS:
            heart(c, x, y, 14)
            fill(c, darker(col, 0.05), 0.8)
        if item == BLUSH_SPARKLE:
            for dx, dy, r in ((-18, 8, 7), (14, -6, 9), (4, 14, 5)):
                sparkle(c, x + dx, y + dy, r)
                fill(c, P.WHITE, 0.95)


# ------------------------------------------------------------ earrings

def draw_one_earring(c, f, item, x, y, side=0):
    """An earring hanging from the lobe point (x, y)."""
    kind = EARRINGS[item - 1]
    lw = f.lw(2.5)
    if kind == 'pearl':
        ellipse(c, x, y - 6, 11, 11)
        paint(c, P.CREAM, lw=lw, shade=0.3)
        gloss(c, x + 3, y - 2, 4, 4, 0.9)
        return
    # a small hook first
    c.new_path()
    c.move_to(x, y + 2)
    c.line_to(x, y - 10)
    stroke(c, P.GOLD, f.lw(3))
    y -= 10
    if kind == 'hoop':
        c.new_path()
        c.arc(x, y - 22, 22, 0, 2 * math.pi)
        stroke(c, darker(P.GOLD, 0.25), f.lw(8))
        c.new_path()
        c.arc(x, y - 22, 22, 0, 2 * math.pi)
        stroke(c, P.GOLD, f.lw(5))
    elif kind == 'heart':
        heart(c, x, y - 18, 15)
        paint(c, P.HOT_PINK, lw=lw, shade=0.3)
        gloss(c, x - 5, y - 12, 4, 3, 0.8)
    elif kind == 'star':
        rounded_star(c, x, y - 20, 19, 9)
        paint(c, P.YELLOW, lw=lw, shade=0.3)
    elif kind == 'gem':
        c.new_path()
        c.move_to(x, y)
        c.curve_to(x + 14, y - 16, x + 14, y - 34, x, y - 38)
        c.curve_to(x - 14, y - 34, x - 14, y - 16, x, y)
        paint(c, P.SKY, lw=lw, shade=0.35)
        gloss(c, x - 4, y - 24, 3.5, 7, 0.8)
    elif kind == 'cherry':
        for dx in (-9, 9):
            c.new_path()
            c.move_to(x, y)
            c.curve_to(x + dx * 0.3, y - 10, x + dx, y - 14, x + dx, y - 22)
            stroke(c, P.GREEN, f.lw(3))
            ellipse(c, x + dx, y - 30, 10, 10)
            paint(c, P.RED, lw=lw, shade=0.3)
            gloss(c, x + dx - 3, y - 26, 3, 3, 0.8)
    elif kind == 'flower':
        flower(c, x, y - 16, 17, petals=5)
        paint(c, P.LILAC, lw=lw, shade=0.2)
        ellipse(c, x, y - 16, 6, 6)
        paint(c, P.YELLOW, lw=f.lw(1.5))
    elif kind == 'chandelier':
        for i, (dy, r) in enumerate(((-6, 6), (-20, 8), (-38, 10), (-60, 12))):
            ellipse(c, x, y + dy, r * 0.8, r)
            paint(c, P.PURPLE if i % 2 else P.LILAC, lw=lw, shade=0.3)
        for dx in (-14, 14):
            c.new_path()
            c.move_to(x, y - 12)
            c.line_to(x + dx, y - 34)
            stroke(c, P.GOLD, f.lw(2.2))
            ellipse(c, x + dx, y - 40, 6, 7)
            paint(c, P.PINK, lw=lw)
    elif kind == 'rainbow':
        for i, h in enumerate(('#FF5A6A', '#FFA23F', '#FFD84A', '#6CD89A', '#5CB8F2')):
            c.new_path()
            c.arc(x, y - 30, 22 - i * 4.2, 0, math.pi)
            stroke(c, rgb(h), f.lw(4.5))
    elif kind == 'moon':
        c.push_group()
        ellipse(c, x, y - 22, 17, 17)
        paint(c, P.SILVER, lw=lw, shade=0.3)
        c.set_operator(cairo.OPERATOR_CLEAR)
        ellipse(c, x + 9 * (1 if side else -1), y - 17, 14, 14)
        c.fill()
        c.pop_group_to_source()
        c.rectangle(x - 22, y - 44, 44, 44)
        c.fill()


def draw_earrings(c, f, item):
    for side, (x, y) in enumerate(G.LOBES):
        c.save()
        c.translate(x, y)
        c.scale(1.4, 1.4)
        draw_one_earring(c, f, item, 0, 0, side)
        c.restore()
