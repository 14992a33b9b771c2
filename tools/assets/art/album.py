"""The photo album: the menu's album button, frames, the empty album, the big view's buttons,
the notices a child sees instead of words, and the grown-ups' question in numbers."""
import math

import cairo

from . import palette as P
from .draw import (ellipse, paint, fill, stroke, gloss, darker, lighter, heart, rgb, rrect,
                   rrect_c, sparkle, star, text)
from . import ui as U


# ------------------------------------------------------------ small pieces

def photo_card(c, w, h, border, col=P.WHITE, line=None, tilt=0.0):
    """A photo print standing about the origin: a white border, a picture window inside."""
    c.save()
    c.rotate(math.radians(tilt))
    rrect_c(c, 0, -3, w, h, 8)
    fill(c, darker(P.PINK, 0.35), 0.35)
    rrect_c(c, 0, 0, w, h, 8)
    paint(c, col, line=line or rgb('#E7B9CF'), lw=3, shade=0.06)
    c.restore()


def tiny_landscape(c, w, h):
    """A photo's picture: sky, a hill and a sun, in a w x h box about the origin."""
    rrect_c(c, 0, 0, w, h, 4)
    fill(c, P.SKY)
    c.new_path()
    c.move_to(-w / 2, -h / 2)
    c.curve_to(-w / 4, h * 0.05, w / 4, -h * 0.2, w / 2, -h * 0.05)
    c.line_to(w / 2, -h / 2)
    c.close_path()
    fill(c, P.GREEN)
    ellipse(c, w * 0.22, h * 0.2, w * 0.12, w * 0.12)
    fill(c, P.YELLOW)


def camera(c, s=1.0):
    """A friendly camera, about 120 x 84 at s = 1."""
    c.save()
    c.scale(s, s)
    rrect_c(c, -30, 40, 34, 16, 5)
    paint(c, darker(P.HOT_PINK, 0.2), lw=3)
    rrect_c(c, 0, 0, 120, 84, 16)
    paint(c, P.HOT_PINK, line=darker(P.HOT_PINK, 0.35), lw=4, shade=0.25)
    ellipse(c, 4, -4, 30, 30)
    paint(c, P.SILVER, line=darker(P.SILVER, 0.4), lw=4, shade=0.2)
    ellipse(c, 4, -4, 19, 19)
    paint(c, P.NAVY, line=darker(P.NAVY, 0.3), lw=3, shade=0.3)
    ellipse(c, -3, 3, 6, 6)
    fill(c, P.WHITE, 0.85)
    rrect_c(c, 44, 28, 14, 9, 3)
    fill(c, P.YELLOW)
    c.restore()


def grown_up(c, s=1.0, col=P.BLUE):
    """A grown-up's bust: the one to ask."""
    c.save()
    c.scale(s, s)
    ellipse(c, 0, 26, 20, 21)
    paint(c, P.SKIN, line=darker(P.SKIN, 0.35), lw=3, shade=0.1)
    c.new_path()
    c.arc(0, 34, 20, math.radians(200), math.radians(340))
    c.curve_to(18, 48, -18, 50, -19, 27)
    fill(c, P.HAIR_CHESTNUT)
    for x in (-7, 7):
        ellipse(c, x, 26, 2.5, 3)
        fill(c, P.INK)
    c.new_path()
    c.arc(0, 20, 7, math.radians(200), math.radians(340))
    stroke(c, P.INK, 2)
    c.new_path()
    c.move_to(-34, -30)
    c.curve_to(-34, 0, -18, 4, 0, 4)
    c.curve_to(18, 4, 34, 0, 34, -30)
    c.close_path()
    paint(c, col, line=darker(col, 0.35), lw=3, shade=0.2)
    c.restore()


# ------------------------------------------------------------ the menu's button and the grid

def album_button(c):
    """The main menu's album: a pink photo album with a photo on its cover."""
    U.badge(c, 50, P.LILAC)
    c.save()
    c.rotate(math.radians(-8))
    rrect_c(c, 2, -2, 56, 62, 8)
    paint(c, P.HOT_PINK, line=darker(P.HOT_PINK, 0.35), lw=3, shade=0.25)
    rrect_c(c, -24, -2, 8, 62, 3)
    fill(c, darker(P.HOT_PINK, 0.25))
    photo_card(c, 36, 32, 4)
    tiny_landscape(c, 28, 24)
    heart(c, 2, -24, 7)
    fill(c, P.WHITE)
    c.restore()


def thumbnail_frame(c, w, h, win_w, win_h, win_y):
    """A frame around a thumbnail; its window stays clear so the photo shows under it."""
    c.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    rrect_c(c, 0, -4, w, h, 14)
    rrect(c, -win_w / 2, win_y - win_h / 2, win_w, win_h, 3)
    fill(c, darker(P.BERRY, 0.2), 0.35)
    rrect_c(c, 0, 0, w, h, 14)
    rrect(c, -win_w / 2, win_y - win_h / 2, win_w, win_h, 3)
    paint(c, P.CREAM, line=rgb('#E7A9C6'), lw=4, shade=0.08)
    c.set_fill_rule(cairo.FILL_RULE_WINDING)
    rrect(c, -win_w / 2, win_y - win_h / 2, win_w, win_h, 3)
    stroke(c, rgb('#E7A9C6'), 2)
    heart(c, 0, -h / 2 + 12, 7)
    fill(c, P.PINK)


def empty_album(c):
    """Nothing kept yet: an empty frame on the wall and a camera beside it."""
    c.save()
    c.translate(-50, 20)
    c.rotate(math.radians(-4))
    rrect_c(c, 0, -5, 250, 300, 16)
    fill(c, darker(P.BERRY, 0.2), 0.3)
    rrect_c(c, 0, 0, 250, 300, 16)
    paint(c, P.GOLD, line=darker(P.GOLD, 0.35), lw=5, shade=0.25)
    rrect_c(c, 0, 0, 206, 256, 8)
    paint(c, P.CREAM, line=darker(P.GOLD, 0.25), lw=4, shade=0.05)
    for i, (x, y) in enumerate(((-50, 60), (40, -40), (-20, -80))):
        sparkle(c, x, y, 14 - i * 3)
        fill(c, rgb('#F5D6E6'))
    c.restore()
    c.save()
    c.translate(110, -110)
    c.rotate(math.radians(10))
    camera(c, 1.1)
    c.restore()
    for x, y, r in ((150, 10, 12), (175, -30, 8), (130, 40, 6)):
        sparkle(c, x, y, r)
        fill(c, P.YELLOW)


def background(c, w, h):
    """The album's wall: soft pink with a pattern of little hearts and dots."""
    g = cairo.LinearGradient(0, h / 2, 0, -h / 2)
    g.add_color_stop_rgb(0, *rgb('#FFE3EF'))
    g.add_color_stop_rgb(1, *rgb('#F9C9DE'))
    c.rectangle(-w / 2 - 2, -h / 2 - 2, w + 4, h + 4)
    c.set_source(g)
    c.fill()
    step = 96
    for row in range(-int(h / step) - 1, int(h / step) + 2):
        for col in range(-5, 6):
            x = col * step + (step / 2 if row % 2 else 0)
            y = row * step * 0.8
            if (row + col) % 2:
                heart(c, x, y, 9)
                fill(c, P.WHITE, 0.45)
            else:
                ellipse(c, x, y, 5, 5)
                fill(c, P.PINK, 0.3)


# ------------------------------------------------------------ the big view's buttons

def icon_dress(c):
    c.new_path()
    c.move_to(-8, 20)
    c.line_to(8, 20)
    c.line_to(10, 6)
    c.line_to(22, -20)
    c.line_to(-22, -20)
    c.line_to(-10, 6)
    c.close_path()
    fill(c, P.WHITE)
    for x in (-6, 6):
        c.new_path()
        c.move_to(x, 20)
        c.line_to(x * 1.4, 26)
        stroke(c, P.WHITE, 3)


def icon_bin(c):
    rrect_c(c, 0, 18, 36, 6, 2)
    fill(c, P.WHITE)
    rrect_c(c, 0, 24, 12, 6, 2)
    fill(c, P.WHITE)
    c.new_path()
    c.move_to(-15, 13)
    c.line_to(15, 13)
    c.line_to(12, -22)
    c.line_to(-12, -22)
    c.close_path()
    fill(c, P.WHITE)
    for x in (-6, 0, 6):
        c.new_path()
        c.move_to(x, 8)
        c.line_to(x * 0.85, -17)
        stroke(c, P.RED, 2.5)


def icon_cross(c):
    for a in (45, -45):
        c.save()
        c.rotate(math.radians(a))
        rrect_c(c, 0, 0, 44, 10, 5)
        fill(c, P.WHITE)
        c.restore()


# ------------------------------------------------------------ notices without words

def album_full(c):
    """A full album (photos spilling over its top) and a grown-up to ask."""
    c.save()
    c.translate(-55, -10)
    for i, (x, y, t) in enumerate(((-30, 60, -14), (0, 68, 4), (28, 58, 16))):
        c.save()
        c.translate(x, y)
        photo_card(c, 62, 54, 4, tilt=t)
        c.rotate(math.radians(t))
        tiny_landscape(c, 52, 42)
        c.restore()
    rrect_c(c, 0, -20, 150, 170, 14)
    paint(c, P.HOT_PINK, line=darker(P.HOT_PINK, 0.35), lw=4, shade=0.25)
    rrect_c(c, -62, -20, 14, 170, 4)
    fill(c, darker(P.HOT_PINK, 0.25))
    heart(c, 6, -20, 22)
    fill(c, P.WHITE)
    c.restore()
    ellipse(c, 105, -5, 62, 62)
    paint(c, P.CREAM, line=rgb('#E7A9C6'), lw=4, shade=0.06)
    c.save()
    c.translate(105, -25)
    grown_up(c, 1.05)
    c.restore()
    ellipse(c, 150, 60, 20, 20)
    paint(c, P.ORANGE, line=darker(P.ORANGE, 0.35), lw=3)
    rrect_c(c, 150, 65, 6, 18, 3)
    fill(c, P.WHITE)
    ellipse(c, 150, 50, 3.5, 3.5)
    fill(c, P.WHITE)


def no_room(c):
    """No room left on the device: a photo that will not go into a box filled to the brim."""
    rrect_c(c, -30, -40, 200, 140, 12)
    paint(c, P.BROWN, line=darker(P.BROWN, 0.35), lw=4, shade=0.2)
    for i, (x, t) in enumerate(((-90, -20), (-50, -6), (-10, 8), (30, 22))):
        c.save()
        c.translate(x, 50 + (i % 2) * 10)
        photo_card(c, 52, 46, 4, tilt=t)
        c.rotate(math.radians(t))
        tiny_landscape(c, 42, 36)
        c.restore()
    rrect_c(c, -30, 32, 216, 26, 8)
    paint(c, lighter(P.BROWN, 0.2), line=darker(P.BROWN, 0.35), lw=4, shade=0.2)
    c.save()
    c.translate(130, 60)
    photo_card(c, 72, 62, 5, tilt=18)
    c.rotate(math.radians(18))
    tiny_landscape(c, 60, 50)
    c.restore()
    ellipse(c, 150, -70, 34, 34)
    paint(c, P.RED, line=darker(P.RED, 0.35), lw=3, shade=0.2)
    c.save()
    c.translate(150, -70)
    c.scale(0.7, 0.7)
    icon_cross(c)
    c.restore()


# ------------------------------------------------------------ the grown-ups' question

def question_board(c, w, h):
    rrect_c(c, 0, -6, w, h, 30)
    fill(c, darker(P.NAVY, 0.3), 0.35)
    rrect_c(c, 0, 0, w, h, 30)
    paint(c, P.CREAM, line=P.NAVY, lw=6, shade=0.06)
    rrect_c(c, 0, 0, w - 30, h - 30, 20)
    stroke(c, lighter(P.NAVY, 0.55), 3)
    c.save()
    c.translate(-w / 2 + 70, h / 2 - 80)
    ellipse(c, 0, 8, 46, 46)
    paint(c, lighter(P.SKY, 0.4), line=P.NAVY, lw=3, shade=0.05)
    c.translate(0, -4)
    grown_up(c, 0.8)
    c.restore()


def corner_board(c, w, h):
    """The grown-ups' corner: a plain card, quiet beside the game's colours."""
    rrect_c(c, 0, -6, w, h, 34)
    fill(c, darker(P.NAVY, 0.3), 0.35)
    rrect_c(c, 0, 0, w, h, 34)
    paint(c, P.CREAM, line=P.NAVY, lw=6, shade=0.04)
    rrect_c(c, 0, 0, w - 30, h - 30, 22)
    stroke(c, lighter(P.NAVY, 0.55), 3)


def pill(c, w, h, col):
    rrect_c(c, 0, -4, w, h, h / 2)
    fill(c, darker(col, 0.4), 0.5)
    rrect_c(c, 0, 0, w, h, h / 2)
    paint(c, lighter(col, 0.55), line=darker(col, 0.2), lw=4, shade=0.15)


def icon_grown_up(c):
    c.save()
    c.translate(0, -8)
    grown_up(c, 0.9, P.WHITE)
    c.restore()


def answer_button(c, w, h):
    rrect_c(c, 0, -4, w, h, 20)
    fill(c, darker(P.NAVY, 0.3))
    rrect_c(c, 0, 0, w, h, 20)
    paint(c, P.BLUE, line=darker(P.BLUE, 0.35), lw=4, shade=0.25)
    gloss(c, -w * 0.2, h * 0.25, w * 0.3, h * 0.12, 0.4)


def glyph(s, size=64, col=None):
    """A digit or sign of the question: one picture each, drawn by the shaping-free path
    (numbers and signs read the same in every language)."""
    def d(c):
        text(c, s, 0, 0, size, col or P.NAVY, line=P.WHITE, lw=3)
    return d
