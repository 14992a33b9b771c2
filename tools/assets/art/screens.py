"""Backgrounds, the menus' children, buildings, trees, sign boards, title, splash and icon."""
import math

import cairo

from . import palette as P
from .draw import (ellipse, paint, fill, stroke, soft_spot, gloss, ribbon, darker, heart,
        sparkle, flower, rgb, rrect_c, smooth_poly, text, rng)
from . import girl as G
from . import hair as H
from . import looks as K
from .girl import Frame, framed
from . import lettering as L
from .lettering import LANGUAGES

# ------------------------------------------------------------ small scenery


def cloud(c, x, y, s, alpha=1.0):
    for dx, dy, r in ((-40, 0, 30), (-10, 14, 38), (26, 6, 32), (50, -4, 22), (0, -8, 30)):
        ellipse(c, x + dx * s, y + dy * s, r * s, r * s * 0.85)
    paint(c, (1, 1, 1), line=rgb('#D6ECFA'), lw=3 * s, shade=0.05, alpha=alpha)


def grass_tuft(c, x, y, s=1.0, col=None):
    col = col or darker(P.GRASS, 0.15)
    for dx, h, a in ((-8, 16, -20), (0, 22, 0), (8, 15, 20)):
        c.save()
        c.translate(x + dx * s, y)
        c.rotate(math.radians(a))
        c.new_path()
        c.move_to(-3 * s, 0)
        c.curve_to(-2 * s, h * s * 0.6, 0, h * s, 0, h * s)
        c.curve_to(0, h * s, 2 * s, h * s * 0.6, 3 * s, 0)
        c.close_path()
        c.restore()
        fill(c, col)


def small_flower(c, x, y, r, col):
    flower(c, x, y, r, petals=5)
    paint(c, col, lw=max(1.2, r * 0.12), shade=0.2)
    ellipse(c, x, y, r * 0.35, r * 0.35)
    fill(c, P.YELLOW)


def sky(c, w, h, top=P.SKY_TOP, low=P.SKY_LOW, y0=None):
    y0 = -h / 2 if y0 is None else y0
    g = cairo.LinearGradient(0, h / 2, 0, y0)
    g.add_color_stop_rgb(0, *top)
    g.add_color_stop_rgb(1, *low)
    c.rectangle(-w / 2 - 2, y0, w + 4, h / 2 - y0 + 2)
    c.set_source(g)
    c.fill()


def hedge(c, s=1.0):
    """A low flowering bush, wider than tall, standing on (0, 0); no trunk shows."""
    for dx, dy, rx, ry in ((-28, 17, 24, 15), (24, 16, 24, 16), (-2, 23, 22, 15)):
        ellipse(c, dx * s, dy * s, rx * s, ry * s)
    paint(c, rgb('#7ACB6A'), lw=3.5, shade=0.22)
    for dx, dy in ((-26, 21), (14, 28), (34, 17)):
        small_flower(c, dx * s, dy * s, 6 * s, P.YELLOW if dx > 0 else P.LILAC)


def tree(c, kind, s=1.0):
    """Trees stand on their trunk foot at (0, 0)."""
    if kind == 'hedge':
        hedge(c, s)
        return
    trunk = rgb('#B07A52')
    rrect_c(c, 0, 40 * s, 22 * s, 84 * s, 8 * s)
    paint(c, trunk, lw=3, shade=0.2)
    if kind == 'round':
        for dx, dy, r in ((0, 120, 58), (-40, 96, 40), (40, 96, 40)):
            ellipse(c, dx * s, dy * s, r * s, r * s)
        paint(c, rgb('#6CC46A'), lw=3.5, shade=0.22)
        for dx, dy in ((-20, 130), (24, 110), (-4, 96)):
            ellipse(c, dx * s, dy * s, 7 * s, 7 * s)
            fill(c, rgb('#9DDE7C'))
    elif kind == 'pine':
        for i, (y, w) in enumerate(((70, 62), (110, 50), (146, 36))):
            c.new_path()
            c.move_to(-w * s, y * s)
            c.line_to(0, (y + 60) * s)
            c.line_to(w * s, y * s)
            c.close_path()
            paint(c, rgb('#45A866'), lw=3.5, shade=0.25)
    elif kind == 'blossom':
        for dx, dy, r in ((0, 122, 56), (-42, 98, 38), (42, 98, 38)):
            ellipse(c, dx * s, dy * s, r * s, r * s)
        paint(c, rgb('#FFB3D4'), lw=3.5, shade=0.2)
        g = rng(int(kind.__len__() * 97 + s * 10))
        for i in range(9):
            small_flower(c, g.uniform(-60, 60) * s, g.uniform(80, 160) * s, 7 * s, (1, 1, 1))
    elif kind == 'apple':
        ellipse(c, 0, 112 * s, 64 * s, 56 * s)
        paint(c, rgb('#5DBB5E'), lw=3.5, shade=0.22)
        for dx, dy in ((-30, 120), (22, 134), (34, 96), (-12, 92), (4, 150)):
            ellipse(c, dx * s, dy * s, 8 * s, 8 * s)
            paint(c, P.RED, lw=2, shade=0.3)
    elif kind == 'bush':
        for dx, dy, r in ((-34, 70, 40), (30, 72, 42), (0, 100, 50)):
            ellipse(c, dx * s, dy * s, r * s, r * s)
        paint(c, rgb('#7ACB6A'), lw=3.5, shade=0.22)
        for dx, dy in ((-30, 84), (20, 104), (40, 70)):
            small_flower(c, dx * s, dy * s, 8 * s, P.YELLOW if dx > 0 else P.LILAC)
    else:  # palm-ish lollipop tree
        c.new_path()
        c.arc(0, 120 * s, 50 * s, 0, 2 * math.pi)
        paint(c, rgb('#8FD06A'), lw=3.5, shade=0.22)
        for r in (36, 22):
            c.new_path()
            c.arc(0, 120 * s, r * s, 0.3, 5.2)
            stroke(c, rgb('#5DAA4A'), 4 * s, 0.8)


def house(c, w, wall, roof, trim, emblem):
    """A cartoon building standing on (0, -h/2); `emblem(c, x, y, s)` marks what it is."""
    rrect_c(c, 0, -12, w * 0.86, 120, 14)
    paint(c, wall, lw=4, shade=0.12)
    c.new_path()
    c.move_to(-w * 0.52, 40)
    c.curve_to(-w * 0.4, 110, w * 0.4, 110, w * 0.52, 40)
    c.close_path()
    paint(c, roof, lw=4, shade=0.25)
    for i in range(7):
        x = -w * 0.45 + i * w * 0.15
        ellipse(c, x, 42, w * 0.075, 10)
        paint(c, trim, lw=2.5, shade=0.15)
    rrect_c(c, 0, -44, 46, 60, 22)
    paint(c, rgb('#B07A52'), lw=3.5, shade=0.2)
    ellipse(c, 12, -44, 3.5, 3.5)
    fill(c, P.YELLOW)
    for sgn in (-1, 1):
        rrect_c(c, sgn * w * 0.28, -8, 44, 40, 10)
        paint(c, rgb('#BFEAFF'), line=darker(wall, 0.35), lw=3, shade=0.2)
        c.new_path()
        c.move_to(sgn * w * 0.28, 12)
        c.line_to(sgn * w * 0.28, -28)
        stroke(c, (1, 1, 1), 3)
    emblem(c, 0, 102, 1.0)


def emblem_spa(c, x, y, s):
    ellipse(c, x, y, 34 * s, 34 * s)
    paint(c, (1, 1, 1), line=rgb('#4FA8E0'), lw=4, shade=0.1)
    c.new_path()
    c.move_to(x, y + 22 * s)
    c.curve_to(x + 6 * s, y + 10 * s, x + 16 * s, y - 2 * s, x + 16 * s, y - 8 * s)
    c.curve_to(x + 16 * s, y - 20 * s, x - 16 * s, y - 20 * s, x - 16 * s, y - 8 * s)
    c.curve_to(x - 16 * s, y - 2 * s, x - 6 * s, y + 10 * s, x, y + 22 * s)
    paint(c, P.WATER, line=rgb('#4FA8E0'), lw=3, shade=0.3)
    gloss(c, x - 6 * s, y - 6 * s, 4 * s, 6 * s, 0.8)


def emblem_makeup(c, x, y, s):
    ellipse(c, x, y, 34 * s, 34 * s)
    paint(c, (1, 1, 1), line=rgb('#F0507E'), lw=4, shade=0.1)
    c.save()
    c.translate(x, y - 4 * s)
    c.scale(0.32 * s, 0.32 * s)
    from . import tools as T
    T.lipstick(c, rgb('#FF4FA0'), 170)
    c.restore()


def emblem_dress(c, x, y, s):
    ellipse(c, x, y, 34 * s, 34 * s)
    paint(c, (1, 1, 1), line=rgb('#9A6BD8'), lw=4, shade=0.1)
    c.new_path()
    c.move_to(x - 8 * s, y + 20 * s)
    c.line_to(x + 8 * s, y + 20 * s)
    c.line_to(x + 10 * s, y + 4 * s)
    c.line_to(x + 22 * s, y - 20 * s)
    c.line_to(x - 22 * s, y - 20 * s)
    c.line_to(x - 10 * s, y + 4 * s)
    c.close_path()
    paint(c, P.LILAC, line=rgb('#9A6BD8'), lw=3, shade=0.25)
    heart(c, x, y + 8 * s, 4 * s)
    fill(c, P.HOT_PINK)


def sign_board(c, word, w, h, post_x, post_foot, col, plank_w=None, lang=None):
    """A plank with a word on a post planted at (post_x, post_foot): across the picture, or
    plank_w wide and centred on the post. `lang` is the word's language (English by default);
    returns the ink box of the word and the box it had to fit in."""
    top = h / 2
    plank_h = h * 0.55
    cx = 0.0 if plank_w is None else post_x
    w = w if plank_w is None else plank_w
    ribbon(c, [(post_x, post_foot), (post_x, top - plank_h * 0.5)], lambda s: 16, n=2)
    paint(c, rgb('#B07A52'), lw=3.5, shade=0.2)
    grass_tuft(c, post_x, post_foot - 4, 1.1)
    rrect_c(c, cx, top - plank_h / 2 - 4, w - 16, plank_h, 22)
    paint(c, col, line=darker(col, 0.35), lw=5, shade=0.25)
    rrect_c(c, cx, top - plank_h / 2 - 4, w - 36, plank_h - 20, 14)
    stroke(c, (1, 1, 1), 3, 0.8)
    lang = lang or LANGUAGES[0]
    room_w, room_h = w - 60, plank_h - 28
    size = L.fit_size(word, lang.font, lang.tag, plank_h * 0.5, room_w, room_h)
    ink = L.words(c, word, lang.font, lang.tag, cx, top - plank_h / 2 - 4, size, (1, 1, 1),
                  line=darker(col, 0.45), lw=6)
    return ink, (cx - room_w / 2, top - plank_h / 2 - 4 - room_h / 2, room_w, room_h)


# ------------------------------------------------------------ backgrounds
# Background art is drawn in look units about the window centre, y up: on
# screen a background shows the layer's own units, so a layer y is y - 512.


def bg_y(layer_y):
    return layer_y - 512.0


def main_background(c, w, h):
    sky(c, w, h)
    c.save()
    ellipse(c, 250, 330, 80, 80)
    soft_spot(c, 250, 330, 150, 150, rgb('#FFF6B0'), 0.8)
    ellipse(c, 250, 330, 62, 62)
    paint(c, rgb('#FFE066'), line=rgb('#F5B82E'), lw=4, shade=0.2)
    c.restore()
    for i, hcol in enumerate(('#FF8A8A', '#FFC070', '#FFE680', '#9EE08A', '#8CCBFF', '#C4A4F2')):
        c.new_path()
        c.arc(-60, 0, 330 - i * 18, math.radians(20), math.radians(160))
        stroke(c, rgb(hcol), 19, 0.55)
    cloud(c, -250, 380, 1.1)
    cloud(c, 120, 250, 0.8)
    cloud(c, -60, 150, 0.6, 0.9)
    # hills and lawn
    c.new_path()
    c.move_to(-w / 2 - 5, -120)
    c.curve_to(-200, 20, 0, -20, 120, -80)
    c.curve_to(240, -20, 330, -40, w / 2 + 5, -80)
    c.line_to(w / 2 + 5, -h / 2 - 5)
    c.line_to(-w / 2 - 5, -h / 2 - 5)
    c.close_path()
    paint(c, rgb('#A8E07C'), lw=4, shade=0.1)
    c.new_path()
    c.move_to(-w / 2 - 5, -230)
    c.curve_to(-150, -180, 150, -200, w / 2 + 5, -240)
    c.line_to(w / 2 + 5, -h / 2 - 5)
    c.line_to(-w / 2 - 5, -h / 2 - 5)
    c.close_path()
    paint(c, P.GRASS, lw=4, shade=0.12)
    g = rng(5)
    for i in range(40):
        x, y = g.uniform(-w / 2, w / 2), g.uniform(-h / 2 + 10, -250)
        if g.random() < 0.4:
            small_flower(c, x, y, g.uniform(6, 10), (P.PINK, P.YELLOW, P.LILAC, (1, 1, 1))[i % 4])
        else:
            grass_tuft(c, x, y, 1.0)
    # trees on the far hill
    for x, y, k, sc in ((-290, -70, 'round', 0.55), (-200, -40, 'pine', 0.45), (300, -60, 'blossom', 0.5)):
        c.save()
        c.translate(x, y)
        tree(c, k, sc)
        c.restore()


def level_background(c, w, h):
    c.rectangle(-w / 2, -h / 2, w, h)
    fill(c, rgb('#9ED97A'))
    sky(c, w, h, y0=h / 2 - 70)
    cloud(c, -200, h / 2 - 30, 0.5)
    cloud(c, 220, h / 2 - 20, 0.45)
    g = rng(9)
    for i in range(60):
        x, y = g.uniform(-w / 2, w / 2), g.uniform(-h / 2, h / 2 - 80)
        ellipse(c, x, y, g.uniform(30, 70), g.uniform(12, 26))
        fill(c, rgb('#B4E58E'), 0.5)
    # paths between the three houses (spa bottom left, makeup right, dress-up top left)
    spa = (142 - 384, bg_y(210))
    mak = (682 - 384, bg_y(583))
    dre = (192 - 384, bg_y(1062))
    mid = (20, bg_y(560))
    for a, b in ((spa, mid), (mak, mid), (dre, mid), ((0, -h / 2), mid)):
        ribbon(c, [a, ((a[0] + b[0]) / 2 + 30, (a[1] + b[1]) / 2), b], lambda s: 56, n=8)
        paint(c, rgb('#F8E2B8'), line=rgb('#E0C08A'), lw=3, shade=0.05)
    ellipse(c, mid[0], mid[1], 90, 60)
    paint(c, rgb('#F8E2B8'), line=rgb('#E0C08A'), lw=3, shade=0.05)
    ellipse(c, mid[0], mid[1], 40, 26)
    paint(c, rgb('#8FD7FF'), line=rgb('#4FA8E0'), lw=3, shade=0.2)
    gloss(c, mid[0] - 10, mid[1] + 8, 14, 5, 0.6)
    for i in range(70):
        x, y = g.uniform(-w / 2, w / 2), g.uniform(-h / 2, h / 2 - 80)
        if g.random() < 0.5:
            small_flower(c, x, y, g.uniform(5, 9), (P.PINK, P.YELLOW, (1, 1, 1), P.LILAC)[i % 4])
        else:
            grass_tuft(c, x, y, 0.9)


def spa_background(c, w, h):
    wall = rgb('#DDF4F6')
    c.rectangle(-w / 2, -h / 2, w, h)
    fill(c, wall)
    for y in range(int(-h / 2), int(h / 2) + 64, 64):
        for x in range(int(-w / 2), int(w / 2) + 64, 64):
            rrect_c(c, x + (32 if (y // 64) % 2 else 0), y, 58, 58, 10)
            fill(c, rgb('#CDEEF1'))
    soft_spot(c, 0, 40, 420, 480, (1, 1, 1), 0.55)
    # shelves with towels, candles and plants at the top corners
    for sgn in (-1, 1):
        x0 = sgn * 270
        rrect_c(c, x0, 330, 210, 18, 8)
        paint(c, rgb('#E0A877'), lw=3.5, shade=0.2)
        for i, col in enumerate((rgb('#FFB3D4'), rgb('#8FD7F0'), (1, 1, 1))):
            ellipse(c, x0 - 60 + i * 44, 362, 22, 22)
            paint(c, col, lw=3, shade=0.2)
            c.new_path()
            c.arc(x0 - 60 + i * 44, 362, 12, 0, 5.5)
            stroke(c, darker(col, 0.15), 2.5)
        rrect_c(c, x0 + 78, 360, 22, 40, 6)
        paint(c, P.CREAM, lw=3, shade=0.1)
        ellipse(c, x0 + 78, 388, 5, 10)
        paint(c, rgb('#FFB347'), lw=2, shade=0.3)
    # potted plants at the sides
    for sgn in (-1, 1):
        x0 = sgn * 320
        for a in (-40, -15, 10, 35):
            c.save()
            c.translate(x0, -200)
            c.rotate(math.radians(a * sgn))
            ellipse(c, 0, 70, 18, 62)
            c.restore()
            paint(c, rgb('#6CC46A'), lw=3, shade=0.2)
        rrect_c(c, x0, -240, 90, 80, 20)
        paint(c, rgb('#FF9CC8'), lw=3.5, shade=0.2)
    g = rng(17)
    for i in range(26):
        x, y, r = g.uniform(-w / 2, w / 2), g.uniform(-h / 2, h / 2), g.uniform(8, 22)
        ellipse(c, x, y, r, r)
        paint(c, (1, 1, 1), line=rgb('#A8DCEC'), lw=2, shade=0, alpha=0.55)
        gloss(c, x + r * 0.35, y + r * 0.35, r * 0.25, r * 0.2, 0.7)


def makeup_background(c, w, h):
    c.rectangle(-w / 2, -h / 2, w, h)
    fill(c, rgb('#FFE1EE'))
    for y in range(int(-h / 2), int(h / 2) + 80, 80):
        for x in range(int(-w / 2), int(w / 2) + 80, 80):
            heart(c, x + (40 if (y // 80) % 2 else 0), y, 9)
            fill(c, rgb('#FFC9DF'))
    # the vanity mirror with lights, behind the girl's head
    cx, cy = 0, bg_y(580)
    ellipse(c, cx, cy, 320, 300)
    paint(c, rgb('#F5C860'), line=rgb('#C08A2A'), lw=5, shade=0.25)
    ellipse(c, cx, cy, 290, 272)
    g = cairo.LinearGradient(cx - 200, cy + 200, cx + 200, cy - 200)
    g.add_color_stop_rgb(0, *rgb('#F2FBFF'))
    g.add_color_stop_rgb(1, *rgb('#CDEBFA'))
    c.set_source(g)
    c.fill()
    for i in range(3):
        c.new_path()
        c.move_to(cx - 220 + i * 40, cy + 120 - i * 30)
        c.line_to(cx - 120 + i * 40, cy + 220 - i * 30)
        stroke(c, (1, 1, 1), 10, 0.6)
    for i in range(16):
        a = math.radians(i * 360 / 16 + 11)
        x, y = cx + 305 * math.cos(a), cy + 286 * math.sin(a)
        soft_spot(c, x, y, 30, 30, rgb('#FFF6B0'), 0.6)
        ellipse(c, x, y, 14, 14)
        paint(c, rgb('#FFFBE0'), line=rgb('#E8C060'), lw=2.5, shade=0.1)
    # the table edge
    rrect_c(c, 0, -h / 2 + 120, w + 20, 260, 30)
    paint(c, rgb('#FFB3D4'), lw=4, shade=0.15)


def dressup_background(c, w, h):
    c.rectangle(-w / 2, -h / 2, w, h)
    fill(c, rgb('#EFE4FF'))
    for x in range(int(-w / 2), int(w / 2) + 48, 48):
        c.rectangle(x, -h / 2, 22, h)
        fill(c, rgb('#E4D4FC'))
    # stage floor
    c.new_path()
    ellipse(c, 0, -h / 2 + 60, w * 0.75, 200)
    paint(c, rgb('#F8C8DC'), lw=4, shade=0.12)
    ellipse(c, 0, -h / 2 + 70, w * 0.55, 140)
    stroke(c, (1, 1, 1), 4, 0.7)
    # clothes racks at both sides
    for sgn in (-1, 1):
        x0 = sgn * 300
        c.new_path()
        c.move_to(x0 - 70, 180)
        c.line_to(x0 + 70, 180)
        stroke(c, rgb('#B8A0D8'), 8)
        for i, col in enumerate((P.PINK, P.SKY, P.YELLOW, P.MINT)):
            x = x0 - 52 + i * 35
            c.new_path()
            c.arc(x, 186, 7, math.pi, 2 * math.pi)
            stroke(c, rgb('#8C86A0'), 3)
            smooth_poly(c, [(x - 14, 176), (x + 14, 176), (x + 22, 60), (x - 22, 60)], 0.2)
            paint(c, col, lw=3, shade=0.2)
    # curtains
    for sgn in (-1, 1):
        c.new_path()
        c.move_to(sgn * (w / 2 + 5), h / 2 + 5)
        c.line_to(sgn * (w / 2 - 170), h / 2 + 5)
        c.curve_to(sgn * (w / 2 - 120), 200, sgn * (w / 2 - 40), 0, sgn * (w / 2 - 60), -h / 2 - 5)
        c.line_to(sgn * (w / 2 + 5), -h / 2 - 5)
        c.close_path()
        paint(c, rgb('#B0407A'), lw=4, shade=0.2)
        for i in range(3):
            c.new_path()
            c.move_to(sgn * (w / 2 - 140 + i * 40), h / 2)
            c.curve_to(sgn * (w / 2 - 100 + i * 30), 150, sgn * (w / 2 - 40 + i * 20), 0,
                       sgn * (w / 2 - 40 + i * 25), -h / 2)
            stroke(c, darker(rgb('#B0407A'), 0.2), 4, 0.6)
    # bunting
    c.new_path()
    c.move_to(-w / 2 + 100, h / 2 - 40)
    c.curve_to(-100, h / 2 - 120, 100, h / 2 - 120, w / 2 - 100, h / 2 - 40)
    stroke(c, rgb('#8C86A0'), 2.5)
    for i in range(9):
        t = (i + 0.5) / 9
        x = -w / 2 + 100 + t * (w - 200)
        y = h / 2 - 40 - 80 * math.sin(math.pi * t) * 0.75 - 4
        c.new_path()
        c.move_to(x - 16, y)
        c.line_to(x + 16, y)
        c.line_to(x, y - 30)
        c.close_path()
        paint(c, (P.PINK, P.YELLOW, P.SKY, P.MINT, P.LILAC)[i % 5], lw=2, shade=0.2)


# ------------------------------------------------------------ title, animation, splash, icon


def title_emblem(c):
    """The game's title picture: a heart mirror with a crown, lipstick and brush."""
    from . import tools as T
    c.save()
    c.translate(-150, -20)
    c.rotate(math.radians(25))
    c.scale(0.85, 0.85)
    T.lipstick(c, rgb('#FF4FA0'), 170)
    c.restore()
    c.save()
    c.translate(155, -20)
    c.rotate(math.radians(-25))
    c.scale(0.85, 0.85)
    T.fluffy_brush(c, rgb('#FF8FB0'), 180, 30)
    c.restore()
    heart(c, 0, 0, 120)
    paint(c, rgb('#FF8FC0'), line=rgb('#D84A8A'), lw=7, shade=0.3)
    heart(c, 0, 4, 96)
    g = cairo.LinearGradient(-80, 80, 80, -80)
    g.add_color_stop_rgb(0, *rgb('#F4FCFF'))
    g.add_color_stop_rgb(1, *rgb('#BFE6FA'))
    c.set_source(g)
    c.fill()
    f = Frame(0.3, G.HEAD, (0, 10))
    with framed(c, f):
        G.draw_face_base(c, f)
        G.draw_open_eyes(c, f, K.IRIS[0])
        K.draw_brow(c, f, 1)
        H.draw_hair(c, f, 8)
    c.save()
    c.translate(0, 118)
    c.new_path()
    c.move_to(-54, -16)
    c.line_to(-62, 30)
    c.line_to(-30, 6)
    c.line_to(0, 40)
    c.line_to(30, 6)
    c.line_to(62, 30)
    c.line_to(54, -16)
    c.close_path()
    paint(c, rgb('#FFD84A'), line=rgb('#D89A20'), lw=5, shade=0.3)
    for x, y, col in ((-62, 30, P.HOT_PINK), (0, 40, P.SKY), (62, 30, P.MINT)):
        ellipse(c, x, y, 8, 8)
        paint(c, col, lw=2.5)
    c.restore()
    for x, y, r in ((-190, 70, 20), (200, 80, 16), (-120, -110, 14), (130, -100, 18), (0, -130, 12)):
        sparkle(c, x, y, r)
        paint(c, rgb('#FFF6B0'), line=rgb('#F5B82E'), lw=2.5, shade=0)


def animation_frame(c, i, n=24):
    """Flowers swaying and a butterfly flapping; frame i of a seamless loop."""
    t = 2 * math.pi * i / n
    g = rng(3)
    for k in range(9):
        x = -170 + k * 42 + g.uniform(-6, 6)
        h = 26 + g.uniform(0, 14)
        sway = 10 * math.sin(t + k * 0.9)
        col = (P.PINK, P.YELLOW, P.LILAC, (1, 1, 1), P.CORAL)[k % 5]
        c.new_path()
        c.move_to(x, -30)
        c.curve_to(x, -30 + h * 0.5, x + sway * 0.5, -30 + h * 0.8, x + sway, -30 + h)
        stroke(c, rgb('#4FA84E'), 3.5)
        c.save()
        c.translate(x + sway * 0.4, -22)
        c.rotate(0.5 if k % 2 else -0.5)
        ellipse(c, 8, 4, 9, 4)
        c.restore()
        fill(c, rgb('#6CC46A'))
        small_flower(c, x + sway, -30 + h, 9, col)
    # the butterfly circles gently and flaps twice per loop
    bx, by = 60 * math.cos(t), 6 + 8 * math.sin(2 * t)
    flap = 0.35 + 0.65 * abs(math.cos(2 * t))
    for d in (-1, 1):
        ellipse(c, bx + d * 9 * flap, by + 4, 9 * flap, 8)
        paint(c, rgb('#FF9CC8'), lw=2, shade=0.2)
        ellipse(c, bx + d * 7 * flap, by - 6, 6 * flap, 5)
        paint(c, rgb('#C9A4F2'), lw=2, shade=0.2)
    ellipse(c, bx, by, 2.2, 8)
    fill(c, P.INK)
    # twinkles that come and go
    for k in range(4):
        a = 0.5 + 0.5 * math.sin(t * 2 + k * 1.6)
        x = -150 + k * 100
        y = 12 + (k % 2) * 10
        sparkle(c, x, y, 3 + 6 * a)
        fill(c, rgb('#FFF6B0'), 0.4 + 0.6 * a)


def splash(c, w, h):
    g = cairo.RadialGradient(0, 60, 40, 0, 0, h * 0.7)
    g.add_color_stop_rgb(0, *rgb('#FFF0F7'))
    g.add_color_stop_rgb(1, *rgb('#FFB3D4'))
    c.rectangle(-w / 2 - 2, -h / 2 - 2, w + 4, h + 4)
    c.set_source(g)
    c.fill()
    r = rng(21)
    for i in range(26):
        x, y = r.uniform(-w / 2, w / 2), r.uniform(-h / 2, h / 2)
        if i % 2:
            heart(c, x, y, r.uniform(10, 22))
            fill(c, (1, 1, 1), 0.6)
        else:
            sparkle(c, x, y, r.uniform(10, 22))
            fill(c, rgb('#FFF6B0'), 0.9)
    f = Frame(1.05, G.HEAD, (0, 40))
    with framed(c, f):
        G.draw_bust(c, f, 'top')
        G.draw_face_base(c, f)
        G.draw_open_eyes(c, f, K.IRIS[0])
        K.draw_brow(c, f, 1)
        K.draw_blush(c, f, 1)
        K.draw_lips(c, f, 2)
        H.draw_hair(c, f, 8)


def icon(c, w, h):
    ellipse(c, 0, 0, w / 2 - 2, h / 2 - 2)
    g = cairo.RadialGradient(0, 20, 10, 0, 0, w / 2)
    g.add_color_stop_rgb(0, *rgb('#FFF0F7'))
    g.add_color_stop_rgb(1, *rgb('#FF9CC8'))
    c.set_source(g)
    c.fill()
    f = Frame(0.4, G.HEAD, (0, -8))
    with framed(c, f):
        G.draw_face_base(c, f)
        G.draw_open_eyes(c, f, K.IRIS[0])
        K.draw_brow(c, f, 1)
        K.draw_blush(c, f, 1)
        H.draw_hair(c, f, 8)
