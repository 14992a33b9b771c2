"""Spa and makeup tools, each drawn about its image centre in look units.

Where the game offsets a hit point from the finger (brush tips, the needle's
point, the plucker's tips, the shower's nozzle) the drawing puts that part at
the same offset, so the tool works where it looks like it works.
"""
import math


from .draw import (ellipse, paint, fill, stroke, gloss, ribbon, taper, darker, lighter, heart,
        star, sparkle, rgb, rrect, rrect_c, smooth_poly)
from . import looks as K
from .spa_face import MASKS

LW = 3.5


def _rot(c, deg):
    c.rotate(math.radians(deg))


def bubbles(c, pts):
    for x, y, r in pts:
        ellipse(c, x, y, r, r)
        paint(c, (1, 1, 1), line=rgb('#9FD4F2'), lw=2, shade=0, alpha=0.85)
        gloss(c, x + r * 0.35, y + r * 0.35, r * 0.25, r * 0.2, 0.9)


# ------------------------------------------------------------ soap, shower, towel

def soap_dish(c):
    ellipse(c, 0, -6, 74, 18)
    paint(c, rgb('#7FD1F5'), lw=LW, shade=0.25)
    ellipse(c, 0, 0, 66, 12)
    paint(c, rgb('#BFEAFF'), lw=2.5, shade=0.1)
    for x in (-40, -20, 0, 20, 40):
        rrect_c(c, x, 1, 10, 5, 2.5)
        fill(c, rgb('#7FD1F5'))


def soap_bar(c, big=False):
    s = 1.1 if big else 1.0
    rrect_c(c, 0, 0, 100 * s, 48 * s, 20 * s)
    paint(c, rgb('#FFB3D4'), lw=LW, shade=0.3)
    rrect_c(c, 0, 3 * s, 80 * s, 32 * s, 14 * s)
    paint(c, rgb('#FFC9E0'), line=rgb('#F58DB8'), lw=2, shade=0.15)
    heart(c, 0, 3 * s, 10 * s)
    fill(c, rgb('#FF8DBD'))
    gloss(c, -28 * s, 12 * s, 12 * s, 4 * s, 0.7)
    if big:
        bubbles(c, [(-52, 22, 10), (50, 26, 8), (58, 6, 5), (-40, 34, 6), (30, 34, 7)])


def shower_head(c, nozzle_down=False):
    """Hand shower: a round head with holes on a short handle."""
    ellipse(c, 0, 0, 44, 44)
    paint(c, rgb('#DCE7F2'), line=rgb('#8090A8'), lw=LW, shade=0.35)
    ellipse(c, 0, 0, 34, 34)
    paint(c, rgb('#9FD4F2'), line=rgb('#6C9CC4'), lw=2.5, shade=0.2)
    for r, n in ((0, 1), (14, 6), (25, 10)):
        for i in range(n):
            a = 2 * math.pi * i / n
            ellipse(c, r * math.cos(a), r * math.sin(a), 3, 3)
            fill(c, rgb('#3C6E9E'))
    gloss(c, -16, 20, 12, 6, 0.6, rot=30)


def shower_panel(c):
    c.save()
    c.translate(30, -4)
    _rot(c, 12)
    rrect_c(c, 22, 0, 96, 26, 13)
    paint(c, rgb('#DCE7F2'), line=rgb('#8090A8'), lw=LW, shade=0.35)
    c.restore()
    # the hose curling round
    c.new_path()
    c.move_to(86, 4)
    c.curve_to(100, -30, 40, -44, 20, -30)
    stroke(c, rgb('#8090A8'), 10)
    c.new_path()
    c.move_to(86, 4)
    c.curve_to(100, -30, 40, -44, 20, -30)
    stroke(c, rgb('#C8D4E4'), 6)
    c.save()
    c.translate(-40, 4)
    shower_head(c)
    c.restore()


def shower_held(c):
    """Held by the handle's foot (90 below the centre); the nozzle face is near (-20, 20)."""
    rrect_c(c, 10, -40, 26, 96, 13)
    paint(c, rgb('#DCE7F2'), line=rgb('#8090A8'), lw=LW, shade=0.35)
    c.save()
    c.translate(-16, 28)
    c.scale(1.0, 0.9)
    _rot(c, -25)
    shower_head(c)
    c.restore()


def towel_fold(c, col, w=130, h=34):
    rrect_c(c, 0, 0, w, h, 12)
    paint(c, col, lw=LW, shade=0.2)
    ribbon(c, [(-w / 2 + 6, -h / 2 + 8), (w / 2 - 6, -h / 2 + 8)], lambda s: 6)
    fill(c, lighter(col, 0.4), 0.8)
    for i in range(9):
        x = -w / 2 + 12 + i * (w - 24) / 8
        ellipse(c, x, 6, 2, 2)
        fill(c, lighter(col, 0.5), 0.8)


def towel_panel(c):
    c.save()
    c.translate(0, -20)
    towel_fold(c, rgb('#8FD7F0'), 140, 36)
    c.restore()
    c.save()
    c.translate(4, 16)
    towel_fold(c, rgb('#FFB3D4'), 124, 34)
    c.restore()


def towel_held(c):
    col = rgb('#FFB3D4')
    smooth_poly(c, [(-64, -30), (-58, 26), (-30, 44), (10, 36), (50, 46), (66, 20), (60, -36), (20, -44),
                    (-20, -38)], 0.5)
    paint(c, col, lw=LW, shade=0.22)
    for a, b in (((-40, 30), (-20, -30)), ((10, 30), (24, -34)), ((40, 36), (48, -26))):
        ribbon(c, [a, ((a[0] + b[0]) / 2 + 6, (a[1] + b[1]) / 2), b], taper(5, 1), n=5)
        fill(c, darker(col, 0.14))
    for i in range(14):
        ellipse(c, -50 + (i % 7) * 16, -10 + (i // 7) * 22, 2, 2)
        fill(c, (1, 1, 1), 0.6)


# ------------------------------------------------------------ masks and brushes

def mask_jar(c, n):
    col = MASKS[n - 1][0]
    jar = rgb(('#FFFFFF', '#FFF0F6', '#FFF8E0')[n - 1])
    rrect_c(c, 0, -10, 96, 60, 18)
    paint(c, jar, line=rgb('#B8A8C8'), lw=LW, shade=0.15)
    rrect_c(c, 0, -14, 96, 22, 4)
    fill(c, col, 0.9)
    heart(c, 0, -14, 8) if n == 2 else (star(c, 0, -14, 9) if n == 3 else ellipse(c, 0, -14, 7, 7))
    fill(c, (1, 1, 1), 0.85)
    ellipse(c, 0, 20, 48, 14)
    paint(c, col, line=darker(col, 0.25), lw=LW, shade=0.2)
    smooth_poly(c, [(-18, 22), (-6, 32), (8, 26), (18, 30), (16, 20), (-10, 18)], 0.5)
    fill(c, lighter(col, 0.35))
    gloss(c, -30, -2, 6, 14, 0.5)


def mask_brush(c, n, length=130.0):
    """Flat fan brush with the mask cream on its bristles, bristles up."""
    col = MASKS[n - 1][0]
    handle = rgb(('#7FD1F5', '#FF9CC4', '#C9A4F2')[n - 1])
    rrect_c(c, 0, -length * 0.28, 16, length * 0.62, 8)
    paint(c, handle, lw=LW, shade=0.3)
    rrect_c(c, 0, length * 0.06, 24, 18, 4)
    paint(c, rgb('#E6E2F0'), line=rgb('#8C86A0'), lw=2.5, shade=0.4)
    c.new_path()
    c.move_to(-12, length * 0.12)
    c.curve_to(-26, length * 0.3, -20, length * 0.42, 0, length * 0.44)
    c.curve_to(20, length * 0.42, 26, length * 0.3, 12, length * 0.12)
    c.close_path()
    paint(c, rgb('#F8EEDC'), line=rgb('#C8B090'), lw=2.5, shade=0.1)
    c.new_path()
    c.move_to(-18, length * 0.3)
    c.curve_to(-16, length * 0.42, 16, length * 0.42, 18, length * 0.3)
    c.curve_to(8, length * 0.34, -8, length * 0.34, -18, length * 0.3)
    fill(c, col)


def mask_brush_panel(c, n):
    c.save()
    _rot(c, 55)
    c.translate(0, -6)
    mask_brush(c, n, 104)
    c.restore()


def mask_brush_held(c, n):
    # the cream edge sits about 50 above the finger, where the stroke paints
    c.save()
    c.translate(0, -10)
    mask_brush(c, n, 140)
    c.restore()


# ------------------------------------------------------------ plucker, needle, pads

def tweezers(c, tip=(-65.0, 35.0), end=(64.0, -40.0), gap=14.0, col=rgb('#C9CFE0')):
    """Two arms joined at `end`, their tips either apart (open) or touching."""
    dx, dy = tip[0] - end[0], tip[1] - end[1]
    ln = math.hypot(dx, dy)
    nx, ny = -dy / ln, dx / ln
    for sgn in (-1, 1):
        g = gap / 2 * sgn
        pts = [end, (end[0] + dx * 0.45 + nx * (g * 0.9 + sgn * 6), end[1] + dy * 0.45 + ny * (g * 0.9 + sgn * 6)),
               (tip[0] + nx * g, tip[1] + ny * g)]
        ribbon(c, pts, lambda s: 13 - 9 * s, n=8)
        paint(c, col, line=rgb('#7C849C'), lw=2.6, shade=0.35)
    ellipse(c, end[0], end[1], 9, 9)
    paint(c, rgb('#FF9CC4'), lw=2.5, shade=0.3)
    # pink grips
    for sgn in (-1, 1):
        g = gap / 2 * sgn
        mx = end[0] + dx * 0.3 + nx * (g * 0.6 + sgn * 7)
        my = end[1] + dy * 0.3 + ny * (g * 0.6 + sgn * 7)
        c.save()
        c.translate(mx, my)
        c.rotate(math.atan2(dy, dx))
        rrect_c(c, 0, 0, 30, 9, 4.5)
        paint(c, rgb('#FF9CC4'), lw=2, shade=0.2)
        c.restore()


def needle(c, tip_x=-95.0, ln=205.0):
    """Pimple tool: a loop at the point, a steel shaft, a chubby handle."""
    hx = tip_x + ln
    rrect(c, tip_x + 100, -11, hx - tip_x - 100, 22, 11)
    paint(c, rgb('#8FE3C5'), lw=LW, shade=0.3)
    for x in range(int(tip_x + 112), int(hx - 10), 14):
        ellipse(c, x, 0, 2.4, 6)
        fill(c, darker(rgb('#8FE3C5'), 0.2))
    rrect(c, tip_x + 8, -3.5, 96, 7, 3.5)
    paint(c, rgb('#D4DAE8'), line=rgb('#7C849C'), lw=2, shade=0.4)
    c.new_path()
    c.arc(tip_x + 4, 0, 7, 0, 2 * math.pi)
    stroke(c, rgb('#7C849C'), 5)
    c.new_path()
    c.arc(tip_x + 4, 0, 7, 0, 2 * math.pi)
    stroke(c, rgb('#D4DAE8'), 2.6)


def eye_patch(c, mirror=False, col=rgb('#FFB3D4')):
    """A crescent under-eye patch."""
    s = -1 if mirror else 1
    c.save()
    c.scale(s, 1)
    c.new_path()
    c.move_to(-48, 12)
    c.curve_to(-32, -28, 32, -28, 48, 12)
    c.curve_to(46, 24, 36, 24, 32, 16)
    c.curve_to(18, 6, -18, 6, -32, 16)
    c.curve_to(-36, 24, -46, 24, -48, 12)
    c.close_path()
    paint(c, col, lw=LW, shade=0.3, alpha=0.95)
    gloss(c, -12, -12, 14, 4, 0.6, rot=-10)
    for x, y in ((-22, -8), (2, -14), (24, -6)):
        sparkle(c, x, y, 5)
        fill(c, (1, 1, 1), 0.9)
    c.restore()


def tray(c, w=240, h=40, col=rgb('#E0A877')):
    ellipse(c, 0, -6, w / 2, h / 2)
    paint(c, darker(col, 0.1), lw=LW, shade=0.2)
    ellipse(c, 0, 0, w / 2 - 12, h / 2 - 8)
    paint(c, lighter(col, 0.3), line=darker(col, 0.2), lw=2.5, shade=0.1)


def plate(c, w=236, h=44):
    ellipse(c, 0, -8, w / 2, h / 2)
    paint(c, rgb('#BFEAFF'), line=rgb('#6CB4DC'), lw=LW, shade=0.25)
    ellipse(c, 0, -4, w / 2 - 22, h / 2 - 10)
    paint(c, rgb('#E6F7FF'), line=rgb('#8CC8E8'), lw=2, shade=0.1)


def cucumber_slice(c, r=40.0):
    ellipse(c, 0, 0, r, r)
    paint(c, rgb('#3E9A48'), lw=LW, shade=0.25)
    ellipse(c, 0, 0, r * 0.86, r * 0.86)
    fill(c, rgb('#BDE88C'))
    ellipse(c, 0, 0, r * 0.62, r * 0.62)
    fill(c, rgb('#DDF5B8'))
    for i in range(8):
        a = 2 * math.pi * i / 8
        c.save()
        c.translate(r * 0.38 * math.cos(a), r * 0.38 * math.sin(a))
        c.rotate(a)
        ellipse(c, 0, 0, r * 0.1, r * 0.055)
        c.restore()
        fill(c, rgb('#FFFBE8'))
    gloss(c, -r * 0.35, r * 0.4, r * 0.22, r * 0.1, 0.6, rot=30)


def steamer_device(c):
    """A tabletop facial steamer puffing from its nozzle."""
    c.translate(0, -8)
    ellipse(c, 0, -52, 56, 14)
    paint(c, rgb('#C9A4F2'), lw=LW, shade=0.2)
    rrect_c(c, 0, -20, 72, 60, 26)
    paint(c, rgb('#FFFFFF'), line=rgb('#A890C8'), lw=LW, shade=0.12)
    ellipse(c, 0, -20, 14, 14)
    paint(c, rgb('#8FE3C5'), lw=2.5)
    rrect_c(c, 0, 22, 22, 30, 8)
    paint(c, rgb('#E8E0F8'), line=rgb('#A890C8'), lw=LW, shade=0.2)
    c.save()
    c.translate(8, 42)
    _rot(c, -30)
    c.new_path()
    c.move_to(-24, -6)
    c.line_to(-34, 22)
    c.line_to(34, 22)
    c.line_to(24, -6)
    c.close_path()
    paint(c, rgb('#C9A4F2'), lw=LW, shade=0.25)
    c.restore()
    for x, y, r in ((28, 72, 12), (44, 82, 9), (14, 84, 8)):
        ellipse(c, x, y, r, r * 0.8)
        fill(c, (1, 1, 1), 0.85)


def steamer_held(c):
    """Handheld steamer: held at the centre, steam from the top (60 above)."""
    rrect_c(c, 0, -18, 40, 80, 18)
    paint(c, rgb('#C9A4F2'), lw=LW, shade=0.3)
    ellipse(c, 0, -8, 9, 9)
    paint(c, rgb('#8FE3C5'), lw=2)
    rrect_c(c, 0, 30, 58, 28, 12)
    paint(c, rgb('#FFFFFF'), line=rgb('#A890C8'), lw=LW, shade=0.15)
    c.new_path()
    c.move_to(-16, 42)
    c.line_to(-22, 58)
    c.line_to(22, 58)
    c.line_to(16, 42)
    c.close_path()
    paint(c, rgb('#A890C8'), lw=2.5, shade=0.2)


# ------------------------------------------------------------ makeup tools

def fluffy_brush(c, col=rgb('#FF8FB0'), length=170.0, head=30.0):
    """Blusher brush, head up; its head centre is `length * 0.31` above the image centre."""
    rrect_c(c, 0, -length * 0.22, 16, length * 0.5, 8)
    paint(c, rgb('#FF7FB0'), lw=LW, shade=0.3)
    c.new_path()
    c.move_to(-9, length * 0.03)
    c.line_to(-14, length * 0.15)
    c.line_to(14, length * 0.15)
    c.line_to(9, length * 0.03)
    c.close_path()
    paint(c, rgb('#F5C860'), line=rgb('#C08A2A'), lw=2.5, shade=0.35)
    hy = length * 0.31
    smooth_poly(c, [(-head * 0.8, hy - head * 0.55), (-head, hy + head * 0.2), (-head * 0.5, hy + head * 0.95),
                    (0, hy + head * 1.12), (head * 0.5, hy + head * 0.95), (head, hy + head * 0.2),
                    (head * 0.8, hy - head * 0.55)], 0.5)
    paint(c, rgb('#F8E6D4'), line=rgb('#C8A888'), lw=2.5, shade=0.15)
    ellipse(c, 0, hy + head * 0.55, head * 0.72, head * 0.5)
    fill(c, col, 0.85)


def small_brush(c, col=rgb('#A070E0'), length=160.0):
    """Eye shadow applicator; its sponge tip is `length * 0.32` above the centre."""
    rrect_c(c, 0, -length * 0.2, 12, length * 0.55, 6)
    paint(c, rgb('#9A6BD8'), lw=LW, shade=0.3)
    rrect_c(c, 0, length * 0.13, 14, length * 0.14, 4)
    paint(c, rgb('#E6E2F0'), line=rgb('#8C86A0'), lw=2.5, shade=0.4)
    ellipse(c, 0, length * 0.31, 12, 18)
    paint(c, col, lw=2.5, shade=0.25)


def lipstick(c, col=rgb('#E8384F'), length=170.0, cap=False):
    """Lipstick tube; the bullet's tip is `length * 0.41` above the centre."""
    rrect_c(c, 0, -length * 0.24, 40, length * 0.44, 10)
    paint(c, rgb('#FF7FB0'), lw=LW, shade=0.3)
    heart(c, 0, -length * 0.24, 9)
    fill(c, (1, 1, 1), 0.8)
    rrect_c(c, 0, length * 0.06, 32, length * 0.17, 5)
    paint(c, rgb('#F5C860'), line=rgb('#C08A2A'), lw=2.5, shade=0.35)
    c.new_path()
    top = length * 0.41
    c.move_to(-12, length * 0.14)
    c.line_to(-12, top - 20)
    c.curve_to(-12, top - 6, 6, top + 4, 12, top)
    c.line_to(12, length * 0.14)
    c.close_path()
    paint(c, col, lw=2.5, shade=0.3)
    gloss(c, -5, top - 18, 3, 10, 0.7)


def hairbrush_and_comb(c):
    c.save()
    c.translate(-12, 4)
    _rot(c, -35)
    rrect_c(c, 0, -30, 18, 60, 9)
    paint(c, rgb('#FF8FC0'), lw=LW, shade=0.3)
    ellipse(c, 0, 26, 30, 38)
    paint(c, rgb('#FF8FC0'), lw=LW, shade=0.3)
    ellipse(c, 0, 26, 22, 30)
    fill(c, rgb('#FFE3EE'))
    for i in range(-2, 3):
        for j in range(-3, 4):
            if i * i * 0.3 + j * j * 0.12 < 1.3:
                ellipse(c, i * 8, 26 + j * 7, 2.2, 2.2)
                fill(c, rgb('#C86A9A'))
    c.restore()
    c.save()
    c.translate(34, -6)
    _rot(c, 20)
    rrect_c(c, 0, 0, 22, 96, 6)
    paint(c, rgb('#8FD7F0'), lw=LW, shade=0.3)
    c.restore()


def eye_icon(c):
    ellipse(c, 0, 0, 50, 50)
    paint(c, rgb('#FFE3EE'), line=rgb('#F7A8C8'), lw=5, shade=0.1)
    c.new_path()
    c.move_to(-38, 0)
    c.curve_to(-20, 26, 20, 26, 38, 0)
    c.curve_to(20, -26, -20, -26, -38, 0)
    paint(c, (1, 1, 1), line=rgb('#5A2E2E'), lw=3.5, shade=0)
    ellipse(c, 0, 0, 17, 17)
    paint(c, rgb('#4FA8F0'), lw=2.5, shade=0.3)
    ellipse(c, 0, 0, 8, 8)
    fill(c, rgb('#2E2230'))
    gloss(c, 6, 6, 4, 4, 0.95)


def compact(c, col, lid=True):
    if lid:
        ellipse(c, 0, 26, 46, 20)
        paint(c, rgb('#FF9CC4'), lw=LW, shade=0.3)
        ellipse(c, 0, 26, 36, 14)
        fill(c, rgb('#E6F7FF'))
        gloss(c, -12, 30, 12, 4, 0.8)
    ellipse(c, 0, -10, 50, 24)
    paint(c, rgb('#FF9CC4'), lw=LW, shade=0.3)
    ellipse(c, 0, -8, 40, 17)
    paint(c, col, lw=2.5, shade=0.25)
    heart(c, 0, -8, 7)
    fill(c, lighter(col, 0.35))


def palette_box(c, cols):
    rrect_c(c, 0, 0, 120, 70, 18)
    paint(c, rgb('#FFB3D4'), lw=LW, shade=0.3)
    for i, col in enumerate(cols[:6]):
        x, y = -38 + (i % 3) * 38, 14 - (i // 3) * 28
        ellipse(c, x, y, 15, 11)
        paint(c, col, lw=2.5, shade=0.3)


def pencil(c, col=rgb('#6B4030'), length=140.0, body=rgb('#F5C860')):
    rrect_c(c, 0, -8, 16, length - 30, 5)
    paint(c, body, lw=LW, shade=0.3)
    c.new_path()
    top = (length - 30) / 2 - 8
    c.move_to(-8, top)
    c.line_to(0, top + 26)
    c.line_to(8, top)
    c.close_path()
    paint(c, rgb('#F8DCB8'), lw=2.5, shade=0.1)
    c.new_path()
    c.move_to(-3, top + 15)
    c.line_to(0, top + 26)
    c.line_to(3, top + 15)
    c.close_path()
    fill(c, col)


def mascara_wand(c):
    rrect_c(c, 0, -34, 18, 60, 9)
    paint(c, rgb('#C9A4F2'), lw=LW, shade=0.3)
    c.new_path()
    c.move_to(0, -4)
    c.line_to(0, 36)
    stroke(c, rgb('#8C86A0'), 4)
    rrect_c(c, 0, 46, 14, 32, 7)
    fill(c, rgb('#2E2230'))
    for i in range(7):
        y = 32 + i * 4.4
        c.new_path()
        c.move_to(-10, y)
        c.line_to(10, y)
        stroke(c, rgb('#2E2230'), 2)


def mascara_tube(c):
    rrect_c(c, 0, -12, 34, 100, 14)
    paint(c, rgb('#FF7FB0'), lw=LW, shade=0.3)
    rrect_c(c, 0, 48, 24, 30, 8)
    paint(c, rgb('#2E2230'), line=rgb('#1C141C'), lw=2.5, shade=0.3)
    for dy in (-30, -10, 10):
        c.new_path()
        c.move_to(-10, dy)
        c.curve_to(-4, dy + 6, 4, dy + 6, 10, dy)
        stroke(c, (1, 1, 1), 2.5, 0.8)


def earring_cushion(c):
    rrect_c(c, 0, -20, 100, 44, 20)
    paint(c, rgb('#C9A4F2'), lw=LW, shade=0.3)
    from .girl import Frame
    f = Frame(1.0)
    K.draw_one_earring(c, f, 3, -24, 34)
    K.draw_one_earring(c, f, 5, 24, 34)
