"""Outlines of the images: a convex polygon of a few vertices around each picture's visible
pixels, so the game draws a sprite as that polygon and not as its whole rectangle, and its
transparent margins cost no fill.

The polygon encloses every pixel whose alpha is not zero, grown by one pixel (filtering reads a
neighbour up to half a pixel away), and stays inside the picture. Listed in `outlines.txt`
beside the atlas index; an image that would gain little, or has no visible pixel, is left out
and draws as a quad.
"""
import os
import sys

import cairo

INDEX = 'outlines.txt'
MAX_VERTICES = 8
PAD = 1.0
# An outline that saves less than this share of its rectangle is not worth its vertices.
MIN_SAVING = 0.06


def _cross(o, a, b):
    return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])


def _hull(points):
    """Convex hull, counter-clockwise in y-down pixel rows (Andrew's monotone chain)."""
    pts = sorted(set(points))
    if len(pts) < 3:
        return pts
    lower, upper = [], []
    for p in pts:
        while len(lower) >= 2 and _cross(lower[-2], lower[-1], p) <= 0:
            lower.pop()
        lower.append(p)
    for p in reversed(pts):
        while len(upper) >= 2 and _cross(upper[-2], upper[-1], p) <= 0:
            upper.pop()
        upper.append(p)
    return lower[:-1] + upper[:-1]


def _area(poly):
    return abs(sum(poly[i][0] * poly[i - 1][1] - poly[i - 1][0] * poly[i][1]
                   for i in range(len(poly)))) / 2


def _cut_corner(a, b, c, d, width, height):
    """The meeting point of edges a -> b and c -> d, which replaces edge b -> c, and the area
    that adds; None when those edges do not meet outside it inside the picture."""
    r = (b[0] - a[0], b[1] - a[1])
    s = (d[0] - c[0], d[1] - c[1])
    denom = r[0] * s[1] - r[1] * s[0]
    if abs(denom) < 1e-9:
        return None
    t = ((c[0] - a[0]) * s[1] - (c[1] - a[1]) * s[0]) / denom
    u = ((c[0] - a[0]) * r[1] - (c[1] - a[1]) * r[0]) / denom
    if t < 1 or u > 0:  # the lines meet behind the edge, not beyond it
        return None
    q = (a[0] + t * r[0], a[1] + t * r[1])
    eps = 1e-6
    if not (-eps <= q[0] <= width + eps and -eps <= q[1] <= height + eps):
        return None
    q = (min(max(q[0], 0.0), width), min(max(q[1], 0.0), height))
    return q, abs(_cross(b, q, c)) / 2


def _reduce(poly, width, height):
    """Fewest-area growth down to MAX_VERTICES corners, or None when no such polygon fits."""
    cuts = {}  # a cut depends on its four corners alone, and most outlive each step
    while len(poly) > MAX_VERTICES:
        n, best = len(poly), None
        for i in range(n):
            corners = (poly[i - 1], poly[i], poly[(i + 1) % n], poly[(i + 2) % n])
            if corners not in cuts:
                cuts[corners] = _cut_corner(*corners, width, height)
            cut = cuts[corners]
            if cut and (best is None or cut[1] < best[1][1]):
                best = (i, cut)
        if best is None:
            return None
        i, (q, _) = best
        poly = [q] + [poly[k % n] for k in range(i + 2, i + n)]  # c's successor round to a
    return poly


def _drop_collinear(poly):
    out = []
    for i, p in enumerate(poly):
        if abs(_cross(poly[i - 1], p, poly[(i + 1) % len(poly)])) > 1e-6:
            out.append(p)
    return out


def outline_of(surface):
    """[(x, y)] pixel corners (rows top down) of the polygon, or None for a plain quad."""
    surface.flush()
    width, height, stride = surface.get_width(), surface.get_height(), surface.get_stride()
    data = bytes(surface.get_data())
    alpha_at = 3 if sys.byteorder == 'little' else 0  # ARGB32 words are native-endian
    points = []
    for y in range(height):
        alpha = data[y * stride + alpha_at:y * stride + width * 4:4]
        left = len(alpha) - len(alpha.lstrip(b'\0'))
        if left == len(alpha):
            continue
        right = len(alpha.rstrip(b'\0'))  # one past the last visible pixel
        x0, x1 = max(0.0, left - PAD), min(float(width), right + PAD)
        y0, y1 = max(0.0, y - PAD), min(float(height), y + 1 + PAD)
        points += [(x0, y0), (x1, y0), (x0, y1), (x1, y1)]
    if not points:
        return None
    poly = _reduce(_drop_collinear(_hull(points)), width, height)
    if poly is None or len(poly) < 3:
        return None
    if _area(poly) > (1 - MIN_SAVING) * width * height:
        return None
    return poly


def entry(name, surface):
    """The index line of one image, or None when it draws as a quad."""
    poly = outline_of(surface)
    if not poly:
        return None
    corners = ' '.join('%.2f,%.2f' % p for p in poly)
    return '%s\t%d\t%d\t%s' % (name, surface.get_width(), surface.get_height(), corners)


def write_all(out, names, known=None):
    """Writes the index of the outlines of the images `names` in the asset folder `out`;
    `known` holds the lines already worked out from decoded images, by name."""
    lines = []
    for name in sorted(names):
        if known is not None and name in known:
            line = known[name]
        else:
            line = entry(name, cairo.ImageSurface.create_from_png(os.path.join(out, name)))
        if line:
            lines.append(line)
    with open(os.path.join(out, INDEX), 'w') as f:
        f.write('# image\twidth\theight\tconvex outline: x,y pixel corners, rows top down\n')
        f.write('\n'.join(lines) + '\n')
    return INDEX
