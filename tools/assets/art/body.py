"""The dress-up girl's whole figure, and the measures her clothes are cut to.

Everything is in the dress-up screen's canvas units, which are the look units
of its layers. She stands on x 380: shoulders at y 817, waist 705, hips 640,
knees 442, ankles 276, soles 252. The face is the big girl's, scaled about the
eyes (girl.DRESS), so the face layers still land where the screen puts them.
"""
import math

import cairo

from . import palette as P
from .draw import (ellipse, paint, fill, stroke, ribbon, smooth_poly, union, masked, darker, lighter,
                   outline_of, soft_spot, gloss, catmull, source)
from .girl import DRESS, framed, draw_face_base, cut_eyes

CX = 380.0
LW = 1.1                        # the outline, as thick as the scaled face's


def L(x, y):
    """Dress-up canvas point to look point (the same: the layer shows at its own aspect)."""
    return (x, y)


def LP(pts):
    return [L(x, y) for x, y in pts]


def smooth_lookup(table, k):
    """Value at k of a (key, value) table sorted by rising key, eased between rows, held at its ends."""
    k = min(max(k, table[0][0]), table[-1][0])
    for (k0, v0), (k1, v1) in zip(table, table[1:]):
        if k0 <= k <= k1:
            t = (k - k0) / (k1 - k0)
            return v0 + (v1 - v0) * t * t * (3 - 2 * t)
    return table[-1][1]


# ------------------------------------------------------------ measures

# Half width of the torso at a height: shoulders, chest, waist, hips.
TORSO_HALF = [(831, 12), (828, 24), (823, 35), (815, 40.5), (802, 39.5), (772, 35), (735, 29.5), (705, 26.5),
              (672, 33), (640, 40.5), (612, 42.5), (596, 39)]
_TORSO_BY_DEPTH = [(-y, v) for y, v in TORSO_HALF]
TORSO_TOP, TORSO_BOTTOM = 831.0, 588.0
NECK = [(CX, 860), (CX, 843), (CX, 823)]


def torso_half(y):
    return smooth_lookup(_TORSO_BY_DEPTH, -y)


# Arms hang a little away from the waist: shoulder, elbow, wrist.
SHOULDER = (41.0, 811.0)
ELBOW = (57.5, 716.0)
WRIST = (62.5, 636.0)
HAND = (64.0, 622.0)
ARM_W = [(0.0, 23.0), (0.25, 18.5), (0.5, 14.0), (0.68, 15.0), (1.0, 11.0)]       # s along the arm


def arm_points(sgn, upto=1.0):
    """Centre line of an arm from the shoulder, cut at the fraction `upto` of its length."""
    pts = [(CX + sgn * SHOULDER[0], SHOULDER[1]), (CX + sgn * 49.5, 762), (CX + sgn * ELBOW[0], ELBOW[1]),
           (CX + sgn * 60.5, 676), (CX + sgn * WRIST[0], WRIST[1])]
    return _cut(pts, upto)


def arm_width(s):
    return smooth_lookup(ARM_W, s)


# Legs: hip, knee, ankle; widths from the hip (s 0) to the ankle (s 1).
HIP_Y, KNEE_Y, ANKLE_Y, SOLE_Y = 612.0, 442.0, 276.0, 252.0
LEG_W = [(0.0, 40.0), (0.22, 35.5), (0.5, 22.0), (0.64, 26.5), (0.8, 18.5), (0.95, 13.0), (1.0, 13.5)]


def leg_points(sgn, top=HIP_Y, bottom=ANKLE_Y):
    """Centre line of a leg between two heights (hip to ankle by default; lower runs into the foot)."""
    full = [(CX + sgn * 20.5, HIP_Y + 30), (CX + sgn * 20.5, HIP_Y), (CX + sgn * 19, 527), (CX + sgn * 14.5, KNEE_Y),
            (CX + sgn * 15.5, 372), (CX + sgn * 13, ANKLE_Y), (CX + sgn * 12.5, 262), (CX + sgn * 12.5, 250)]
    dense = catmull(full, 16)
    n = max(4, int((top - bottom) / 5.0) + 1)
    # evenly spaced in height, so a width given by height follows the ribbon's own parameter
    return [_at_y(dense, top + (bottom - top) * i / (n - 1.0)) for i in range(n)]


def _at_y(dense, y):
    """The point of a falling line at a height, held at its ends."""
    if y >= dense[0][1]:
        return (dense[0][0], y)
    for (x0, y0), (x1, y1) in zip(dense, dense[1:]):
        if y1 <= y <= y0:
            t = (y0 - y) / max(y0 - y1, 1e-9)
            return (x0 + (x1 - x0) * t, y)
    return (dense[-1][0], y)


def leg_s(y):
    """Fraction along the leg at a height."""
    return (HIP_Y - y) / (HIP_Y - ANKLE_Y)


def leg_width(s):
    return smooth_lookup(LEG_W, s)


def leg_width_at(y):
    return leg_width(leg_s(y))


FOOT = (17.0, 262.0)            # centre of each foot, either side of x 380


def _cut(pts, upto, start=0.0):
    """The part of a polyline's smooth curve between two fractions of its length."""
    dense = catmull(pts, 16)
    lens = [0.0]
    for a, b in zip(dense, dense[1:]):
        lens.append(lens[-1] + math.hypot(b[0] - a[0], b[1] - a[1]))
    total = lens[-1]

    def at(f):
        d = f * total
        for i in range(1, len(dense)):
            if lens[i] >= d:
                t = (d - lens[i - 1]) / max(lens[i] - lens[i - 1], 1e-9)
                a, b = dense[i - 1], dense[i]
                return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
        return dense[-1]
    n = max(3, int(8 * (upto - start)) + 2)
    return [at(start + (upto - start) * i / (n - 1)) for i in range(n)]


# ------------------------------------------------------------ shapes

def torso_outline(grow=0.0, top=TORSO_TOP, bottom=TORSO_BOTTOM, step=6.0):
    """Closed outline of the torso, grown outward, between two heights.

    Its top and bottom edges are sampled as finely as its sides, so a smooth curve through
    the points keeps to the corners instead of bulging past them.
    """
    ys = []
    y = top
    while y > bottom:
        ys.append(y)
        y -= step
    ys.append(bottom)
    right = [(CX + torso_half(y) + grow, y) for y in ys]
    left = [(CX - torso_half(y) - grow, y) for y in reversed(ys)]

    def across(a, b):
        n = max(1, int(abs(b[0] - a[0]) / step))
        return [(a[0] + (b[0] - a[0]) * i / n, a[1]) for i in range(1, n)]
    return right + across(right[-1], left[0]) + left + across(left[-1], right[0])


def arm_builder(c, sgn, upto=1.0, grow=0.0):
    pts = arm_points(sgn, upto)
    return lambda: ribbon(c, pts, lambda s: arm_width(s * upto) + grow, n=4)


def leg_builder(c, sgn, top=HIP_Y, bottom=ANKLE_Y, grow=0.0):
    pts = leg_points(sgn, top, bottom)
    return lambda: ribbon(c, pts, lambda s: leg_width_at(top + (bottom - top) * s) + grow, n=1)


def hand_builder(c, sgn, k=1.3):
    x, y = CX + sgn * HAND[0], HAND[1]
    palm = [(-4.5, 13), (4.5, 12), (7, 2), (5.5, -8), (0, -11.5), (-5, -8), (-7, -1), (-6.5, 6)]

    def b():
        smooth_poly(c, [(x + sgn * dx * k, y + dy * k) for dx, dy in palm], 0.5)
        ellipse(c, x - sgn * 6.5 * k, y + 3.5 * k, 2.6 * k, 5 * k)        # the thumb, turned to her
    return b


def foot_builder(c, sgn):
    x, y = CX + sgn * FOOT[0], FOOT[1]

    def b():
        smooth_poly(c, [(x - sgn * 6, y + 14), (x + sgn * 5, y + 14), (x + sgn * 10, y + 5), (x + sgn * 12, y - 3),
                        (x + sgn * 6, y - 8.5), (x - sgn * 6, y - 8.5), (x - sgn * 10, y - 4), (x - sgn * 8, y + 6)],
                    0.5)
    return b


def neck_builder(c):
    return lambda: ribbon(c, NECK, lambda s: 21 + 6 * s * s, n=4)


def shoulder_builder(c, sgn, grow=0.0):
    return lambda: ellipse(c, CX + sgn * (SHOULDER[0] - 1), SHOULDER[1] + 1, 11 + grow, 10.5 + grow)


def torso_builder(c):
    return lambda: smooth_poly(c, torso_outline(), 0.5)


def body_builders(c):
    return ([leg_builder(c, s) for s in (-1, 1)] + [foot_builder(c, s) for s in (-1, 1)]
            + [torso_builder(c), neck_builder(c)] + [arm_builder(c, s) for s in (-1, 1)]
            + [shoulder_builder(c, s) for s in (-1, 1)]
            + [hand_builder(c, s) for s in (-1, 1)])


# ------------------------------------------------------------ soft shading

def round_shade(c, pts, width, col, light=0.35, dark=0.3):
    """Light from the upper left over a near-upright limb: a highlight down its left, shade down its right."""
    m = len(pts)

    def band(offset, w, colour, alpha):
        shifted = [(x + offset * width(i / (m - 1.0)), y) for i, (x, y) in enumerate(pts)]
        ribbon(c, shifted, lambda s: width(s) * w, n=4)
        fill(c, colour, alpha)

    def draw():
        for k in range(3):
            band(0.42 - 0.06 * k, 0.3 + 0.14 * k, darker(col, 0.22), dark / 3)
        band(-0.2, 0.2, lighter(col, 0.6), light)
    return draw


def edge_shade(c, builders, col, depth=5.0, alpha=0.22):
    """Darken a shape softly inside its outline, most on the side away from the light (upper left)."""
    def shapes(dx=0.0, dy=0.0):
        for b in builders:
            c.save()
            c.translate(dx, dy)
            c.new_path()
            b()
            c.restore()
            c.fill()

    c.new_path()
    for b in builders:
        b()
    x1, y1, x2, y2 = c.fill_extents()
    c.new_path()
    for r in (depth * 0.45, depth):
        for k in range(8):
            a = 2 * math.pi * k / 8
            weight = 0.55 + 0.45 * math.cos(a - math.radians(135))
            c.push_group()
            source(c, darker(col, 0.28))
            shapes()
            c.set_operator(cairo.OPERATOR_DEST_OUT)
            c.set_source_rgba(0, 0, 0, 1)
            shapes(r * math.cos(a), r * math.sin(a))
            c.pop_group_to_source()
            # bounded, so recordings can measure the ink
            c.save()
            c.rectangle(x1, y1, x2 - x1, y2 - y1)
            c.clip()
            c.paint_with_alpha(alpha * weight / 5.0)
            c.restore()


def crease(c, pts, col, w=1.1, alpha=0.55):
    """A short soft line where a joint bends or cloth folds."""
    ribbon(c, LP(pts), lambda s: w * math.sin(math.pi * s) ** 0.6 + 0.15, n=6)
    fill(c, col, alpha)


# ------------------------------------------------------------ the figure

def draw_skin(c, skin=None):
    skin = skin or P.skin()
    builders = body_builders(c)
    union(c, builders, skin, LW, shade=0.1)
    shade = darker(skin, 0.14)
    # roundness: each limb lit from the upper left
    limbs = []
    for sgn in (-1, 1):
        limbs.append((leg_builder(c, sgn), leg_points(sgn), lambda s: leg_width_at(HIP_Y + (ANKLE_Y - HIP_Y) * s)))
        limbs.append((arm_builder(c, sgn), arm_points(sgn), arm_width))
    for b, pts, wf in limbs:
        masked(c, [b], round_shade(c, pts, wf, skin))
    edge_shade(c, [torso_builder(c)], skin, 4.0, 0.2)
    # the shade under the chin and where the arms meet the shoulders
    masked(c, [neck_builder(c)], lambda: soft_spot(c, CX, 852, 14, 9, darker(skin, 0.25), 0.6))
    for sgn in (-1, 1):
        # knees: a small arc under the cap and a highlight on it
        kx = CX + sgn * 15
        crease(c, [(kx - 5, KNEE_Y - 3), (kx, KNEE_Y - 6), (kx + 5, KNEE_Y - 3)], shade)
        gloss(c, kx - 1.5, KNEE_Y + 5, 3.5, 5, 0.25)
        # elbows and wrists
        ex = CX + sgn * ELBOW[0]
        crease(c, [(ex + sgn * 3, ELBOW[1] + 4), (ex + sgn * 5, ELBOW[1]), (ex + sgn * 3.5, ELBOW[1] - 4)], shade,
               0.9, 0.5)
        # a finger line and a nail-light on each hand
        hx = CX + sgn * HAND[0]
        crease(c, [(hx - sgn * 1, HAND[1] - 1), (hx + sgn * 1.5, HAND[1] - 8)], shade, 0.8, 0.5)
        crease(c, [(hx + sgn * 3, HAND[1] - 1), (hx + sgn * 4, HAND[1] - 7)], shade, 0.8, 0.45)
        gloss(c, hx - sgn * 2, HAND[1] + 7, 2.2, 3, 0.3)
        # the ankle bone and the line of the toes
        fx, fy = CX + sgn * FOOT[0], FOOT[1]
        crease(c, [(fx - sgn * 4, fy + 14), (fx, fy + 12)], shade, 0.8, 0.4)
        crease(c, [(fx - sgn * 5, fy - 5), (fx + sgn * 2, fy - 6.5), (fx + sgn * 8, fy - 4)], shade, 0.8, 0.4)
    # collarbones
    for sgn in (-1, 1):
        crease(c, [(CX + sgn * 6, 823), (CX + sgn * 16, 821), (CX + sgn * 26, 823)], shade, 0.9, 0.35)


def draw_underclothes(c):
    """A vest and bloomers, so she is never bare under the clothes."""
    vest, trim = P.rgb('#FFF6FA'), P.rgb('#FFB3D4')
    # the top edge dips to a scoop in the middle
    out = [(CX, 794)] + [p for p in torso_outline(0.6, 800, 690) if p[1] < 800 or abs(p[0] - CX) > 30]
    # straps up to the shoulders
    for sgn in (-1, 1):
        ribbon(c, LP([(CX + sgn * 20, 796), (CX + sgn * 22, 815), (CX + sgn * 24, 826)]), 3.5, n=3)
        paint(c, vest, line=outline_of(vest), lw=0.8, shade=0.05)

    def vest_shape():
        smooth_poly(c, LP(out), 0.4)
    vest_shape()
    paint(c, vest, lw=LW, shade=0.1)
    edge_shade(c, [vest_shape], vest, 3.0, 0.3)
    # a scalloped neckline edge and a bow
    for i in range(9):
        x = CX - 28 + i * 7
        ellipse(c, x, 797 + 4.5 * (abs(x - CX) / 28.0) ** 2, 2.8, 2)
        fill(c, trim)
    _bow(c, CX, 790, 4.5, P.HOT_PINK)
    pants = P.rgb('#FFC9DF')
    shape = torso_outline(1.0, 700, 604)
    builders = [lambda: smooth_poly(c, LP(shape), 0.35)]
    for sgn in (-1, 1):
        builders.append(leg_builder(c, sgn, 618, 592, 3.0))
    union(c, builders, pants, LW, shade=0.12)
    edge_shade(c, builders, pants, 3.0, 0.25)
    for sgn in (-1, 1):
        for i in range(5):
            x = CX + sgn * (8 + i * 5.5)
            ellipse(c, x, 592 + i * 0.6, 3, 2.2)
            fill(c, (1, 1, 1), 0.9)
    c.new_path()
    c.move_to(*L(CX - 28, 696))
    c.line_to(*L(CX + 28, 696))
    c.set_dash([2.0, 2.0])
    stroke(c, darker(pants, 0.15), 0.8)
    c.set_dash([])


def _bow(c, x, y, s, col):
    for d in (-1, 1):
        smooth_poly(c, [(x, y), (x + d * s * 1.6, y + s), (x + d * s * 1.8, y - s * 0.8)], 0.5)
        paint(c, col, lw=0.7, shade=0.2)
    ellipse(c, x, y, s * 0.45, s * 0.5)
    paint(c, darker(col, 0.1), lw=0.6, shade=0)


def draw_dress_body(c, skin=None):
    skin = skin or P.skin()
    draw_skin(c, skin)
    draw_underclothes(c)
    # face at the dress-up scale
    with framed(c, DRESS) as f:
        draw_face_base(c, f, skin)
        cut_eyes(c)
