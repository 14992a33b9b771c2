"""Cairo helpers shared by every drawing.

Every image is drawn in "look" units: what the player sees on a 9:16 phone.
The exact-fit window stretches the 768 x 1024 canvas by 4/3 in y there, and
each screen squeezes its layer by 0.75, which cancels it: a sprite on a screen
layer shows at its own aspect, so its look units are its pixels. A full-screen
background gets 1.35 more, so it is drawn squeezed by 1/1.35; the splash is not
squeezed at all, so it is drawn at 0.75; strip cells get the strip's 0.9.
User space is y-up like the design canvas.
"""
import math
import random

import cairo

LAYER = 1.0                  # sprites on a squeezed screen layer
STRIP = 1.0 / 0.9            # strip cells: the strip squeezes its cells by 0.9 more
BACKGROUND = 1.0 / 1.35      # full-screen backgrounds, stretched by 1.35 inside the layer
SPLASH = 0.75                # the splash is not squeezed: the 9:16 window stretches it
FLAT = 1.0                   # the desktop icon


class Image:
    """An ARGB surface whose user space is look units, y up, at `scale` pixels a unit.

    With `pos` the image is the crop of the design canvas centred on that
    design point (where the sprite's centre anchor lands), so the caller
    draws in canvas x and look y (canvas y / stretch). Without it the
    origin is the image centre.
    """

    def __init__(self, w, h, pos=None, stretch=LAYER, scale=1):
        self.w, self.h = int(round(w)), int(round(h))
        self.stretch, self.scale = stretch, scale
        self.surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, self.w * scale, self.h * scale)
        if scale != 1:
            # Finer pixels under the same look units; set before the context, which copies it.
            self.surface.set_device_scale(scale, scale)
        self.ctx = cairo.Context(self.surface)
        c = self.ctx
        if pos is None:
            c.translate(self.w / 2.0, self.h / 2.0)
        else:
            c.translate(self.w / 2.0 - pos[0], self.h / 2.0 + pos[1])
        c.scale(1.0, -stretch)
        c.set_line_join(cairo.LINE_JOIN_ROUND)
        c.set_line_cap(cairo.LINE_CAP_ROUND)

    @property
    def half(self):
        """Half extents of the image in look units."""
        return self.w / 2.0, self.h / 2.0 / self.stretch

    def save(self, path):
        self.surface.flush()
        self.surface.write_to_png(path)


# ---------------------------------------------------------------- colours

def rgb(hexstr):
    h = hexstr.lstrip('#')
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def lighter(c, t=0.25):
    return mix(c, (1.0, 1.0, 1.0), t)


def darker(c, t=0.25):
    return mix(c, (0.0, 0.0, 0.0), t)


def outline_of(c):
    """Soft outline: a deeper shade of the fill, never black."""
    return mix(darker(c, 0.42), (0.35, 0.15, 0.25), 0.25)


def source(c, col, alpha=1.0):
    if len(col) == 4:
        c.set_source_rgba(*col)
    else:
        c.set_source_rgba(col[0], col[1], col[2], alpha)


# ---------------------------------------------------------------- paths

def ellipse(c, cx, cy, rx, ry, new=True):
    if new:
        c.new_sub_path()
    c.save()
    c.translate(cx, cy)
    c.scale(max(rx, 1e-6), max(ry, 1e-6))
    c.arc(0, 0, 1, 0, 2 * math.pi)
    c.restore()
    c.close_path()


def circle(c, cx, cy, r):
    ellipse(c, cx, cy, r, r)


def rrect(c, x, y, w, h, r):
    """Rounded rectangle with lower-left corner (x, y) in y-up space."""
    r = max(0.0, min(r, w / 2.0, h / 2.0))
    c.new_sub_path()
    c.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    c.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    c.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    c.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    c.close_path()


def rrect_c(c, cx, cy, w, h, r):
    rrect(c, cx - w / 2.0, cy - h / 2.0, w, h, r)


def star(c, cx, cy, r_out, r_in=None, points=5, rot=90.0):
    r_in = r_out * 0.45 if r_in is None else r_in
    c.new_sub_path()
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot) + i * math.pi / points
        px, py = cx + r * math.cos(a), cy + r * math.sin(a)
        if i == 0:
            c.move_to(px, py)
        else:
            c.line_to(px, py)
    c.close_path()


def rounded_star(c, cx, cy, r_out, r_in=None, points=5, rot=90.0):
    """A star with soft tips, friendlier than a sharp one."""
    r_in = r_out * 0.5 if r_in is None else r_in
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot) + i * math.pi / points
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    smooth_poly(c, pts, 0.35)


def sparkle(c, cx, cy, r, thin=0.22, rot=0.0):
    """Four-point twinkle."""
    c.new_sub_path()
    for i in range(4):
        a = math.radians(rot) + i * math.pi / 2
        b = a + math.pi / 4
        tip = (cx + r * math.cos(a), cy + r * math.sin(a))
        mid = (cx + r * thin * math.cos(b), cy + r * thin * math.sin(b))
        if i == 0:
            c.move_to(*tip)
        else:
            c.line_to(*tip)
        c.curve_to(cx + (tip[0] - cx) * 0.3, cy + (tip[1] - cy) * 0.3,
                   mid[0], mid[1], mid[0], mid[1])
    c.close_path()


def heart(c, cx, cy, s):
    """Heart of width about 2s, point down, centred near (cx, cy)."""
    c.new_sub_path()
    c.move_to(cx, cy - s * 0.95)
    c.curve_to(cx - s * 0.25, cy - s * 0.65, cx - s * 1.05, cy - s * 0.2, cx - s * 1.0, cy + s * 0.3)
    c.curve_to(cx - s * 0.95, cy + s * 0.85, cx - s * 0.2, cy + s * 0.95, cx, cy + s * 0.45)
    c.curve_to(cx + s * 0.2, cy + s * 0.95, cx + s * 0.95, cy + s * 0.85, cx + s * 1.0, cy + s * 0.3)
    c.curve_to(cx + s * 1.05, cy - s * 0.2, cx + s * 0.25, cy - s * 0.65, cx, cy - s * 0.95)
    c.close_path()


def flower(c, cx, cy, r, petals=5, rot=90.0, petal=0.55):
    c.new_sub_path()
    for i in range(petals):
        a = math.radians(rot) + i * 2 * math.pi / petals
        ellipse(c, cx + r * 0.55 * math.cos(a), cy + r * 0.55 * math.sin(a), r * petal, r * petal)


def smooth_poly(c, pts, tension=0.5, closed=True):
    """Closed Catmull-Rom-like curve through the points."""
    n = len(pts)
    c.new_sub_path()
    c.move_to(*pts[0])
    rng = range(n) if closed else range(n - 1)
    for i in rng:
        p0 = pts[(i - 1) % n] if (closed or i > 0) else pts[0]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if (closed or i + 2 < n) else pts[-1]
        t = tension / 3.0 * 2
        c.curve_to(p1[0] + (p2[0] - p0[0]) * t / 2, p1[1] + (p2[1] - p0[1]) * t / 2,
                   p2[0] - (p3[0] - p1[0]) * t / 2, p2[1] - (p3[1] - p1[1]) * t / 2,
                   p2[0], p2[1])
    if closed:
        c.close_path()


def smooth_line(c, pts, tension=0.5):
    smooth_poly(c, pts, tension, closed=False)


# ---------------------------------------------------------------- painting

def paint(c, col, line=None, lw=3.0, shade=0.22, alpha=1.0, grad=True):
    """Fill the current path with a soft top-light gradient and a soft outline."""
    if grad and shade:
        x1, y1, x2, y2 = c.fill_extents()
        g = cairo.LinearGradient(0, y2, 0, y1)
        g.add_color_stop_rgba(0, *lighter(col, shade), alpha)
        g.add_color_stop_rgba(1, *darker(col, shade * 0.45), alpha)
        c.set_source(g)
    else:
        source(c, col, alpha)
    if line is False or lw <= 0:
        c.fill()
        return
    c.fill_preserve()
    source(c, outline_of(col) if line is None else line, alpha)
    c.set_line_width(lw)
    c.stroke()


def fill(c, col, alpha=1.0):
    source(c, col, alpha)
    c.fill()


def stroke(c, col, lw, alpha=1.0):
    source(c, col, alpha)
    c.set_line_width(lw)
    c.stroke()


def radial(c, cx, cy, r, col, a0=1.0, a1=0.0, stops=None):
    """Soft spot: fill the current path with a radial fade."""
    g = cairo.RadialGradient(cx, cy, 0, cx, cy, max(r, 1e-3))
    if stops:
        for t, a in stops:
            g.add_color_stop_rgba(t, *col, a)
    else:
        g.add_color_stop_rgba(0, *col, a0)
        g.add_color_stop_rgba(1, *col, a1)
    c.set_source(g)
    c.fill()


def soft_spot(c, cx, cy, rx, ry, col, a0=1.0, stops=None):
    """Radial fade in an ellipse."""
    c.save()
    c.translate(cx, cy)
    c.scale(rx, ry)
    c.arc(0, 0, 1, 0, 2 * math.pi)
    radial(c, 0, 0, 1, col, a0, 0.0, stops)
    c.restore()


def gloss(c, cx, cy, rx, ry, alpha=0.55, rot=0.0):
    """A white highlight blob."""
    c.save()
    c.translate(cx, cy)
    c.rotate(math.radians(rot))
    ellipse(c, 0, 0, rx, ry)
    c.restore()
    fill(c, (1, 1, 1), alpha)


def _text_path(c, s, cx, cy, size, family, bold):
    c.save()
    c.select_font_face(family, cairo.FONT_SLANT_NORMAL,
                       cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    c.set_font_size(size)
    xb, yb, w, h, xa, ya = c.text_extents(s)
    c.translate(cx, cy)
    c.scale(1, -1)
    c.move_to(-w / 2 - xb, -(yb + h / 2))
    c.text_path(s)
    c.restore()


def text(c, s, cx, cy, size, col, line=None, lw=0.0, family="DejaVu Sans", bold=True):
    """Centred text; flips back to y-down for the glyphs."""
    if c.get_target().get_device_scale() == (1.0, 1.0):
        _text_path(c, s, cx, cy, size, family, bold)
    else:
        # Glyphs are hinted and spaced on the pixel grid, so on finer pixels the letters
        # take the outlines they have at one pixel a unit: the word keeps its shape.
        unit = cairo.Context(cairo.ImageSurface(cairo.FORMAT_ARGB32, 1, 1))
        unit.set_matrix(c.get_matrix())
        _text_path(unit, s, cx, cy, size, family, bold)
        c.append_path(unit.copy_path())
    outline_and_fill(c, col, line, lw)


def outline_and_fill(c, col, line=None, lw=0.0):
    """The current path (lettering) filled with `col`, outlined first with `line` when given."""
    if line is not None and lw > 0:
        source(c, line)
        c.set_line_width(lw)
        c.stroke_preserve()
    source(c, col)
    c.fill()


def rng(seed):
    return random.Random(seed)


def catmull(pts, n=12):
    """Dense samples of a Catmull-Rom spline through the control points."""
    P = [pts[0]] + list(pts) + [pts[-1]]
    out = []
    for i in range(1, len(P) - 2):
        p0, p1, p2, p3 = P[i - 1], P[i], P[i + 1], P[i + 2]
        for j in range(n):
            t = j / float(n)
            t2, t3 = t * t, t * t * t
            out.append(tuple(
                0.5 * (2 * p1[k] + (-p0[k] + p2[k]) * t
                       + (2 * p0[k] - 5 * p1[k] + 4 * p2[k] - p3[k]) * t2
                       + (-p0[k] + 3 * p1[k] - 3 * p2[k] + p3[k]) * t3)
                for k in (0, 1)))
    out.append(tuple(pts[-1]))
    return out


def ribbon(c, ctrl, width, n=12):
    """Path of a stroke whose width follows `width(s)`, s from 0 to 1 along it."""
    pts = catmull(ctrl, n)
    m = len(pts)
    left, right = [], []
    for i, (x, y) in enumerate(pts):
        s = i / float(m - 1)
        w = width(s) if callable(width) else width
        a, b = pts[max(i - 1, 0)], pts[min(i + 1, m - 1)]
        dx, dy = b[0] - a[0], b[1] - a[1]
        ln = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / ln, dx / ln
        left.append((x + nx * w / 2, y + ny * w / 2))
        right.append((x - nx * w / 2, y - ny * w / 2))
    c.new_sub_path()
    c.move_to(*left[0])
    for p in left[1:]:
        c.line_to(*p)
    for p in reversed(right):
        c.line_to(*p)
    c.close_path()


def taper(w_mid, w_end=0.0, power=0.7):
    """Width profile: thick in the middle, thin at both ends."""
    return lambda s: w_end + (w_mid - w_end) * math.sin(math.pi * s) ** power


def taper_to(w_start, w_stop):
    """Width profile: from one width to another, rounded at the thin end."""
    return lambda s: w_start + (w_stop - w_start) * s


def union(c, builders, col, lw, shade=0.22, line=None, alpha=1.0):
    """Paint overlapping shapes as one: outline only around the outside."""
    c.new_path()
    for b in builders:
        b()
    x1, y1, x2, y2 = c.fill_extents()
    c.new_path()
    if lw > 0:
        for b in builders:
            b()
            source(c, outline_of(col) if line is None else line, alpha)
            c.set_line_width(lw * 2)
            c.stroke()
    g = cairo.LinearGradient(0, y2, 0, y1)
    g.add_color_stop_rgba(0, *lighter(col, shade), alpha)
    g.add_color_stop_rgba(1, *darker(col, shade * 0.45), alpha)
    for b in builders:
        b()
        c.set_source(g)
        c.fill()
    return (x1, y1, x2, y2)


def masked(c, builders, draw):
    """Draw details clipped to the union of the shapes the builders trace."""
    c.push_group()
    draw()
    details = c.pop_group()
    c.new_path()
    for b in builders:
        b()
    x1, y1, x2, y2 = c.fill_extents()
    c.new_path()
    c.push_group()
    for b in builders:
        b()
        c.set_source_rgba(1, 1, 1, 1)
        c.fill()
    mask = c.pop_group()
    c.save()
    # keep the ink bounded so recordings can measure it
    c.rectangle(x1, y1, x2 - x1, y2 - y1)
    c.clip()
    c.set_source(details)
    c.mask(mask)
    c.restore()
