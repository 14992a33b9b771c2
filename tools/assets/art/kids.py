"""The children of the main menu and the selection screen: the big girl's head on a small body.

A child is measured in her height h from the soles (feet) up: the head takes
the top third, the waist sits at 0.42 h, the knees at 0.17 h. Limbs taper
through elbows and knees to round hands and shoe-clad feet, lit from the upper
left and outlined like the faces.
"""
from . import palette as P
from .draw import (ellipse, paint, fill, ribbon, smooth_poly, union, darker, lighter, rgb, heart, rounded_star,
                   gloss, masked, soft_spot)
from . import girl as G
from . import hair as H
from . import looks as K
from .body import round_shade, edge_shade, smooth_lookup
from .girl import Frame, framed


def kid_frame(x, feet, height):
    """Frame that puts a big-girl head on a small child standing at (x, feet)."""
    k = height * 0.17 / G.HEAD_R[1]
    return Frame(k, G.HEAD, (x, feet + height * 0.7), minpx=0.9)


class Kid:
    def __init__(self, c, x, feet, h):
        self.c, self.x, self.feet, self.h = c, x, feet, h
        self.lw = max(1.6, h * 0.0055)

    def p(self, u, v):
        return (self.x + u * self.h, self.feet + v * self.h)

    def pts(self, uvs):
        return [self.p(u, v) for u, v in uvs]

    def limb(self, uvs, widths):
        pts = self.pts(uvs)
        w = lambda s: smooth_lookup(widths, s) * self.h
        return pts, w, (lambda: ribbon(self.c, pts, w, n=5))

    def leg(self, sgn):
        return self.limb([(sgn * 0.047, 0.31), (sgn * 0.045, 0.24), (sgn * 0.041, 0.17), (sgn * 0.043, 0.11),
                          (sgn * 0.04, 0.05)],
                         [(0, 0.074), (0.45, 0.052), (0.62, 0.058), (0.9, 0.042), (1, 0.042)])

    def arm(self, sgn):
        return self.limb([(sgn * 0.088, 0.505), (sgn * 0.112, 0.455), (sgn * 0.128, 0.405), (sgn * 0.142, 0.36),
                          (sgn * 0.152, 0.318)],
                         [(0, 0.056), (0.45, 0.04), (0.6, 0.042), (1, 0.031)])

    def hand(self, sgn):
        hx, hy = self.p(sgn * 0.156, 0.298)
        r = 0.03 * self.h
        c = self.c

        def b():
            ellipse(c, hx, hy, r * 0.9, r)
            ellipse(c, hx - sgn * r * 0.75, hy + r * 0.35, r * 0.35, r * 0.55)
        return b


def _skin(kid, skin):
    c = kid.c
    limbs = [kid.leg(s) for s in (-1, 1)] + [kid.arm(s) for s in (-1, 1)]
    builders = [b for _, _, b in limbs] + [kid.hand(s) for s in (-1, 1)]
    nx, ny = kid.p(0, 0.555)
    neck = lambda: ribbon(c, [(nx, ny), (nx, ny - 0.06 * kid.h)], 0.06 * kid.h, n=2)
    union(c, builders + [neck], skin, kid.lw / 2, shade=0.1)
    for pts, w, b in limbs:
        masked(c, [b], round_shade(c, pts, w, skin))
    masked(c, [neck], lambda: soft_spot(c, nx, ny, 0.05 * kid.h, 0.03 * kid.h, darker(skin, 0.25), 0.6))
    for sgn in (-1, 1):
        kx, ky = kid.p(sgn * 0.041, 0.165)
        ribbon(c, [(kx - 0.012 * kid.h, ky), (kx, ky - 0.006 * kid.h), (kx + 0.012 * kid.h, ky)],
               lambda s: kid.lw * 0.8 * (0.2 + 0.8 * (1 - abs(2 * s - 1))), n=4)
        fill(c, darker(skin, 0.18), 0.6)
        hx, hy = kid.p(sgn * 0.15, 0.305)
        gloss(c, hx - sgn * 0.008 * kid.h, hy + 0.01 * kid.h, 0.008 * kid.h, 0.01 * kid.h, 0.3)


def _shoes(kid, col):
    c = kid.c
    for sgn in (-1, 1):
        sx, sy = kid.p(sgn * 0.05, 0.028)
        u = kid.h

        def shoe(sx=sx, sy=sy, sgn=sgn):
            smooth_poly(c, [(sx - sgn * 0.03 * u, sy + 0.03 * u), (sx + sgn * 0.03 * u, sy + 0.03 * u),
                            (sx + sgn * 0.058 * u, sy + 0.002 * u), (sx + sgn * 0.05 * u, sy - 0.024 * u),
                            (sx - sgn * 0.035 * u, sy - 0.024 * u), (sx - sgn * 0.046 * u, sy + 0.004 * u)], 0.5)
        ellipse(c, sx + sgn * 0.006 * u, sy - 0.022 * u, 0.056 * u, 0.012 * u)
        fill(c, darker(col, 0.4))
        shoe()
        paint(c, col, lw=kid.lw, shade=0.3)
        edge_shade(c, [shoe], col, 0.01 * u, 0.35)
        ribbon(c, [(sx - sgn * 0.03 * u, sy + 0.022 * u), (sx + sgn * 0.022 * u, sy + 0.026 * u)], 0.012 * u, n=2)
        paint(c, darker(col, 0.15), lw=kid.lw * 0.6, shade=0.1)
        gloss(c, sx + sgn * 0.025 * u, sy + 0.004 * u, 0.014 * u, 0.007 * u, 0.6)


def _dress(kid, col):
    c = kid.c
    u = kid.h
    sleeves = []
    for sgn in (-1, 1):
        sx, sy = kid.p(sgn * 0.09, 0.5)
        sleeves.append(lambda sx=sx, sy=sy: ellipse(c, sx, sy, 0.045 * u, 0.04 * u))
    skirt = lambda: smooth_poly(c, kid.pts([(-0.07, 0.43), (0.07, 0.43), (0.1, 0.36), (0.185, 0.23), (0.1, 0.212),
                                            (0, 0.205), (-0.1, 0.212), (-0.185, 0.23), (-0.1, 0.36)]), 0.35)
    bodice = lambda: smooth_poly(c, kid.pts([(-0.03, 0.555), (0.03, 0.555), (0.088, 0.535), (0.085, 0.48),
                                             (0.07, 0.42), (-0.07, 0.42), (-0.085, 0.48), (-0.088, 0.535)]), 0.4)
    parts = sleeves + [skirt, bodice]
    union(c, parts, col, kid.lw / 2, shade=0.2)
    edge_shade(c, parts, col, 0.012 * u, 0.35)
    masked(c, parts, lambda: soft_spot(c, *kid.p(-0.05, 0.48), 0.06 * u, 0.08 * u, lighter(col, 0.7), 0.5))
    # folds fanning down the skirt, a frill at the hem and dots
    for i in (-2, -1, 1, 2):
        ribbon(c, kid.pts([(i * 0.012, 0.41), (i * 0.045, 0.3), (i * 0.07, 0.225)]),
               lambda s: kid.lw * (0.3 + 0.9 * (1 - abs(2 * s - 1))), n=4)
        fill(c, darker(col, 0.3), 0.45)
    for i in range(9):
        fx, fy = kid.p(-0.16 + i * 0.04, 0.222 - 0.012 * (1 - abs(i - 4) / 4.0))
        ellipse(c, fx, fy, 0.022 * u, 0.014 * u)
        paint(c, lighter(col, 0.55), lw=kid.lw * 0.6, shade=0.1)
    for u0, v0 in ((-0.09, 0.3), (-0.03, 0.34), (0.04, 0.3), (0.1, 0.27), (-0.12, 0.26), (0.0, 0.26),
                   (0.07, 0.36), (-0.06, 0.4), (0.045, 0.4)):
        ellipse(c, *kid.p(u0, v0), 0.009 * u, 0.009 * u)
        fill(c, (1, 1, 1), 0.8)
    sx, sy = kid.p(0, 0.43)
    ellipse(c, sx, sy, 0.1 * u, 0.012 * u)
    fill(c, darker(col, 0.2), 0.5)
    heart(c, *kid.p(0, 0.49), 0.022 * u)
    fill(c, (1, 1, 1), 0.9)


def _boy_clothes(kid, col):
    c = kid.c
    u = kid.h
    shorts_col = rgb('#3C4F9E')
    shorts = [lambda: smooth_poly(c, kid.pts([(-0.085, 0.35), (0.085, 0.35), (0.095, 0.24), (0.01, 0.235),
                                              (0, 0.27), (-0.01, 0.235), (-0.095, 0.24)]), 0.3)]
    union(c, shorts, shorts_col, kid.lw / 2, shade=0.15)
    edge_shade(c, shorts, shorts_col, 0.01 * u, 0.35)
    shirt = [lambda: smooth_poly(c, kid.pts([(-0.03, 0.555), (0.03, 0.555), (0.092, 0.53), (0.13, 0.47),
                                             (0.1, 0.45), (0.09, 0.33), (-0.09, 0.33), (-0.1, 0.45),
                                             (-0.13, 0.47), (-0.092, 0.53)]), 0.35)]
    union(c, shirt, col, kid.lw / 2, shade=0.18)
    edge_shade(c, shirt, col, 0.012 * u, 0.35)
    masked(c, shirt, lambda: soft_spot(c, *kid.p(-0.04, 0.47), 0.05 * u, 0.07 * u, lighter(col, 0.7), 0.5))
    for sgn in (-1, 1):
        ribbon(c, kid.pts([(sgn * 0.1, 0.455), (sgn * 0.127, 0.468)]), 0.018 * u, n=2)
        fill(c, darker(col, 0.2), 0.6)
        ribbon(c, kid.pts([(sgn * 0.05, 0.34), (sgn * 0.055, 0.38)]), kid.lw * 0.8, n=2)
        fill(c, darker(col, 0.3), 0.4)
    rounded_star(c, *kid.p(0, 0.44), 0.04 * u)
    paint(c, P.YELLOW, lw=kid.lw * 0.7)


def draw_kid(c, x, feet, height, hair=8, skin=None, outfit=P.PINK, boy=False, iris=K.IRIS_DEFAULT,
             hair_col=None):
    """A chibi child: big head from the girl model on a small rounded body."""
    skin = skin or P.skin()
    kid = Kid(c, x, feet, height)
    _skin(kid, skin)
    _shoes(kid, rgb('#E8454F') if not boy else rgb('#4C9BE8'))
    if boy:
        _boy_clothes(kid, outfit)
    else:
        _dress(kid, outfit)
    f = kid_frame(x, feet, height)
    with framed(c, f):
        G.draw_face_base(c, f, skin)
        G.draw_open_eyes(c, f, iris)
        K.draw_brow(c, f, 1 if not boy else 7)
        if boy:
            H.draw_boy_hair(c, f, hair_col or P.HAIR_DARK)
        else:
            H.draw_hair(c, f, hair)
