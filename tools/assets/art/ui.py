"""Buttons, panels, strip cells and scroll bars."""
import math

import cairo

from .draw import ellipse, paint, fill, stroke, gloss, darker, lighter, heart, rgb, rrect, rrect_c


def fit(c, draw, w, h, pad=0.0, max_scale=None):
    """Draw `draw(c)` scaled and centred to fit a w x h look box about the origin."""
    rec = cairo.RecordingSurface(cairo.CONTENT_COLOR_ALPHA, None)
    rc = cairo.Context(rec)
    rc.scale(1, -1)
    rc.set_line_join(cairo.LINE_JOIN_ROUND)
    rc.set_line_cap(cairo.LINE_CAP_ROUND)
    draw(rc)
    x, y, iw, ih = rec.ink_extents()
    if iw <= 0 or ih <= 0:
        return
    s = min((w - 2 * pad) / iw, (h - 2 * pad) / ih)
    if max_scale:
        s = min(s, max_scale)
    c.save()
    c.scale(s, -s)
    c.translate(-(x + iw / 2), -(y + ih / 2))
    c.set_source_surface(rec, 0, 0)
    c.paint()
    c.restore()


def badge(c, r, col, ring=True):
    ellipse(c, 0, -3, r, r)
    fill(c, darker(col, 0.3))
    ellipse(c, 0, 0, r, r)
    paint(c, col, line=darker(col, 0.32), lw=3.5, shade=0.3)
    if ring:
        ellipse(c, 0, 0, r - 7, r - 7)
        stroke(c, lighter(col, 0.55), 3, 0.9)
    gloss(c, -r * 0.3, r * 0.45, r * 0.42, r * 0.2, 0.45, rot=20)


def _white(c, lw=0):
    if lw:
        stroke(c, (1, 1, 1), lw)
    else:
        fill(c, (1, 1, 1))


# ------------------------------------------------------------ icons (about radius 22)

def icon_gear(c):
    n = 8
    c.new_sub_path()
    for i in range(n * 2):
        a = i * math.pi / n
        r = 24 if i % 2 == 0 else 18
        for da in (-0.17, 0.17):
            c.line_to(r * math.cos(a + da), r * math.sin(a + da))
    c.close_path()
    ellipse(c, 0, 0, 8, 8)
    c.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    _white(c)
    c.set_fill_rule(cairo.FILL_RULE_WINDING)


def icon_levels(c):
    for i in range(4):
        x, y = (-11 if i % 2 == 0 else 11), (11 if i < 2 else -11)
        rrect_c(c, x, y, 18, 18, 5)
        _white(c)


def icon_speaker(c):
    c.new_path()
    c.move_to(-20, -7)
    c.line_to(-10, -7)
    c.line_to(2, -18)
    c.line_to(2, 18)
    c.line_to(-10, 7)
    c.line_to(-20, 7)
    c.close_path()
    _white(c)


def icon_sound(c):
    icon_speaker(c)
    for r in (10, 18):
        c.new_path()
        c.arc(4, 0, r, -0.8, 0.8)
        stroke(c, (1, 1, 1), 4)


def icon_mute(c):
    icon_speaker(c)
    for a, b in (((9, -8), (23, 8)), ((9, 8), (23, -8))):
        c.new_path()
        c.move_to(*a)
        c.line_to(*b)
        stroke(c, (1, 1, 1), 4.5)


def icon_note(c):
    for x in (-12, 10):
        ellipse(c, x, -14, 8, 6)
        _white(c)
        rrect(c, x + 5, -14, 4, 32, 1)
        _white(c)
    c.new_path()
    c.move_to(-7, 18)
    c.line_to(15, 22)
    c.line_to(15, 14)
    c.line_to(-7, 10)
    c.close_path()
    _white(c)


def icon_note_off(c, col):
    icon_note(c)
    c.new_path()
    c.move_to(-22, -22)
    c.line_to(22, 22)
    stroke(c, col, 9)
    c.new_path()
    c.move_to(-22, -22)
    c.line_to(22, 22)
    stroke(c, (1, 1, 1), 4.5)


def icon_share(c):
    pts = [(-14, 0), (12, 14), (12, -14)]
    for a in pts[1:]:
        c.new_path()
        c.move_to(*pts[0])
        c.line_to(*a)
        stroke(c, (1, 1, 1), 4)
    for x, y in pts:
        ellipse(c, x, y, 7.5, 7.5)
        _white(c)


def icon_house(c):
    c.new_path()
    c.move_to(-22, 2)
    c.line_to(0, 22)
    c.line_to(22, 2)
    c.close_path()
    _white(c)
    rrect(c, -15, -20, 30, 24, 3)
    _white(c)


def icon_plus(c):
    rrect_c(c, 0, 0, 10, 36, 5)
    _white(c)
    rrect_c(c, 0, 0, 36, 10, 5)
    _white(c)


def icon_arrow(c, direction=1):
    c.save()
    c.scale(direction, 1)
    c.new_path()
    c.move_to(-16, 8)
    c.line_to(2, 8)
    c.line_to(2, 18)
    c.line_to(20, 0)
    c.line_to(2, -18)
    c.line_to(2, -8)
    c.line_to(-16, -8)
    c.close_path()
    c.restore()
    _white(c)


def icon_chevron_down(c):
    c.new_path()
    c.move_to(-16, 8)
    c.line_to(0, -8)
    c.line_to(16, 8)
    stroke(c, (1, 1, 1), 7)


def round_button(c, col, icon, r=46):
    badge(c, r, col)
    icon(c)


# ------------------------------------------------------------ panels

def tool_panel(c, w=768.0, top=140.0, bottom=-170.0, shelf=-6.0):
    """The tray along the bottom of the activity screens, its rim at `top`; clear above it.

    The tools rest on a shelf at `shelf`; below it, the band a tall screen shows under the
    tools is the tray's quilted front with a lace hem (art only: nothing there takes a tap).
    """
    body = rgb('#FFD6E8')
    h = top - bottom
    rrect(c, -w / 2 - 10, bottom - 20, w + 20, h + 20, 40)
    paint(c, body, line=rgb('#F08DBA'), lw=5, shade=0.12)
    rrect(c, -w / 2 + 14, bottom, w - 28, h - 24, 30)
    paint(c, rgb('#FFF0F6'), line=rgb('#F7B8D4'), lw=3, shade=0.05)
    c.save()
    rrect(c, -w / 2 + 16, bottom + 2, w - 32, h - 28, 28)
    c.clip()
    _tray_front(c, w, bottom, shelf)
    c.restore()
    # scalloped rim
    n = 24
    for i in range(n + 1):
        x = -w / 2 + i * w / n
        ellipse(c, x, top - 4, w / n * 0.55, 12)
        paint(c, rgb('#FF9CC8'), line=rgb('#F08DBA'), lw=2.5, shade=0.2)


def _tray_front(c, w, bottom, shelf):
    front, quilt, trim = rgb('#FFC7DE'), rgb('#FFB0D0'), rgb('#FF9CC8')
    x0, x1 = -w / 2, w / 2
    # the quilted front: a soft field, diamonds stitched in a deeper pink, a heart at each crossing
    c.rectangle(x0, bottom - 10, w, shelf - bottom + 10)
    g = cairo.LinearGradient(0, shelf, 0, bottom)
    g.add_color_stop_rgb(0, *lighter(front, 0.25))
    g.add_color_stop_rgb(1, *front)
    c.set_source(g)
    c.fill()
    step = 44.0
    c.set_dash([5.0, 4.0])
    k = -int(w / step) - 4
    while k * step < w + 200:
        for d in (-1, 1):
            c.new_path()
            c.move_to(x0 + k * step, shelf)
            c.line_to(x0 + k * step + d * (shelf - bottom), bottom)
            stroke(c, quilt, 2.2, 0.9)
        k += 1
    c.set_dash([])
    j = 0
    y = shelf - step / 2
    while y > bottom:
        i = -1
        while i * step < w + step:
            x = x0 + i * step + (step / 2 if j % 2 == 0 else 0)
            heart(c, x, y, 5)
            fill(c, (1, 1, 1), 0.75)
            i += 1
        y -= step / 2
        j += 1
    # a ribbon along the front with a bow in its middle
    yr = bottom + 52
    c.rectangle(x0, yr - 7, w, 14)
    paint(c, trim, line=rgb('#F08DBA'), lw=2, shade=0.25)
    c.new_path()
    c.move_to(x0, yr)
    c.line_to(x1, yr)
    c.set_dash([6.0, 5.0])
    stroke(c, (1, 1, 1), 1.6, 0.9)
    c.set_dash([])
    for d in (-1, 1):
        c.new_path()
        c.move_to(0, yr)
        c.curve_to(d * 14, yr + 20, d * 36, yr + 16, d * 34, yr)
        c.curve_to(d * 36, yr - 16, d * 14, yr - 20, 0, yr)
        paint(c, rgb('#FF7FB0'), line=rgb('#E0609A'), lw=2, shade=0.3)
        ribbon_tail = [(d * 4, yr - 4), (d * 20, yr - 30), (d * 12, yr - 28)]
        c.new_path()
        c.move_to(*ribbon_tail[0])
        c.line_to(*ribbon_tail[1])
        c.line_to(*ribbon_tail[2])
        c.close_path()
        paint(c, rgb('#FF7FB0'), line=rgb('#E0609A'), lw=2, shade=0.2)
    ellipse(c, 0, yr, 8, 9)
    paint(c, rgb('#FF5A9C'), line=rgb('#E0609A'), lw=2, shade=0.2)
    # a lace hem along the very bottom
    n = 28
    for i in range(n + 1):
        x = x0 + i * w / n
        ellipse(c, x, bottom + 12, w / n * 0.6, 12)
        fill(c, (1, 1, 1), 0.95)
        ellipse(c, x, bottom + 14, 3, 3)
        fill(c, rgb('#FFD6E8'))
    c.rectangle(x0, bottom - 10, w, 16)
    fill(c, (1, 1, 1), 0.95)
    # the shelf the tools stand on: a rounded ledge with its shadow on the front
    c.rectangle(x0, shelf - 22, w, 12)
    g = cairo.LinearGradient(0, shelf - 10, 0, shelf - 22)
    g.add_color_stop_rgba(0, 0.6, 0.25, 0.4, 0.3)
    g.add_color_stop_rgba(1, 0.6, 0.25, 0.4, 0.0)
    c.set_source(g)
    c.fill()
    rrect(c, x0 - 20, shelf - 12, w + 40, 14, 7)
    paint(c, rgb('#FF9CC8'), line=rgb('#E884B2'), lw=2.5, shade=0.3)
    c.new_path()
    c.move_to(x0, shelf - 1)
    c.line_to(x1, shelf - 1)
    stroke(c, (1, 1, 1), 2.5, 0.7)


def strip_backdrop(c, w, h):
    rrect_c(c, 0, 0, w, h, 34)
    paint(c, rgb('#FFE6F1'), line=rgb('#F08DBA'), lw=5, shade=0.08, alpha=0.96)
    rrect_c(c, 0, 0, w - 18, h - 18, 26)
    stroke(c, (1, 1, 1), 3, 0.9)
    for i in range(7):
        y = -h / 2 + 40 + i * (h - 80) / 6
        heart(c, -w / 2 + 16, y, 5)
        fill(c, rgb('#FFB3D4'), 0.8)


def card(c, w=74.0, h=74.0):
    rrect_c(c, 0, -2, w, h, 16)
    fill(c, rgb('#F3A6C8'), 0.6)
    rrect_c(c, 0, 0, w, h, 16)
    paint(c, rgb('#FFFFFF'), line=rgb('#F7A8C8'), lw=3, shade=0.0)
    rrect_c(c, 0, 0, w - 10, h - 10, 12)
    fill(c, rgb('#FFF3F8'))


def none_sign(c, r=22):
    ellipse(c, 0, 0, r, r)
    paint(c, (1, 1, 1), line=rgb('#E8454F'), lw=5, shade=0)
    c.new_path()
    c.move_to(-r * 0.68, -r * 0.68)
    c.line_to(r * 0.68, r * 0.68)
    stroke(c, rgb('#E8454F'), 5)


def scrollbar(c, w, h):
    rrect_c(c, 0, 0, w - 1, h - 1, min(w, h) / 2 - 0.5)
    paint(c, rgb('#FF8FC0'), line=rgb('#E0609A'), lw=1.2, shade=0.2, alpha=0.9)


def dress_tab(c, w, h):
    """The tall tab behind the dress-up panel that carries the slide arrow near its top."""
    rrect(c, -w / 2 + 4, -h / 2 + 4, w - 8, h - 8, 36)
    paint(c, rgb('#C9A4F2'), line=rgb('#9A6BD8'), lw=4, shade=0.15)
    rrect(c, -w / 2 + 16, -h / 2 + 16, w - 32, h - 32, 26)
    stroke(c, (1, 1, 1), 3, 0.7)
