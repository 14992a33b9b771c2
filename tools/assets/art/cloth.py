"""What every garment is made with: shapes on the body, prints, and the finish of a fabric.

Shapes are written in canvas coordinates of the dress-up screen and turned
into look coordinates by LP, so each item lands on the body.
"""
import cairo

from .draw import (masked, ellipse, fill, stroke, darker, lighter, heart, star, flower,
                   smooth_poly, union, soft_spot)
from .body import L, LP, crease, edge_shade

LW = 1.3


def shape(c, pts, t=0.45):
    smooth_poly(c, LP(pts), t)


def clip_to(c, builders, draw):
    """Draw clipped to the union of the builders' shapes."""
    masked(c, builders, draw)


def dots(c, x0, x1, y0, y1, step, r, col, alpha=1.0, offset=True, kind='dot'):
    j = 0
    y = y0
    while y <= y1:
        x = x0 + (step / 2 if (offset and j % 2) else 0)
        while x <= x1:
            X, Y = L(x, y)
            if kind == 'dot':
                ellipse(c, X, Y, r, r)
            elif kind == 'heart':
                heart(c, X, Y, r)
            elif kind == 'star':
                star(c, X, Y, r, r * 0.45)
            elif kind == 'flower':
                flower(c, X, Y, r)
            fill(c, col, alpha)
            x += step
        y += step
        j += 1


def stripes(c, x0, x1, y0, y1, step, w, cols, alpha=1.0, slant=0.0):
    i = 0
    y = y0
    while y <= y1:
        c.new_path()
        c.move_to(*L(x0, y - slant))
        c.line_to(*L(x1, y + slant))
        stroke(c, cols[i % len(cols)], w, alpha)
        y += step
        i += 1


def stitches(c, pts, col, w=0.8, alpha=0.9, dash=(2.2, 1.8)):
    """A seam: a dashed line through the points."""
    c.new_path()
    c.move_to(*L(*pts[0]))
    for p in pts[1:]:
        c.line_to(*L(*p))
    c.set_dash(list(dash))
    stroke(c, col, w, alpha)
    c.set_dash([])


def fold(c, pts, col, w=1.3):
    """A fold: a soft shade line with a light edge beside it."""
    crease(c, pts, darker(col, 0.32), w, 0.5)
    crease(c, [(x - 1.3, y + 0.4) for x, y in pts], lighter(col, 0.45), w * 0.7, 0.45)


def finish(c, builders, col, light=(0.0, 0.0), light_r=(18.0, 30.0), depth=3.5):
    """Round a painted fabric: darker towards its edges, one soft highlight."""
    edge_shade(c, builders, col, depth, 0.3)
    if light_r:
        clip_to(c, builders, lambda: soft_spot(c, light[0], light[1], light_r[0], light_r[1],
                                               lighter(col, 0.7), 0.55))


def cloth(c, builders, col, light=None, light_r=(18.0, 30.0), lw=LW, shade=0.16):
    """Paint shapes as one piece of fabric with its outline, edge shading and highlight."""
    x1, y1, x2, y2 = union(c, builders, col, lw / 2, shade=shade)
    if light is None:
        light = (x1 + (x2 - x1) * 0.32, y1 + (y2 - y1) * 0.72)
    finish(c, builders, col, light, light_r)
    return x1, y1, x2, y2


def piece(c, pts, t=0.45):
    """A builder for a smooth shape through canvas points."""
    return lambda: shape(c, pts, t)


def with_hole(c, draw, hole, box):
    """Draw a garment and cut a hole (a neckline) through it alone.

    The result is laid down inside `box` (canvas x0, y0, x1, y1), so recordings that
    measure their ink stay bounded.
    """
    c.push_group()
    draw()
    c.save()
    c.set_operator(cairo.OPERATOR_CLEAR)
    hole()
    c.fill()
    c.restore()
    c.pop_group_to_source()
    (ax, ay), (bx, by) = L(box[0], box[1]), L(box[2], box[3])
    c.rectangle(min(ax, bx), min(ay, by), abs(bx - ax), abs(by - ay))
    c.fill()
