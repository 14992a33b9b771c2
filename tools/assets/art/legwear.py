"""Stockings and shoes, cut to the dress-up girl's legs and feet (body.py)."""
from . import palette as P
from .draw import (ellipse, paint, fill, stroke, gloss, ribbon, darker, lighter, star, rgb, smooth_poly,
                   heart, rrect_c)
from .body import CX, FOOT, L, LP, ANKLE_Y, leg_builder, foot_builder
from .cloth import LW, clip_to, dots, stripes, stitches, cloth

# ------------------------------------------------------------ stockings

# colour, print, print colour, top (hip 612, or 440 for knee socks)
STOCKINGS = [
    (rgb('#FFFFFF'), 'plain', None, 606),
    (rgb('#FFB3D4'), 'plain', None, 606),
    (rgb('#FFFFFF'), 'stripes', rgb('#E8454F'), 606),
    (rgb('#8FD7F0'), 'dots', rgb('#FFFFFF'), 606),
    (rgb('#C9A4F2'), 'hearts', rgb('#FF4FA0'), 606),
    (rgb('#FFE27A'), 'stars', rgb('#FFA23F'), 606),
    (rgb('#FFFFFF'), 'bands', rgb('#FF8FC0'), 440),
    (rgb('#FFFFFF'), 'rainbow', None, 606),
    (rgb('#FFFFFF'), 'stripes', rgb('#3A2C34'), 606),
    (rgb('#B8F0D8'), 'lace', rgb('#4DB88A'), 606),
    (rgb('#7FD1F5'), 'bows', rgb('#3C4F9E'), 440),
    (rgb('#E8D4FF'), 'sparkle', rgb('#FFFFFF'), 606),
]
RAINBOW = [rgb(h) for h in ('#FF5A6A', '#FFA23F', '#FFD84A', '#6CD89A', '#5CB8F2', '#A070E0')]


def stocking_builders(c, top, grow=3.0):
    """Both legs from `top` to the ankle and both feet, a little grown over the skin."""
    out = [leg_builder(c, sgn, top, ANKLE_Y - 4, grow) for sgn in (-1, 1)]
    for sgn in (-1, 1):
        foot = foot_builder(c, sgn)

        def grown(foot=foot, sgn=sgn):
            c.save()
            fx, fy = L(CX + sgn * FOOT[0], FOOT[1])
            c.translate(fx, fy)
            c.scale(1.12, 1.12)
            c.translate(-fx, -fy)
            foot()
            c.restore()
        out.append(grown)
    return out


def draw_stocking(c, item):
    col, kind, col2, top = STOCKINGS[item - 1]
    legs = stocking_builders(c, top)
    cloth(c, legs, col, light_r=(8, 60), lw=1.0, shade=0.12)

    def pattern():
        if kind == 'stripes':
            stripes(c, 330, 430, 262, top, 14, 5, [col2])
        elif kind == 'dots':
            dots(c, 340, 420, 270, top, 13, 2.6, col2)
        elif kind == 'hearts':
            dots(c, 340, 420, 275, top, 16, 3.8, col2, kind='heart')
        elif kind == 'stars':
            dots(c, 340, 420, 275, top, 16, 4.2, col2, kind='star')
        elif kind == 'bands':
            stripes(c, 330, 430, top - 16, top - 4, 6, 3, [col2])
        elif kind == 'rainbow':
            stripes(c, 330, 430, 262, top, 9, 5, RAINBOW)
        elif kind == 'lace':
            for x in range(300, 460, 9):
                c.new_path()
                c.move_to(*L(x, 250))
                c.line_to(*L(x + 60, top))
                c.move_to(*L(x + 60, 250))
                c.line_to(*L(x, top))
                stroke(c, col2, 0.9, 0.75)
        elif kind == 'bows':
            stripes(c, 330, 430, top - 8, top - 8, 8, 4, [col2])
        elif kind == 'sparkle':
            dots(c, 340, 420, 275, top, 14, 3.4, col2, kind='star')
            dots(c, 347, 427, 282, top, 14, 1.2, P.PURPLE, 0.8)
        # toes and heels knitted in a deeper shade
        for sgn in (-1, 1):
            ellipse(c, CX + sgn * (FOOT[0] + 3), FOOT[1] - 4, 11, 6)
            fill(c, darker(col, 0.1) if kind != 'plain' else darker(col, 0.06), 0.8)
    clip_to(c, legs, pattern)
    for sgn in (-1, 1):
        # the welt at the top, ribbed
        x = CX + sgn * (19 if top > 500 else 15)
        w = 40 if top > 500 else 24
        ribbon(c, LP([(x, top + 1), (x, top - 6)]), w, n=2)
        paint(c, lighter(col, 0.2) if kind != 'bands' else col2, lw=0.8, shade=0.1)
        for k in range(-3, 4):
            c.new_path()
            c.move_to(*L(x + k * w / 8, top))
            c.line_to(*L(x + k * w / 8, top - 5))
            stroke(c, darker(col, 0.15), 0.6, 0.8)
        if kind == 'bows':
            bx, by = CX + sgn * 15, top - 10
            for d in (-1, 1):
                smooth_poly(c, [(bx, by), (bx + d * 8, by + 5), (bx + d * 8, by - 5)], 0.5)
                paint(c, col2, lw=0.7, shade=0.25)
            ellipse(c, bx, by, 2.2, 2.6)
            fill(c, darker(col2, 0.2))


# ------------------------------------------------------------ shoes

# kind, colour, second colour
SHOES = [
    ('maryjane', rgb('#E8454F'), rgb('#FFD84A')),
    ('sneaker', rgb('#FF8FC0'), rgb('#FFFFFF')),
    ('flat', rgb('#FFD84A'), rgb('#FF4FA0')),
    ('boot', rgb('#9A6444'), rgb('#F5E6C8')),
    ('sandal', rgb('#4C9BE8'), rgb('#FFD84A')),
    ('rain', rgb('#FFD84A'), rgb('#FFFFFF')),
    ('sneaker', rgb('#5DC178'), rgb('#FFFFFF')),
    ('maryjane', rgb('#3A2C34'), rgb('#FF8FC0')),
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

# the shoe round a foot, in the foot's own frame (x outward, toe in front at y -10)
SHOE = [(-8, 10), (7, 10), (12.5, 3), (14, -5), (8, -11.5), (-7, -11.5), (-12.5, -6), (-11, 4)]


def _one_shoe(c, sgn, kind, col, col2):
    fx, fy = L(CX + sgn * FOOT[0], FOOT[1])
    c.save()
    c.translate(fx, fy)
    c.scale(sgn, 1)
    if kind in ('boot', 'rain'):
        top = 50 if kind == 'boot' else 58
        smooth_poly(c, [(-10, 0), (-10.5, top), (9.5, top), (10, 0)], 0.2)
        cloth(c, [lambda: smooth_poly(c, [(-10, 0), (-10.5, top), (9.5, top), (10, 0)], 0.2)], col,
              light=(-4, top * 0.6), light_r=(4, top * 0.4), lw=LW)
        if kind == 'boot':
            rrect_c(c, 0, top - 3, 22, 9, 3.5)
            paint(c, col2, lw=0.9, shade=0.15)
            for k in range(-4, 5):
                ellipse(c, k * 2.6, top + 0.5 + (k % 2), 1.6, 1.6)
                fill(c, lighter(col2, 0.5))
            stitches(c, [(3.5, top - 8), (3.5, 6)], lighter(col, 0.4))
        else:
            for y in (14, 28, 42):
                ellipse(c, -1, y, 3, 3)
                fill(c, col2, 0.9)
            rrect_c(c, 0, top - 2, 22, 5, 2)
            paint(c, darker(col, 0.1), lw=0.8, shade=0.1)
    # the sole, then the shoe over the foot
    smooth_poly(c, [(x * 1.05, y - 1.8) for x, y in SHOE[2:7]] + [(-11, -9), (13, -9)], 0.4)
    fill(c, darker(col, 0.35) if kind not in ('sneaker', 'slipper') else col2)
    body = lambda: smooth_poly(c, SHOE, 0.5)
    cloth(c, [body], col if kind != 'sandal' else col2, light=(-3, 4), light_r=(8, 6), lw=LW, shade=0.25)
    if kind == 'sandal':
        # a jelly sandal: straps over the foot, little hearts cut out between them
        for pts, w in (([(-11, -3), (0, 0), (13, -3)], 4.5), ([(-10, 5), (0, 8), (10, 5)], 4)):
            ribbon(c, pts, w, n=3)
            paint(c, col, lw=0.8, shade=0.2)
        for x, y in ((-5, 1.8), (5.5, 1.8)):
            heart(c, x, y, 2.2)
            fill(c, darker(col2, 0.15))
        ellipse(c, 0, 8, 2.2, 2.2)
        paint(c, col2, lw=0.6, shade=0.1)
    elif kind == 'maryjane':
        ribbon(c, [(-10, 6), (0, 8.5), (10, 5)], 3.2, n=3)
        paint(c, darker(col, 0.15), lw=0.7, shade=0.1)
        ellipse(c, 8, 6, 2, 2)
        fill(c, col2)
        gloss(c, 4, -5, 4.5, 2.2, 0.6)
    elif kind == 'sneaker':
        rrect_c(c, 0.5, -8.5, 26, 5, 2.5)
        paint(c, col2, lw=0.7, shade=0.05)
        stitches(c, [(-11, -5.5), (13, -5.5)], darker(col, 0.25), 0.6)
        for y in (7, 3, -1):
            c.new_path()
            c.move_to(-4, y)
            c.line_to(4, y + 1.5)
            c.move_to(-4, y + 1.5)
            c.line_to(4, y)
            stroke(c, col2, 1.1)
        ellipse(c, 1, -4.5, 7, 3)
        fill(c, col2, 0.6)
    elif kind == 'flat':
        for d in (-1, 1):
            smooth_poly(c, [(1, 2), (1 + d * 6, 5.5), (1 + d * 6, -1.5)], 0.5)
            paint(c, col2, lw=0.6, shade=0.2)
        ellipse(c, 1, 2, 1.8, 2)
        fill(c, darker(col2, 0.2))
        gloss(c, 6, -6, 3.5, 1.8, 0.6)
    elif kind == 'slipper':
        for i in range(7):                      # a fluffy pompom trim
            ellipse(c, -9 + i * 3.2, 7.5 + (i % 2), 3, 3)
            fill(c, col2)
        ellipse(c, 1, -1, 5, 5)
        paint(c, col2, lw=0.7, shade=0.1)
        heart(c, 1, -1, 2.2)
        fill(c, P.HOT_PINK)
    elif kind == 'heel':
        rrect_c(c, -8, -14, 4, 8, 1.5)
        fill(c, darker(col, 0.35))
        star(c, 2, 0, 5, 2.2)
        paint(c, col2, lw=0.6, shade=0.2)
        gloss(c, 6, -6, 3.5, 1.8, 0.6)
    elif kind in ('boot', 'rain'):
        gloss(c, 5, -5, 3.5, 2, 0.6)
    c.restore()


def draw_shoes(c, item):
    kind, col, col2 = SHOES[item - 1]
    for sgn in (-1, 1):
        _one_shoe(c, sgn, kind, col, col2)
