"""Review sheets: contact sheets of every image and screens stacked as the game shows them.

A screen composite places each layer at its design position, anchor and scale
under its parents (the screen layer squeezed to 0.75 about the window centre,
backgrounds stretched by 1.35, panels lowered) and shows the 768 x 1024
window on a 9:16 phone: 576 x 1024 pixels, so round things must look round.
The composites take the pictures drawn at twice the pixels, at twice that size.
"""
import math
import os

import cairo

import sets

from . import catalog

W, H = 768.0, 1024.0
OUT_W, OUT_H = 576, 1024


class Node:
    def __init__(self, image=None, pos=(0.0, 0.0), anchor=(0.5, 0.5), scale=(1.0, 1.0), z=0, rot=0.0,
                 layer=False, children=None, clip=None, alpha=1.0):
        self.image, self.pos, self.anchor, self.scale, self.z, self.rot = image, pos, anchor, scale, z, rot
        self.layer, self.children, self.clip, self.alpha = layer, children or [], clip, alpha

    def add(self, *nodes):
        self.children.extend(nodes)
        return self


def sprite(image, x, y, z=0, anchor=(0.5, 0.5), scale=1.0, rot=0.0, alpha=1.0):
    s = scale if isinstance(scale, tuple) else (scale, scale)
    return Node(image, (x, y), anchor, s, z, rot, alpha=alpha)


def layer(x=0.0, y=0.0, sy=1.0, z=0, children=None):
    return Node(None, (x, y), (0.5, 0.5), (1.0, sy), z, layer=True, children=children)


def design_size(surf):
    """A picture's size in design units: its pixels over its device scale."""
    sx, sy = surf.get_device_scale()
    return surf.get_width() / sx, surf.get_height() / sy


class Sheet:
    """The pictures of the pack's set drawn at `scale`; those the set lacks, at the design size."""

    def __init__(self, asset_dir, scale=1):
        self.dir, self.scale = asset_dir, scale
        self.cache = {}

    def img(self, name):
        if name not in self.cache:
            fine = os.path.join(sets.folder(self.dir, self.scale), name)
            if self.scale != 1 and os.path.exists(fine):
                surf = cairo.ImageSurface.create_from_png(fine)
                surf.set_device_scale(self.scale, self.scale)
            else:
                surf = cairo.ImageSurface.create_from_png(os.path.join(self.dir, name))
            self.cache[name] = surf
        return self.cache[name]

    def draw(self, c, node, m):
        if node.layer:
            local = cairo.Matrix(1, 0, 0, node.scale[1], 0, 0)
            t = cairo.Matrix(x0=-W / 2, y0=-H / 2) * local * cairo.Matrix(x0=W / 2 + node.pos[0], y0=H / 2 + node.pos[1])
            size = (W, H)
        else:
            size = design_size(self.img(node.image)) if node.image else (0, 0)
            t = (cairo.Matrix(x0=-node.anchor[0] * size[0], y0=-node.anchor[1] * size[1])
                 * cairo.Matrix(node.scale[0], 0, 0, node.scale[1], 0, 0)
                 * cairo.Matrix.init_rotate(-math.radians(node.rot))
                 * cairo.Matrix(x0=node.pos[0], y0=node.pos[1]))
        mm = t * m
        kids = sorted(enumerate(node.children), key=lambda p: (p[1].z, p[0]))
        c.save()
        if node.clip:
            x0, y0, x1, y1 = node.clip       # window design units
            c.set_matrix(WINDOW)
            c.rectangle(x0, y0, x1 - x0, y1 - y0)
            c.clip()
        for _, k in kids:
            if k.z < 0:
                self.draw(c, k, mm)
        if node.image:
            surf = self.img(node.image)
            c.save()
            c.set_matrix(cairo.Matrix(1, 0, 0, -1, 0, size[1]) * mm)
            c.set_source_surface(surf, 0, 0)
            c.get_source().set_filter(cairo.FILTER_GOOD)
            c.paint_with_alpha(node.alpha)
            c.restore()
        for _, k in kids:
            if k.z >= 0:
                self.draw(c, k, mm)
        c.restore()

    def compose(self, root, path):
        surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, OUT_W * self.scale, OUT_H * self.scale)
        surf.set_device_scale(self.scale, self.scale)
        c = cairo.Context(surf)
        c.set_source_rgb(0, 0, 0)
        c.paint()
        self.draw(c, root, WINDOW)
        surf.write_to_png(path)
        return surf


# window design units (y up) to the 9:16 output
WINDOW = cairo.Matrix(OUT_W / W, 0, 0, -OUT_H / H, 0, OUT_H)


def checker(c, x, y, w, h, s=10):
    c.save()
    c.rectangle(x, y, w, h)
    c.clip()
    c.set_source_rgb(1, 1, 1)
    c.paint()
    c.set_source_rgb(0.86, 0.86, 0.88)
    for j in range(int(h // s) + 1):
        for i in range(int(w // s) + 1):
            if (i + j) % 2:
                c.rectangle(x + i * s, y + j * s, s, s)
    c.fill()
    c.restore()


def contact_sheet(sheet, title, names, path, cols=8, cell=(170, 190)):
    rows = (len(names) + cols - 1) // cols
    cw, ch = cell
    surf = cairo.ImageSurface(cairo.FORMAT_RGB24, cols * cw, rows * ch + 40)
    c = cairo.Context(surf)
    c.set_source_rgb(0.97, 0.95, 0.97)
    c.paint()
    c.select_font_face('DejaVu Sans', cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    c.set_font_size(18)
    c.set_source_rgb(0.3, 0.2, 0.3)
    c.move_to(10, 26)
    c.show_text('%s: %d images, shown as on a 9:16 screen (y squeezed as the game does)' % (title, len(names)))
    c.select_font_face('DejaVu Sans', cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_NORMAL)
    for k, name in enumerate(names):
        x, y = (k % cols) * cw, 40 + (k // cols) * ch
        checker(c, x + 4, y + 4, cw - 8, ch - 30)
        im = sheet.img(name)
        art = catalog.ARTS.get(name) or catalog.ICON
        iw, ih = im.get_width(), im.get_height() / art.stretch
        s = min((cw - 12) / iw, (ch - 36) / ih, 1.0)
        c.save()
        c.translate(x + cw / 2 - iw * s / 2, y + 6 + (ch - 36) / 2 - ih * s / 2)
        c.scale(s, s / art.stretch)
        c.set_source_surface(im, 0, 0)
        c.get_source().set_filter(cairo.FILTER_GOOD)
        c.paint()
        c.restore()
        c.set_source_rgb(0.2, 0.15, 0.2)
        c.set_font_size(10.5)
        label = name if len(name) < 30 else name[:28] + '..'
        xb, yb, tw, th, xa, ya = c.text_extents(label)
        c.move_to(x + cw / 2 - tw / 2, y + ch - 10)
        c.show_text(label)
        c.set_font_size(9)
        dims = '%dx%d' % (im.get_width(), im.get_height())
        xb, yb, tw, th, xa, ya = c.text_extents(dims)
        c.move_to(x + cw / 2 - tw / 2, y + ch - 22)
        c.set_source_rgb(0.5, 0.4, 0.5)
        c.show_text(dims)
    surf.write_to_png(path)


def tile(images, path, cols, title):
    """Lay small composites side by side with captions."""
    tw, th = images[0][1].get_width(), images[0][1].get_height()
    rows = (len(images) + cols - 1) // cols
    surf = cairo.ImageSurface(cairo.FORMAT_RGB24, cols * tw, rows * (th + 22) + 34)
    c = cairo.Context(surf)
    c.set_source_rgb(0.97, 0.95, 0.97)
    c.paint()
    c.select_font_face('DejaVu Sans', cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    c.set_font_size(16)
    c.set_source_rgb(0.3, 0.2, 0.3)
    c.move_to(8, 22)
    c.show_text(title)
    c.set_font_size(11)
    for k, (label, im) in enumerate(images):
        x, y = (k % cols) * tw, 34 + (k // cols) * (th + 22)
        c.set_source_surface(im, x, y)
        c.paint()
        c.set_source_rgb(0.2, 0.15, 0.2)
        c.move_to(x + 6, y + th + 15)
        c.show_text(label)
    surf.write_to_png(path)


def crop(surf, x, y, w, h, scale=1.0):
    out = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(w * scale), int(h * scale))
    c = cairo.Context(out)
    c.scale(scale, scale)
    c.set_source_surface(surf, -x, -y)
    c.get_source().set_filter(cairo.FILTER_GOOD)
    c.paint()
    return out


def _variant_sheet(args):
    """One sheet of look variants (run in a worker process: the grids are many composites)."""
    from . import screens_layout as SL
    asset_dir, review_dir, name = args
    title, cols, box, scale, variants = SL.variant_sheets()[name]
    sheet = Sheet(asset_dir)
    ims = []
    for label, root in variants:
        tmp = cairo.ImageSurface(cairo.FORMAT_ARGB32, OUT_W, OUT_H)
        c = cairo.Context(tmp)
        c.set_source_rgb(0, 0, 0)
        c.paint()
        sheet.draw(c, root, WINDOW)
        ims.append((label, crop(tmp, *box, scale=scale)))
    tile(ims, os.path.join(review_dir, 'looks-%s.png' % name), cols, title)
    return name


def _contact_sheets(asset_dir, review_dir, jobs):
    sheet = Sheet(asset_dir)
    for group, arts in sorted(catalog.groups().items()):
        names = sorted(a.name for a in arts)
        if group == 'menus':
            names.append('icon.png')
        contact_sheet(sheet, group, names, os.path.join(review_dir, 'contact-%s.png' % group))
    return len(catalog.groups())


def _screens(asset_dir, review_dir, jobs):
    from . import screens_layout as SL
    fine = Sheet(asset_dir, sets.FINE_SCALE)
    for name, root in SL.screens().items():
        fine.compose(root, os.path.join(review_dir, 'screen-%s.png' % name))
    return len(SL.screens())


def _looks(asset_dir, review_dir, jobs):
    from concurrent.futures import ProcessPoolExecutor
    from . import screens_layout as SL
    # the biggest sheets first, so the workers finish together
    sheets = SL.variant_sheets()
    names = sorted(sheets, key=lambda k: -len(sheets[k][4]))
    with ProcessPoolExecutor(max(1, jobs)) as ex:
        return len(list(ex.map(_variant_sheet, [(asset_dir, review_dir, k) for k in names])))


# The kinds of sheet: the screens take the 2x set, the others the design-size one.
KINDS = {'contact': _contact_sheets, 'screens': _screens, 'looks': _looks}


def write_all(asset_dir, review_dir, kinds=tuple(KINDS), jobs=4):
    """Writes the sheets of the given kinds; returns how many."""
    os.makedirs(review_dir, exist_ok=True)
    return sum(KINDS[k](asset_dir, review_dir, jobs) for k in kinds)
