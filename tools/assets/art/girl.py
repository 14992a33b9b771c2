"""The girl: one face model drawn big (spa, makeup) and small (dress-up).

Face features are written once in the big girl's coordinates, the spa and
makeup screens' canvas, which is also what the player sees. A Frame maps them elsewhere: the dress-up girl's face is the
big one scaled by 0.187 about the eyes, which lands every feature on the
dress-up layer positions (eyes y 900, lips 870, ears 866).
"""
import math

import cairo

from . import palette as P
from .draw import (ellipse, paint, fill, stroke, soft_spot, gloss, ribbon, taper,
                   taper_to, darker, lighter, mix, outline_of, source, smooth_poly,
                   catmull)


class Frame:
    """Maps big-girl look coordinates to an image's look coordinates."""

    def __init__(self, k=1.0, src=(0.0, 0.0), dst=(0.0, 0.0), minpx=0.9):
        self.k, self.src, self.dst, self.minpx = k, src, dst, minpx

    def enter(self, c):
        c.save()
        c.translate(*self.dst)
        c.scale(self.k, self.k)
        c.translate(-self.src[0], -self.src[1])
        return self

    def lw(self, w):
        """Line width that stays visible however small the frame draws."""
        return max(w, self.minpx / self.k)

    def point(self, x, y):
        return (self.dst[0] + self.k * (x - self.src[0]), self.dst[1] + self.k * (y - self.src[1]))


BIG = Frame()
# The dress-up layers sit where the big face lands scaled by 0.187 about the eyes.
DRESS_K = 0.187
DRESS = Frame(DRESS_K, (384.59, 572.3), (380.92, 900.8), minpx=0.8)


def framed(c, f):
    """Context manager entering a frame on a cairo context."""
    class _Ctx:
        def __enter__(self_inner):
            f.enter(c)
            return f

        def __exit__(self_inner, *exc):
            c.restore()
    return _Ctx()


# ------------------------------------------------------------ geometry (spa and makeup canvas)

HEAD = (377.0, 512.0)           # the face spans the spa's coverage points, x 200..551, y 317..702
HEAD_R = (180.0, 200.0)
EYES = ((284.0, 585.0), (494.0, 581.0))
EYE_R = (44.0, 34.0)
BROWS = ((265.0, 638.0), (486.0, 637.0))
NOSE = (381.0, 482.0)
MOUTH = (384.59, 418.2)
CHEEKS = ((262.0, 466.0), (506.0, 464.0))
EARS = ((195.0, 518.0), (559.0, 516.0))
EAR_R = (24.0, 40.0)
LOBES = ((197.0, 477.0), (557.0, 475.0))


def hu(u, v):
    """Head units (face ellipse = unit circle) to big look coordinates."""
    return (HEAD[0] + HEAD_R[0] * u, HEAD[1] + HEAD_R[1] * v)


def hpath(pts):
    return [hu(u, v) for u, v in pts]


def head_points(n=72):
    """Face outline: a squarish top (wide temples for the brows) over a round chin."""
    pts = []
    for i in range(n):
        t = 2 * math.pi * i / n
        ct, st = math.cos(t), math.sin(t)
        p = 2.5 if st > 0 else 2.0
        x = math.copysign(abs(ct) ** (2.0 / p), ct)
        y = math.copysign(abs(st) ** (2.0 / p), st)
        pts.append((HEAD[0] + HEAD_R[0] * x, HEAD[1] + HEAD_R[1] * y))
    return pts


def head_path(c):
    pts = head_points()
    c.new_sub_path()
    c.move_to(*pts[0])
    for p in pts[1:]:
        c.line_to(*p)
    c.close_path()


def eye_path(c, side, grow=0.0):
    cx, cy = EYES[side]
    ellipse(c, cx, cy, EYE_R[0] + grow, EYE_R[1] + grow)


def eyes_path(c, grow=0.0):
    for s in (0, 1):
        eye_path(c, s, grow)


# ------------------------------------------------------------ face parts

def draw_ears(c, f, skin=None):
    skin = skin or P.skin()
    for i, (x, y) in enumerate(EARS):
        ellipse(c, x, y, *EAR_R)
        paint(c, skin, lw=f.lw(4), shade=0.1)
        sgn = -1 if i == 0 else 1
        ribbon(c, [(x + sgn * 8, y + 20), (x + sgn * 12, y), (x + sgn * 6, y - 20)], taper(f.lw(5)))
        fill(c, darker(skin, 0.12))


def head_gradient(skin=None):
    skin = skin or P.skin()
    x, y = HEAD
    g = cairo.RadialGradient(x - 30, y + 60, 20, x, y, HEAD_R[0] * 1.05)
    g.add_color_stop_rgb(0, *lighter(skin, 0.25))
    g.add_color_stop_rgb(0.75, *skin)
    g.add_color_stop_rgb(1, *darker(skin, 0.05))
    return g


def draw_head(c, f, skin=None):
    skin = skin or P.skin()
    head_path(c)
    c.set_source(head_gradient(skin))
    c.fill_preserve()
    source(c, outline_of(skin))
    c.set_line_width(f.lw(5))
    c.stroke()


def draw_cheeks(c, alpha=0.22):
    for x, y in CHEEKS:
        soft_spot(c, x, y, 46, 30, P.CHEEK, alpha)


def draw_nose(c, f, skin=None):
    skin = skin or P.skin()
    x, y = NOSE
    ribbon(c, [(x - 13, y + 5), (x - 5, y - 2), (x + 5, y - 2), (x + 13, y + 5)], taper(f.lw(5), f.lw(1.5)))
    fill(c, darker(skin, 0.22))
    gloss(c, x + 3, y + 9, 5, 4, 0.6)


def lips_shape(c, part='all'):
    """Smiling lips around MOUTH; the upper lip has a cupid's bow."""
    x, y = MOUTH
    up = [(x - 34, y + 7), (x - 22, y + 10), (x - 9, y + 14), (x, y + 10.5), (x + 9, y + 14),
          (x + 22, y + 10), (x + 34, y + 7)]
    mid = [(x + 34, y + 7), (x + 18, y + 0.5), (x, y - 0.5), (x - 18, y + 0.5), (x - 34, y + 7)]
    low = [(x + 34, y + 7), (x + 24, y - 8), (x, y - 16), (x - 24, y - 8), (x - 34, y + 7)]
    c.new_sub_path()
    if part in ('all', 'upper'):
        pts = catmull(up, 6) + catmull(mid, 6)[1:]
        c.move_to(*pts[0])
        for p in pts[1:]:
            c.line_to(*p)
        c.close_path()
    if part in ('all', 'lower'):
        c.new_sub_path()
        pts = catmull(list(reversed(mid)), 6) + catmull(list(reversed(low)), 6)[1:]
        c.move_to(*pts[0])
        for p in pts[1:]:
            c.line_to(*p)
        c.close_path()


def draw_lips(c, f, col=P.LIP, shine=0.45, line=None):
    x, y = MOUTH
    lips_shape(c)
    c.set_fill_rule(cairo.FILL_RULE_WINDING)
    paint(c, col, line=line, lw=f.lw(3), shade=0.18)
    # the line where the lips meet
    ribbon(c, [(x - 33, y + 7), (x - 18, y + 0.5), (x, y - 0.5), (x + 18, y + 0.5), (x + 33, y + 7)],
           taper(f.lw(3.2), f.lw(1)))
    fill(c, darker(col, 0.38))
    gloss(c, x - 12, y - 9, 10, 3.5, shine, rot=-6)
    gloss(c, x + 16, y + 8, 5, 2, shine * 0.7)


def draw_face_base(c, f, skin=None, cheeks=True, lips=True):
    skin = skin or P.skin()
    draw_ears(c, f, skin)
    draw_head(c, f, skin)
    if cheeks:
        draw_cheeks(c)
    draw_nose(c, f, skin)
    if lips:
        draw_lips(c, f)


def cut_eyes(c):
    """Eye openings cut through the skin so the eye layers below show."""
    c.save()
    c.set_operator(cairo.OPERATOR_CLEAR)
    eyes_path(c)
    c.fill()
    c.restore()


def draw_eye_whites(c, f):
    for s in (0, 1):
        cx, cy = EYES[s]
        eye_path(c, s, grow=4)
        fill(c, P.WHITE)
        # a soft shade under the upper lid
        c.save()
        eye_path(c, s)
        c.clip()
        soft_spot(c, cx, cy + EYE_R[1] + 6, EYE_R[0] * 1.3, 22, rgb_shadow(), 0.35)
        c.restore()
        eye_path(c, s)
        stroke(c, mix(P.EYE_LINE, P.WHITE, 0.55), f.lw(2))


def rgb_shadow():
    return (0.62, 0.58, 0.78)


def draw_iris(c, f, col, clip=True):
    """Iris, pupil and the two catch-lights of both eyes."""
    for s in (0, 1):
        cx, cy = EYES[s]
        c.save()
        if clip:
            eye_path(c, s, grow=-1.5)
            c.clip()
        ix, iy, r = cx + 1, cy - 1.5, 26.0
        ellipse(c, ix, iy, r, r)
        g = cairo.RadialGradient(ix, iy - 6, 2, ix, iy, r)
        g.add_color_stop_rgb(0, *lighter(col, 0.45))
        g.add_color_stop_rgb(0.6, *col)
        g.add_color_stop_rgb(1, *darker(col, 0.35))
        c.set_source(g)
        c.fill_preserve()
        stroke(c, darker(col, 0.5), f.lw(2.2))
        ellipse(c, ix, iy, 12.5, 12.5)
        fill(c, mix(darker(col, 0.75), P.INK, 0.4))
        gloss(c, ix + 9, iy + 10, 8, 8, 0.95)
        gloss(c, ix - 8, iy - 9, 3.5, 3.5, 0.85)
        c.restore()


def lid_points(side, lift=0.0, ext=0.22):
    """Points along the upper lid, inner corner to outer corner."""
    cx, cy = EYES[side]
    rx, ry = EYE_R
    pts = []
    n = 10
    for i in range(n + 1):
        t = (math.pi + ext) - (math.pi + 2 * ext) * i / n
        pts.append((cx + (rx + 1) * math.cos(t), cy + (ry + 1 + lift) * math.sin(t)))
    # inner corner first: left eye's inner corner is on the right
    return pts if side == 1 else list(reversed(pts))


def draw_lid_line(c, f, w=6.0, col=P.EYE_LINE):
    for s in (0, 1):
        pts = lid_points(s)
        ribbon(c, pts, taper(f.lw(w), f.lw(1.4), 0.5), n=3)
        fill(c, col)
        # a short lower rim at the outer half
        cx, cy = EYES[s]
        sgn = -1 if s == 0 else 1
        low = [(cx + sgn * (EYE_R[0] * math.cos(t)), cy - EYE_R[1] * math.sin(t) - 0.5)
               for t in (0.25, 0.6, 0.95)]
        ribbon(c, low, taper(f.lw(2.2), f.lw(0.6)), n=4)
        fill(c, mix(col, P.skin(), 0.35))


def lash_flicks(c, f, side, count=3, length=14.0, curl=0.5, w=4.0, col=P.EYE_LINE, spread=0.45,
                lower=0, lower_len=6.0):
    """Lashes springing from the outer part of the upper lid."""
    cx, cy = EYES[side]
    rx, ry = EYE_R
    sgn = -1 if side == 0 else 1
    for i in range(count):
        a = (i + 0.5) / count
        t = math.pi / 2 - (0.15 + a * (math.pi / 2 * spread + 0.3))
        bx, by = cx + sgn * (rx + 1) * math.cos(t), cy + (ry + 1) * math.sin(t)
        nx, ny = sgn * math.cos(t), math.sin(t)
        ln = length * (0.75 + 0.5 * a)
        tip = (bx + nx * ln + sgn * ln * curl * 0.5, by + ny * ln + ln * curl * 0.3)
        midp = (bx + nx * ln * 0.55, by + ny * ln * 0.55 + ln * curl * 0.1)
        ribbon(c, [(bx - nx * 2, by - ny * 2), midp, tip], taper_to(f.lw(w), f.lw(0.8)), n=5)
        fill(c, col)
    for i in range(lower):
        a = (i + 0.5) / lower
        t = math.pi / 2 - (0.3 + a * 0.9)
        bx, by = cx + sgn * rx * math.cos(t), cy - ry * math.sin(t)
        nx, ny = sgn * math.cos(t), -math.sin(t)
        tip = (bx + nx * lower_len, by + ny * lower_len)
        ribbon(c, [(bx, by), tip], taper_to(f.lw(2.2), f.lw(0.6)), n=3)
        fill(c, col)


def draw_open_eyes(c, f, iris=P.BROWN):
    """Whole eyes for screens whose body has no eye holes (spa)."""
    draw_eye_whites(c, f)
    draw_iris(c, f, iris)
    draw_lid_line(c, f)
    for s in (0, 1):
        lash_flicks(c, f, s)


def draw_closed_eyes(c, f):
    for s in (0, 1):
        cx, cy = EYES[s]
        sgn = -1 if s == 0 else 1
        pts = [(cx - 42, cy + 3), (cx - 21, cy - 9), (cx, cy - 12), (cx + 21, cy - 9), (cx + 42, cy + 3)]
        # the closed lid is skin with a soft crease: cover the eye area first
        ribbon(c, pts, taper(f.lw(6.5), f.lw(1.6), 0.5), n=4)
        fill(c, P.EYE_LINE)
        for i in range(3):
            a = 0.45 + i * 0.22
            bx = cx + sgn * 42 * a
            by = cy - 12 * (1 - a * a) + 3 * a * a - 1
            tip = (bx + sgn * (6 + 3 * i), by - 10 - i)
            ribbon(c, [(bx, by), tip], taper_to(f.lw(3.2), f.lw(0.8)), n=3)
            fill(c, P.EYE_LINE)


def brow_points(side, arch=1.0, length=1.0, lift=0.0, tilt=0.0):
    """Control points of a brow, inner end first."""
    cx, cy = BROWS[side]
    cy += lift
    sgn = -1 if side == 0 else 1
    half = 40.0 * length
    inner = (cx - sgn * half, cy - 2 + tilt)
    peak = (cx + sgn * half * 0.15, cy + 6 * arch)
    outer = (cx + sgn * half, cy - 5 * arch - tilt)
    return [inner, peak, outer]


def draw_brows(c, f, col, w_inner=9.0, w_outer=3.5, arch=1.0, length=1.0, lift=0.0, tilt=0.0,
               feather=0):
    for s in (0, 1):
        pts = brow_points(s, arch, length, lift, tilt)
        ribbon(c, pts, lambda t: f.lw(w_inner + (w_outer - w_inner) * t ** 1.3) * (0.8 + 0.2 * math.sin(math.pi * min(1, t * 1.6))), n=8)
        fill(c, col)
        for i in range(feather):
            a = (i + 0.5) / feather
            x = pts[0][0] + (pts[2][0] - pts[0][0]) * a
            y = (pts[0][1] * (1 - a) + pts[2][1] * a) + 4 * math.sin(math.pi * a)
            d = 1 if s == 1 else -1
            ribbon(c, [(x, y - 3), (x + d * 5, y + 5)], taper_to(f.lw(2), f.lw(0.6)), n=2)
            fill(c, darker(col, 0.15))


# ------------------------------------------------------------ upper bodies

def bust_path(c):
    pts = [(333, 246), (230, 226), (150, 196), (108, 140), (92, 40), (88, -12), (666, -12), (662, 40),
           (646, 140), (604, 196), (524, 226), (421, 246)]
    smooth_poly(c, pts, 0.5)


def draw_neck(c, f, skin=None):
    skin = skin or P.skin()
    c.new_path()
    from .draw import rrect
    rrect(c, 333, 190, 88, 170, 20)
    paint(c, skin, lw=f.lw(4), shade=0.08)
    c.save()
    rrect(c, 333, 190, 88, 170, 20)
    c.clip()
    soft_spot(c, 377, 322, 80, 30, darker(skin, 0.2), 0.55)
    c.restore()


def draw_bust(c, f, outfit='robe', skin=None):
    skin = skin or P.skin()
    draw_neck(c, f, skin)
    if outfit == 'robe':
        robe = P.rgb('#FFC4DA')
        trim = P.rgb('#FF8DB8')
        bust_path(c)
        paint(c, robe, lw=f.lw(5), shade=0.12)
        # terry cloth dots
        c.save()
        bust_path(c)
        c.clip()
        for j in range(0, 18):
            for i in range(0, 24):
                x = 96 + i * 25 + (12 if j % 2 else 0)
                y = 236 - j * 14
                ellipse(c, x, y, 2.2, 2.2)
        fill(c, P.WHITE, 0.35)
        c.restore()
        # the V of skin and the crossing collar
        c.new_path()
        c.move_to(333, 245)
        c.line_to(377, 70)
        c.line_to(421, 245)
        c.close_path()
        fill(c, skin)
        c.new_path()
        ribbon(c, [(318, 252), (350, 160), (392, 40)], 36, n=6)
        paint(c, trim, lw=f.lw(4), shade=0.15)
        ribbon(c, [(436, 252), (404, 160), (362, 50)], 36, n=6)
        paint(c, trim, lw=f.lw(4), shade=0.15)
    else:
        top = P.rgb('#C7A6F5')
        bust_path(c)
        paint(c, top, lw=f.lw(5), shade=0.14)
        c.new_path()
        c.move_to(318, 247)
        c.curve_to(330, 165, 424, 165, 436, 247)
        c.close_path()
        fill(c, skin)
        c.new_path()
        c.move_to(318, 247)
        c.curve_to(330, 165, 424, 165, 436, 247)
        stroke(c, P.WHITE, f.lw(12))
        from .draw import heart
        heart(c, 520, 100, 22)
        paint(c, P.HOT_PINK, lw=f.lw(3))


def draw_side_locks(c, f, col=P.HAIR_CHESTNUT):
    """Hair peeking out under the spa towel at the temples."""
    for sgn in (-1, 1):
        pts = hpath([(sgn * 0.86, 0.62), (sgn * 1.02, 0.45), (sgn * 1.06, 0.2), (sgn * 0.99, 0.02),
                     (sgn * 0.95, 0.25), (sgn * 0.9, 0.5)])
        smooth_poly(c, pts, 0.5)
        paint(c, col, lw=f.lw(3.5), shade=0.2)


# ------------------------------------------------------------ expressions

# The faces she pulls over her eyes: each covers the open eye with skin and draws its lines.
EXPRESSIONS = ('closed', 'smile', 'giggle', 'squeeze', 'wince')


def draw_lid_patch(c, f, skin=None, grow=1.5, shadow=None):
    """Skin over both eye openings, shaded as the face is there, so a shut eye covers the
    open one exactly. With a `shadow` colour the lid carries the eye shadow painted above it."""
    skin = skin or P.skin()
    c.save()
    eyes_path(c, grow)
    c.clip()
    c.set_source(head_gradient(skin))
    c.paint()
    if shadow is not None:
        for cx, cy in EYES:
            top = cy + EYE_R[1] + grow
            g = cairo.LinearGradient(0, top, 0, cy - EYE_R[1] * 0.2)
            g.add_color_stop_rgba(0, *shadow, 0.9)
            g.add_color_stop_rgba(0.6, *shadow, 0.55)
            g.add_color_stop_rgba(1, *shadow, 0.0)
            c.set_source(g)
            c.rectangle(cx - EYE_R[0] - grow - 2, cy - EYE_R[1] - grow - 2,
                        2 * (EYE_R[0] + grow + 2), 2 * (EYE_R[1] + grow + 2))
            c.fill()
    c.restore()


def _line(c, f, pts, w=6.5, col=P.EYE_LINE):
    ribbon(c, pts, taper(f.lw(w), f.lw(1.6), 0.5), n=4)
    fill(c, col)


def draw_expression(c, f, kind, col=P.EYE_LINE):
    """The lines of an expression over the patched eyes."""
    if kind == 'closed':
        draw_closed_eyes(c, f)
        return
    for s in (0, 1):
        cx, cy = EYES[s]
        sgn = -1 if s == 0 else 1  # towards the outer corner
        if kind in ('smile', 'giggle'):
            lift = 6 if kind == 'giggle' else 0
            _line(c, f, [(cx - 38, cy - 6 + lift), (cx - 19, cy + 8 + lift), (cx, cy + 12 + lift),
                         (cx + 19, cy + 8 + lift), (cx + 38, cy - 6 + lift)], col=col)
            # a lash flick at the outer end
            ox, oy = cx + sgn * 38, cy - 6 + lift
            ribbon(c, [(ox, oy), (ox + sgn * 9, oy + 5)], taper_to(f.lw(3.2), f.lw(0.8)), n=3)
            fill(c, col)
            if kind == 'giggle':
                # laugh lines under the outer corner
                for k in (0, 1):
                    y0 = cy - 14 - 7 * k
                    ribbon(c, [(cx + sgn * (22 + 6 * k), y0), (cx + sgn * (34 + 6 * k), y0 - 3)],
                           taper(f.lw(2.6), f.lw(0.8)), n=2)
                    fill(c, mix(col, P.skin(), 0.3))
        elif kind == 'squeeze':
            _line(c, f, [(cx - 40, cy + 1), (cx - 20, cy - 4), (cx, cy + 1), (cx + 20, cy - 4),
                         (cx + 40, cy + 1)], w=7.5, col=col)
            # creases of eyes shut tight, above and below the outer corner
            for dy in (11, -11):
                ribbon(c, [(cx + sgn * 30, cy + dy), (cx + sgn * 44, cy + dy * 0.5)],
                       taper(f.lw(3), f.lw(1)), n=2)
                fill(c, mix(col, P.skin(), 0.25))
        elif kind == 'wince':
            # a chevron pointing at the nose: shut hard against a little sting
            tip = (cx - sgn * 24, cy)
            _line(c, f, [(cx + sgn * 32, cy + 16), (cx + sgn * 4, cy + 6), tip], w=7)
            _line(c, f, [tip, (cx + sgn * 4, cy - 6), (cx + sgn * 32, cy - 16)], w=7)
        else:
            raise ValueError(kind)


def draw_face_mood(c, f, kind, skin=None, grow=1.5, shadow=None, within=False):
    """Shut or smiling eyes over open ones; `within` keeps every line inside the openings,
    for faces painted around their eyes."""
    skin = skin or P.skin()
    draw_lid_patch(c, f, skin, grow, shadow)
    c.save()
    if within:
        eyes_path(c, grow)
        c.clip()
    draw_expression(c, f, kind)
    c.restore()


def draw_rosy_cheeks(c, f):
    for x, y in CHEEKS:
        soft_spot(c, x, y, 44, 28, P.CHEEK, 0.42)


def draw_mood_lines(c, f, kind, col=P.EYE_LINE):
    """Her face in lines around the eyes only, for eyes drawn by another picture, open or
    shut: nothing is covered but where a line goes."""
    for s in (0, 1):
        cx, cy = EYES[s]
        sgn = -1 if s == 0 else 1  # towards the outer corner
        soft = mix(col, P.skin(), 0.3)
        if kind in ('smile', 'giggle'):
            # cheeks pushed up under the eye
            y = cy - EYE_R[1] - 9
            ribbon(c, [(cx - 28, y - 4), (cx, y + 5), (cx + 28, y - 4)], taper(f.lw(4.2), f.lw(1.2)), n=4)
            fill(c, soft)
            if kind == 'giggle':
                for k in (0, 1, 2):
                    a = -0.5 + 0.5 * k
                    bx, by = cx + sgn * (EYE_R[0] + 8), cy + a * 16
                    ribbon(c, [(bx, by), (bx + sgn * 11, by + a * 8)], taper(f.lw(3), f.lw(1)), n=2)
                    fill(c, soft)
        elif kind in ('squeeze', 'wince'):
            # creases of eyes shut tight, out from the outer corner and over the lid
            for dy in (9, -9):
                bx = cx + sgn * (EYE_R[0] + 4)
                ribbon(c, [(bx, cy + dy * 0.3), (bx + sgn * 18, cy + dy * 1.4)], taper(f.lw(4.6), f.lw(1.2)), n=2)
                fill(c, soft)
            ribbon(c, [(cx - 22, cy + EYE_R[1] + 2), (cx, cy + EYE_R[1] + 7), (cx + 22, cy + EYE_R[1] + 2)],
                   taper(f.lw(2.6), f.lw(0.8)), n=4)
            fill(c, soft)
            if kind == 'wince' and s == 1:
                # a little drop at the temple: that one stung
                x, y = cx + EYE_R[0] + 22, cy + EYE_R[1] + 4
                c.new_path()
                c.move_to(x, y + 14)
                c.curve_to(x + 9, y, x + 8, y - 10, x, y - 10)
                c.curve_to(x - 8, y - 10, x - 9, y, x, y + 14)
                c.close_path()
                paint(c, P.rgb('#BFE6FF'), lw=f.lw(2))
        else:
            raise ValueError(kind)
