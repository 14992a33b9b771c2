"""Words drawn as shaped text: Pango lays them out (Arabic letters join, Devanagari and
Bengali form their conjuncts, right-to-left runs read right to left) in Debian's Noto fonts.

Every call works in look units, y up, like the rest of the art. Hinting is off so that a
word keeps its shape and width at every picture scale.
"""
import os
import sys

import cairo
import gi

gi.require_version('Pango', '1.0')
gi.require_version('PangoCairo', '1.0')
from gi.repository import Pango, PangoCairo  # noqa: E402

from .draw import outline_and_fill  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'i18n'))
from languages import LANGUAGES, BY_TAG  # noqa: E402,F401 (for the art that letters)


def _layout(c, s, font, lang, size, width=None, bold=True, align_left=False):
    layout = PangoCairo.create_layout(c)
    ctx = layout.get_context()
    opts = cairo.FontOptions()
    opts.set_hint_style(cairo.HINT_STYLE_NONE)
    opts.set_hint_metrics(cairo.HINT_METRICS_OFF)
    opts.set_antialias(cairo.ANTIALIAS_GRAY)
    PangoCairo.context_set_font_options(ctx, opts)
    ctx.set_language(Pango.Language.from_string(lang))
    layout.context_changed()
    desc = Pango.FontDescription.from_string('%s, Noto Sans%s' % (font, ' Bold' if bold else ''))
    desc.set_absolute_size(size * Pango.SCALE)
    layout.set_font_description(desc)
    layout.set_alignment(Pango.Alignment.LEFT if align_left else Pango.Alignment.CENTER)
    if width is not None:
        layout.set_width(int(width * Pango.SCALE))
        layout.set_wrap(Pango.WrapMode.WORD_CHAR)
    layout.set_text(s, -1)
    return layout


def measure(s, font, lang, size, width=None, bold=True):
    """(ink width, ink height, line count) of the words at `size`."""
    c = cairo.Context(cairo.ImageSurface(cairo.FORMAT_ARGB32, 1, 1))
    layout = _layout(c, s, font, lang, size, width, bold)
    ink, _ = layout.get_pixel_extents()
    return ink.width, ink.height, layout.get_line_count()


def fit_size(s, font, lang, size, max_w, max_h, width=None, min_size=8):
    """The largest size up to `size` at which the words' ink fits max_w x max_h."""
    while size > min_size:
        w, h, _ = measure(s, font, lang, size, width)
        if w <= max_w and h <= max_h:
            break
        size *= 0.94
    return size


def words(c, s, font, lang, cx, cy, size, col, line=None, lw=0.0, width=None, bold=True,
          align_left=False):
    """The words with their ink centred at (cx, cy); returns the ink box (x, y, w, h), y up."""
    c.save()
    c.translate(cx, cy)
    c.scale(1, -1)
    layout = _layout(c, s, font, lang, size, width, bold, align_left)
    ink, _ = layout.get_extents()
    ix, iy = ink.x / Pango.SCALE, ink.y / Pango.SCALE
    iw, ih = ink.width / Pango.SCALE, ink.height / Pango.SCALE
    c.move_to(-ix - iw / 2, -iy - ih / 2)
    PangoCairo.layout_path(c, layout)
    c.restore()
    outline_and_fill(c, col, line, lw)
    return cx - iw / 2, cy - ih / 2, iw, ih
