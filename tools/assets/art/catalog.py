"""Every image the game reads: its size, where it sits, and how to draw it.

Layers that stack into the girl are crops of the design canvas centred on the
position their screen gives them, so they line up when the game places them.
All images of one look layer use one size.
"""

from . import palette as P
from .draw import Image, LAYER, STRIP, BACKGROUND, SPLASH, FLAT, rgb, ellipse, soft_spot, fill, paint
from . import girl as G
from . import body as B
from . import hair as H
from . import looks as K
from . import spa_face as S
from . import tools as T
from . import clothes as C
from . import garments as GA
from . import legwear as LG
from . import ui as U
from . import screens as SC
from . import kids as KD
from . import album as AL
from .girl import framed, BIG, DRESS

CELL = (80, 89)         # strip cells: 80 x 80 on screen under the strip's squeeze


class Art:
    def __init__(self, name, group, w, h, draw, pos=None, stretch=LAYER):
        self.name, self.group = name, group
        self.w, self.h, self.pos, self.stretch = w, h, pos, stretch
        self.draw = draw

    def render(self, scale=1):
        im = Image(self.w, self.h, self.pos, self.stretch, scale)
        self.draw(im.ctx, im)
        return im


ARTS = {}
# The pictures that show the girl's skin: each is drawn once for every girl of the main menu.
FOR_EACH_GIRL = set()


def add(name, group, w, h, draw, pos=None, stretch=LAYER, each_girl=False):
    assert name not in ARTS, name
    ARTS[name] = Art(name, group, w, h, draw, pos, stretch)
    if each_girl:
        FOR_EACH_GIRL.add(name)


def big(fn):
    """Draw in the big girl's frame."""
    return lambda c, im: fn(c, BIG)


def small(fn):
    def d(c, im):
        with framed(c, DRESS) as f:
            fn(c, f)
    return d


def centred(fn):
    return lambda c, im: fn(c)


def background(fn):
    return lambda c, im: fn(c, im.w, im.h / im.stretch)


def cell(fn, pad=6.0):
    def d(c, im):
        U.card(c)
        U.fit(c, fn, 62, 62, pad=0)
    return d


def only_left(fn):
    """Draw a pair but keep the left one (the girl's right), for strip cells."""
    def d(c):
        c.save()
        c.rectangle(0, -2000, 384, 4000)
        c.clip()
        fn(c)
        c.restore()
    return d


# ------------------------------------------------------------ spa screen

SPA_BODY = (385.03, 429.66)
SPA_EYES = (384.59, 572.3)
SPA_FACE = (380.06, 534.04)
SPA_COVER = (380.6, 535.99)

add('Spa_bg2.png', 'spa', 768, 1024, background(SC.spa_background), stretch=BACKGROUND)
# Under the towel her own hair shows at the temples.
add('Spa_Body.png', 'spa', 640, 880, lambda c, im: S.draw_spa_body(
    c, H.STYLES[MAIN_KIDS[P.girl() - 1]['hair'] - 1][1]), SPA_BODY, each_girl=True)
add('spa_head_towel.png', 'spa', 460, 420, lambda c, im: S.draw_head_towel(c), (388.05, 727.69))
add('Spa_Eyeopen.png', 'spa', 330, 150, big(lambda c, f: G.draw_open_eyes(c, f, K.IRIS_DEFAULT)), SPA_EYES)
add('Spa_Eyeclose.png', 'spa', 330, 150, big(G.draw_closed_eyes), SPA_EYES)
# Her faces around the spa's eyes, open or shut, in lines only: the foam and masks painted
# on her face show between them.
for _kind in ('smile', 'giggle', 'squeeze', 'wince'):
    add('Spa_Eye%s.png' % _kind, 'spa', 330, 150,
        big(lambda c, f, k=_kind: G.draw_mood_lines(c, f, k)), SPA_EYES)
add('Spa_cheeks.png', 'spa', 380, 120, big(G.draw_rosy_cheeks), (384.05, 460.56))
for i in (1, 2, 3):
    add('Face_Durtmask%d.png' % i, 'spa', 420, 480, lambda c, im, i=i: S.draw_dirt(c, i), SPA_FACE)
    add('Spa_mask_%d.png' % i, 'spa', 420, 480, lambda c, im, i=i: S.draw_mask(c, i), SPA_COVER)
add('Spa_sopMask.png', 'spa', 420, 480, lambda c, im: S.draw_foam(c), SPA_COVER)
add('Spa_eyeDust1.png', 'spa', 110, 50, lambda c, im: S.draw_eye_dust(c, 273.72, 540.96, 1), (273.72, 540.96))
add('Spa_eyeDust2.png', 'spa', 110, 50, lambda c, im: S.draw_eye_dust(c, 494.39, 541.39, 2), (494.39, 541.39))
add('spasection_pimple_copy.png', 'spa', 36, 36, centred(S.draw_pimple))
for i in range(1, 11):
    add('HairCut%d.png' % i, 'spa', 30, 30, lambda c, im, i=i: S.draw_stray_hair(c, i))
add('spa_water.png', 'spa', 26, 30, centred(S.draw_water_drop))
add('Brush_1.png', 'spa', 80, 80, centred(S.draw_eraser))

add('Spa_soupstand.png', 'spa-tools', 160, 56, centred(T.soap_dish))
add('Spa_soap.png', 'spa-tools', 120, 60, centred(T.soap_bar))
add('Spa_MoveSop.png', 'spa-tools', 140, 80, centred(lambda c: T.soap_bar(c, big=True)))
add('Spa_panel_shower_mask.png', 'spa-tools', 200, 100, centred(T.shower_panel))
add('Spa_MoveShower.png', 'spa-tools', 180, 190, centred(T.shower_held))
add('Spa_PanelTowel.png', 'spa-tools', 160, 84, centred(T.towel_panel))
add('Spa_MoveTowel.png', 'spa-tools', 150, 100, centred(T.towel_held))
for n in (1, 2, 3):
    add('Spa_mask_box%d.png' % n, 'spa-tools', 120, 84, centred(lambda c, n=n: T.mask_jar(c, n)))
    add('Spa_brush%d.png' % n, 'spa-tools', 160, 90, centred(lambda c, n=n: T.mask_brush_panel(c, n)))
    add('Spa_MoveBrush%d.png' % n, 'spa-tools', 70, 190, centred(lambda c, n=n: T.mask_brush_held(c, n)))
add('Spa_panel_tablle.png', 'spa-tools', 260, 66, centred(lambda c: T.tray(c, 244, 44)))
add('Spa_eyeBro.png', 'spa-tools', 160, 60, centred(lambda c: T.tweezers(c, (-64, 8), (62, -6), 10)))
add('Spa_Moveplucker_open.png', 'spa-tools', 180, 110, centred(lambda c: T.tweezers(c, gap=16)))
add('Spa_Moveplucker_close.png', 'spa-tools', 180, 110, centred(lambda c: T.tweezers(c, gap=2)))
add('Spa_needle.png', 'spa-tools', 180, 40, centred(lambda c: T.needle(c, -84, 168)))
add('Spa_MovePimpleRemover.png', 'spa-tools', 240, 50, centred(lambda c: T.needle(c, -95, 205)))
add('Spa_panel_eyeDust1.png', 'spa-tools', 110, 60, centred(lambda c: T.eye_patch(c, False)))
add('Spa_panel_eyeDust2.png', 'spa-tools', 110, 60, centred(lambda c: T.eye_patch(c, True)))
add('Spa_cuketable.png', 'spa-tools', 250, 70, centred(T.plate))
add('Spa_panel_cuke1.png', 'spa-tools', 90, 90, centred(lambda c: T.cucumber_slice(c, 40)))
add('Spa_panel_cuke2.png', 'spa-tools', 90, 90, centred(lambda c: T.cucumber_slice(c, 40)))
add('Spa_Panelcuke.png', 'spa-tools', 104, 104, centred(lambda c: T.cucumber_slice(c, 48)))
add('Spa_Stemmer.png', 'spa-tools', 170, 180, centred(T.steamer_device))
add('Spa_MoveSteeam.png', 'spa-tools', 130, 140, centred(T.steamer_held))

# ------------------------------------------------------------ makeup screen

MK = {
    'eyeback': (383.51, 577.92), 'char': (385.03, 429.66), 'hair': (374.54, 529.51),
    'eyeBall': (384.59, 567.33), 'eyeliner': (384.59, 571.0), 'eyeshadow': (383.51, 583.32),
    'eyelash': (385.03, 577.49), 'eyebrow': (387.08, 617.9), 'lips': (384.59, 418.2),
    'blusher': (384.05, 460.56), 'earing': (385.03, 400.0),
}
MK_SIZE = {
    'eyeback': (340, 150), 'char': (640, 880), 'hair': (620, 900), 'eyeBall': (340, 150),
    'eyeliner': (380, 150), 'eyeshadow': (380, 160), 'eyelash': (380, 170), 'eyebrow': (360, 100),
    'lips': (150, 90), 'blusher': (380, 120), 'earing': (460, 220),
}


def mk(name, key, draw, each_girl=False):
    add(name, 'makeup-face', *MK_SIZE[key], big(draw), MK[key], each_girl=each_girl)


def makeup_character(c, f):
    G.draw_bust(c, f, 'top')
    G.draw_face_base(c, f)
    G.cut_eyes(c)


# The look items both girls wear, drawn by the same code at two sizes: for each, the drawing
# and how many variants the game numbers from 1.
LOOK_ITEMS = {
    'eyeBall': (K.draw_eyeball, 10), 'eyeshadow': (K.draw_eyeshadow, 10), 'blush': (K.draw_blush, 10),
    'earing': (K.draw_earrings, 10), 'hair': (H.draw_hair, 8), 'eyeliner': (K.draw_eyeliner, 8),
    'eyelash': (K.draw_eyelash, 8), 'lips': (K.draw_lips, 8), 'eyebrow': (K.draw_brow, 7),
}


def add_look_items(make, files):
    """`files`: (file-name pattern, look layer, item kind), in the order to make them."""
    for pattern, layer, kind in files:
        draw, count = LOOK_ITEMS[kind]
        for i in range(1, count + 1):
            make(pattern % i, layer, lambda c, f, i=i, draw=draw: draw(c, f, i))


add('mackup_background.png', 'makeup-face', 768, 1024, background(SC.makeup_background), stretch=BACKGROUND)
mk('Mackup_eyeback.png', 'eyeback', K.draw_eyeback)
mk('Mackup_character.png', 'char', makeup_character, each_girl=True)
mk('Mackup_char_eyeBall_defolt.png', 'eyeBall', lambda c, f: K.draw_eyeball(c, f, 0))
add_look_items(mk, [
    ('Mackup_char_eyeBall%d.png', 'eyeBall', 'eyeBall'), ('Mackup_char_eyeshadow%d.png', 'eyeshadow', 'eyeshadow'),
    ('Mackup_char_blusher%d.png', 'blusher', 'blush'), ('Mackup_char_earing%d.png', 'earing', 'earing'),
    ('Mackup_char_hair%d.png', 'hair', 'hair'), ('Mackup_char_eyeliner%d.png', 'eyeliner', 'eyeliner'),
    ('Mackup_char_eyelash%d.png', 'eyelash', 'eyelash'), ('Mackup_char_lips%d.png', 'lips', 'lips'),
    ('Mackup_char_eyebrow%d.png', 'eyebrow', 'eyebrow'),
])


def add_moods(make, lids, smile, cheeks, cheek_layer):
    """Shut and smiling eyes for every eye shadow (0: none), and the rosy cheeks."""
    for i in range(0, len(K.SHADOWS) + 1):
        shadow = K.SHADOWS[i - 1] if i else None
        for pattern, kind in ((lids, 'closed'), (smile, 'smile')):
            make(pattern % i, 'eyeBall',
                 lambda c, f, kind=kind, shadow=shadow: G.draw_face_mood(c, f, kind, grow=0.75,
                                                                         shadow=shadow, within=True),
                 each_girl=True)
    make(cheeks, cheek_layer, G.draw_rosy_cheeks)


add_moods(mk, 'Mackup_char_lids%d.png', 'Mackup_char_smile%d.png', 'Mackup_char_cheeks.png', 'blusher')


# strip cells (shared by the makeup and dress-up strips)

def head_with_hair(c, i):
    f = G.Frame(0.25, G.HEAD, (0, 0))
    with framed(c, f):
        G.draw_face_base(c, f)
        G.draw_open_eyes(c, f, K.IRIS_DEFAULT)
        K.draw_brow(c, f, 1)
        H.draw_hair(c, f, i)


def one_eye(c, iris=K.IRIS_DEFAULT, extra=None):
    def d(cc):
        G.draw_eye_whites(cc, BIG)
        G.draw_iris(cc, BIG, iris)
        if extra:
            extra(cc)
        else:
            G.draw_lid_line(cc, BIG)
    only_left(d)(c)


def shadow_pan(c, i):
    from .draw import rrect_c, gloss, sparkle
    import cairo
    rrect_c(c, 0, 0, 70, 70, 14)
    paint(c, rgb('#FFB3D4'), lw=3.5, shade=0.3)
    ellipse(c, 0, 0, 26, 26)
    col = K.SHADOWS[i - 1]
    if i == K.SHADOW_RAINBOW:
        for k, h in enumerate(('#FF6FAE', '#FFD84A', '#6CD89A', '#5CB8F2')):
            c.save()
            ellipse(c, 0, 0, 26, 26)
            c.clip()
            c.rectangle(-26 + k * 13, -26, 13, 52)
            fill(c, rgb(h))
            c.restore()
        ellipse(c, 0, 0, 26, 26)
        from .draw import stroke
        stroke(c, rgb('#C8A0C0'), 2.5)
    else:
        paint(c, col, lw=2.5, shade=0.3)
    if i in K.SHADOW_SHIMMER:
        for x, y in ((-8, 8), (9, -4), (-2, -12)):
            sparkle(c, x, y, 5)
            fill(c, (1, 1, 1), 0.95)
    gloss(c, -9, 11, 8, 4, 0.5)


def cell_add(name, group, fn):
    add(name, group, CELL[0], CELL[1], cell(fn), stretch=STRIP)


for i in range(1, 9):
    cell_add('Mackup_grid_hair%d.png' % i, 'makeup-panel', lambda c, i=i: head_with_hair(c, i))
    cell_add('Mackup_grid_eyeliner%d.png' % i, 'makeup-panel',
             lambda c, i=i: one_eye(c, extra=lambda cc: K.draw_eyeliner(cc, BIG, i)))
    cell_add('Mackup_grid_eyelash%d.png' % i, 'makeup-panel',
             lambda c, i=i: one_eye(c, extra=lambda cc: K.draw_eyelash(cc, BIG, i)))
for i in range(1, 11):
    cell_add('Mackup_grid_eyeBall%d.png' % i, 'makeup-panel', lambda c, i=i: one_eye(c, K.IRIS[i - 1]))
    cell_add('Mackup_blusher_box%d.png' % i, 'makeup-panel', lambda c, i=i: T.compact(c, K.BLUSH[i - 1], lid=True))
    cell_add('Mackup_eyeshadow_box%d.png' % i, 'makeup-panel', lambda c, i=i: shadow_pan(c, i))
    cell_add('Mackup_grid_earing%d.png' % i, 'makeup-panel',
             lambda c, i=i: K.draw_one_earring(c, G.Frame(), i, 0, 0))
for i in range(1, 8):
    cell_add('Mackup_grid_eyebrow%d.png' % i, 'makeup-panel', lambda c, i=i: only_left(lambda cc: K.draw_brow(cc, BIG, i))(c))
    cell_add('Mackup_grid_lipstick%d.png' % i, 'makeup-panel', lambda c, i=i: T.lipstick(c, K.LIPSTICKS[i - 1]))

add('mackup_panel.png', 'makeup-panel', 132, 480, lambda c, im: U.strip_backdrop(c, 128, 476))
# the dragged tools rub 70 (brushes) or 80 (lipstick) above the finger, so their tips sit there
add('Move_blusherbrush.png', 'makeup-panel', 80, 210, centred(lambda c: (c.translate(0, 17), T.fluffy_brush(c, P.CHEEK, 170))))
add('Move_shadow_brush.png', 'makeup-panel', 60, 180, centred(lambda c: (c.translate(0, 19), T.small_brush(c, K.SHADOWS[0], 164))))
add('Move_lipstick.png', 'makeup-panel', 70, 220, centred(lambda c: (c.translate(0, 33), T.lipstick(c, K.LIPSTICKS[0], 170))))
add('mackup_panel_hair.png', 'makeup-panel', 140, 130, centred(T.hairbrush_and_comb))
add('mackup_panel_eye.png', 'makeup-panel', 120, 112, centred(T.eye_icon))
add('mackup_panel_blusher.png', 'makeup-panel', 130, 96, centred(lambda c: T.compact(c, K.BLUSH[0])))
add('mackup_panel_blusherbrush.png', 'makeup-panel', 70, 136, centred(lambda c: T.fluffy_brush(c, P.CHEEK, 120, 24)))
add('mackup_panel_eyebrow1.png', 'makeup-panel', 60, 150, centred(lambda c: T.pencil(c, rgb('#6B4030'), 140)))
add('mackup_panel_eyeshadow.png', 'makeup-panel', 140, 84, centred(lambda c: T.palette_box(c, K.SHADOWS)))
add('mackup_panel_shadow brush.png', 'makeup-panel', 60, 120, centred(lambda c: T.small_brush(c, K.SHADOWS[3], 118)))
add('mackup_panel_eyeliner.png', 'makeup-panel', 60, 156, centred(lambda c: T.pencil(c, rgb('#2E2230'), 146, rgb('#3A2C34'))))
add('mackup_panel_eyelash1.png', 'makeup-panel', 56, 134, centred(T.mascara_wand))
add('mackup_panel_eyelash2.png', 'makeup-panel', 56, 134, centred(T.mascara_tube))
add('mackup_panel_earing.png', 'makeup-panel', 130, 90, centred(T.earring_cushion))
add('mackup_panel_lipstick.png', 'makeup-panel', 64, 120, centred(lambda c: T.lipstick(c, K.LIPSTICKS[1], 120)))

# ------------------------------------------------------------ dress-up screen

DR = {
    'char': (364.6, 579.43), 'eyeback': (382.11, 902.32), 'eyeBall': (380.92, 899.3),
    'eyeshadow': (380.6, 904.27), 'eyeliner': (380.6, 900.81), 'stocking': (373.03, 424.25),
    'shoes': (380.06, 272.32), 'earing': (381.03, 866.44), 'eyelash': (380.06, 902.32),
    'eyebrow': (379.08, 911.4), 'blush': (381.03, 873.36), 'lips': (381.03, 869.9),
    'dress': (383.51, 722.72), 'bottom': (382.54, 547.01), 'top': (380.06, 766.16),
    'necklace': (380.06, 807.44), 'hair': (378.11, 856.94), 'mask': (376.06, 946.2),
}
DR_SIZE = {
    'char': (330, 840), 'eyeback': (90, 50), 'eyeBall': (90, 50), 'eyeshadow': (92, 50),
    'eyeliner': (96, 50), 'stocking': (140, 380), 'shoes': (150, 100), 'earing': (110, 64),
    'eyelash': (96, 50), 'eyebrow': (96, 40), 'blush': (100, 44), 'lips': (44, 30),
    'dress': (300, 660), 'bottom': (220, 560), 'top': (200, 240), 'necklace': (64, 96),
    'hair': (130, 250), 'mask': (120, 140),
}


def dr_face(name, key, draw, each_girl=False):
    add(name, 'dressup-face', *DR_SIZE[key], small(draw), DR[key], each_girl=each_girl)


def dr(name, key, draw):
    add(name, 'dressup-clothes', *DR_SIZE[key], lambda c, im: draw(c), DR[key])


add('DressupBg.png', 'dressup-panel', 768, 1024, background(SC.dressup_background), stretch=BACKGROUND)
add('Dressupshadow.png', 'dressup-panel', 320, 380,
    lambda c, im: soft_spot(c, 381, 246, 96, 20, rgb('#7A5A8A'), stops=[(0, 0.5), (0.7, 0.3), (1, 0)]),
    (387.62, 103.96))
add('Dressup_charactre.png', 'dressup-face', *DR_SIZE['char'], lambda c, im: B.draw_dress_body(c), DR['char'],
    each_girl=True)
dr_face('Dressup_eyeback.png', 'eyeback', K.draw_eyeback)
dr_face('Dressup_eyeBall.png', 'eyeBall', lambda c, f: K.draw_eyeball(c, f, 0))
add_look_items(dr_face, [
    ('Dressup_EyeBall%d.png', 'eyeBall', 'eyeBall'), ('Dressup_EyeShadow%d.png', 'eyeshadow', 'eyeshadow'),
    ('blush%d.png', 'blush', 'blush'), ('Dressup_Char_Earing%d.png', 'earing', 'earing'),
    ('Dressup_EyeLinar%d.png', 'eyeliner', 'eyeliner'), ('Dressup_EyeLash%d.png', 'eyelash', 'eyelash'),
    ('Dressup_Lips%d.png', 'lips', 'lips'), ('DressUp_Char_hair%d.png', 'hair', 'hair'),
    ('Dressup_EyeBrow%d.png', 'eyebrow', 'eyebrow'),
])
add_moods(dr_face, 'Dressup_lids%d.png', 'Dressup_smile%d.png', 'Dressup_cheeks.png', 'blush')

for i in range(1, 6):
    dr('Dressup_Char_Top%d.png' % i, 'top', lambda c, i=i: GA.draw_top(c, i))
    cell_add('Dressup_Grid_Top%d.png' % i, 'dressup-panel', lambda c, i=i: GA.draw_top(c, i))
for i in range(1, 7):
    dr('Dressup_Char_Down%d.png' % i, 'bottom', lambda c, i=i: GA.draw_bottom(c, i))
    cell_add('Dressup_Grid_Down%d.png' % i, 'dressup-panel', lambda c, i=i: GA.draw_bottom(c, i))
for i in range(1, 8):
    dr('Dressup_Char_FullDress%d.png' % i, 'dress', lambda c, i=i: GA.draw_dress(c, i))
    cell_add('Dressup_Grid_FullDress%d.png' % i, 'dressup-panel', lambda c, i=i: GA.draw_dress(c, i))
for i in range(1, 13):
    dr('DressUp_Char_Stoking%d.png' % i, 'stocking', lambda c, i=i: LG.draw_stocking(c, i))
    cell_add('DressUp_Grid_Stoking%d.png' % i, 'dressup-panel', lambda c, i=i: LG.draw_stocking(c, i))
    dr('Dressup_char_Necklass%d.png' % i, 'necklace', lambda c, i=i: C.draw_necklace(c, i))
for i in range(1, 18):
    dr('DressUp_Char_Shous%d.png' % i, 'shoes', lambda c, i=i: LG.draw_shoes(c, i))
    cell_add('DressUp_Grid_Shous%d.png' % i, 'dressup-panel', lambda c, i=i: LG.draw_shoes(c, i))
for i in range(1, 11):
    dr('Dressup_Char_Eye_mask%d.png' % i, 'mask', lambda c, i=i: C.draw_eye_mask(c, i))
    cell_add('Dressup_Grid_Eye_mask%d.png' % i, 'dressup-panel', lambda c, i=i: C.draw_eye_mask(c, i))

DRESS_BUTTONS = [
    (P.PINK, lambda c: head_with_hair(c, 8)),
    (P.LILAC, lambda c: C.draw_eye_mask(c, 1)),
    (P.SKY, lambda c: K.draw_one_earring(c, G.Frame(), 3, 0, 0)),
    (P.MINT, lambda c: C.draw_necklace(c, 1)),
    (P.CORAL, lambda c: GA.draw_top(c, 1)),
    (P.YELLOW, lambda c: GA.draw_bottom(c, 2)),
    (P.HOT_PINK, lambda c: GA.draw_dress(c, 1)),
    (P.PURPLE, lambda c: LG.draw_stocking(c, 3)),
    (P.TEAL, lambda c: LG.draw_shoes(c, 1)),
]


def dress_button(col, fn):
    def d(c, im):
        U.badge(c, 52, col)
        from .draw import ellipse as el
        el(c, 0, 0, 40, 40)
        fill(c, (1, 1, 1), 0.92)
        U.fit(c, fn, 56, 56)
    return d


for i, (col, fn) in enumerate(DRESS_BUTTONS, 1):
    add('Dressup_Button%d.png' % i, 'dressup-panel', 112, 112, dress_button(col, fn))
add('DressupPanle_part.png', 'dressup-panel', 137, 500, lambda c, im: U.dress_tab(c, 137, 500))
add('DressupPanle_down.png', 'dressup-panel', 60, 60,
    lambda c, im: (U.badge(c, 27, P.PURPLE, ring=False), c.save(), c.scale(0.7, 0.7), U.icon_chevron_down(c), c.restore()))
add('DressupPanle_next.png', 'dressup-panel', 96, 96, lambda c, im: U.round_button(c, P.PURPLE, lambda cc: U.icon_arrow(cc, 1), 44))
add('DressupPanle_prv.png', 'dressup-panel', 96, 96, lambda c, im: U.round_button(c, P.PURPLE, lambda cc: U.icon_arrow(cc, -1), 44))

# ------------------------------------------------------------ shared buttons and panels

add('panel.png', 'ui', 768, 340, lambda c, im: U.tool_panel(c, 768, top=140, bottom=-170))
add('Btn_Next.png', 'ui', 96, 96, lambda c, im: U.round_button(c, P.HOT_PINK, lambda cc: U.icon_arrow(cc, 1), 44))
add('Btn_Prev.png', 'ui', 96, 96, lambda c, im: U.round_button(c, P.HOT_PINK, lambda cc: U.icon_arrow(cc, -1), 44))
BUTTONS = [
    ('Setting.png', P.PURPLE, U.icon_gear),
    ('Level.png', P.TEAL, U.icon_levels),
    ('Sound.png', P.BLUE, U.icon_sound),
    ('Mute.png', P.GREY, U.icon_mute),
    ('Music_on.png', P.HOT_PINK, U.icon_note),
    ('Music_off.png', P.GREY, lambda c: U.icon_note_off(c, P.GREY)),
    ('Share.png', P.GREEN, U.icon_share),
    ('Home.png', P.ORANGE, U.icon_house),
    ('More_Button.png', P.RED, U.icon_plus),
]
for name, col, ic in BUTTONS:
    add(name, 'ui', 100, 100, lambda c, im, col=col, ic=ic: U.round_button(c, col, ic, 46))
add('Non_Button.png', 'ui', 48, 53, centred(U.none_sign), stretch=STRIP)
add('scrollbar_horizontal.png', 'ui', 11, 11, lambda c, im: U.scrollbar(c, 11, 11))
add('scrollbar_vertical.png', 'ui', 11, 11, lambda c, im: U.scrollbar(c, 11, 11))

# ------------------------------------------------------------ her album and the grown-ups' question

add('Main_Album.png', 'menus', 110, 110, centred(AL.album_button))
add('Album_background.png', 'album', 768, 1024, background(AL.background), stretch=BACKGROUND)
add('Album_Frame.png', 'album', 220, 290, centred(lambda c: AL.thumbnail_frame(c, 220, 290, 196, 261, 8)))
add('Album_Empty.png', 'album', 460, 380, centred(lambda c: U.fit(c, AL.empty_album, 450, 370)))
add('Album_Shade.png', 'album', 16, 16, lambda c, im: (c.rectangle(-9, -9, 18, 18), fill(c, P.INK, 0.82)))
add('Album_Flash.png', 'ui', 16, 16, lambda c, im: (c.rectangle(-9, -9, 18, 18), fill(c, P.WHITE)))
add('Album_Wear.png', 'album', 100, 100, lambda c, im: U.round_button(c, P.HOT_PINK, AL.icon_dress, 46))
add('Album_Delete.png', 'album', 100, 100, lambda c, im: U.round_button(c, P.RED, AL.icon_bin, 46))
add('Album_Close.png', 'album', 100, 100, lambda c, im: U.round_button(c, P.GREY, AL.icon_cross, 46))
add('Album_Full.png', 'album', 400, 300, centred(lambda c: U.fit(c, AL.album_full, 390, 290)))
add('Album_NoRoom.png', 'album', 400, 300, centred(lambda c: U.fit(c, AL.no_room, 390, 290)))
add('Question_Board.png', 'album', 700, 440, centred(lambda c: AL.question_board(c, 690, 430)))
add('Question_Answer.png', 'album', 136, 112, centred(lambda c: AL.answer_button(c, 126, 100)))
for d in '0123456789':
    add('Question_%s.png' % d, 'album', 48, 68, centred(AL.glyph(d)))
add('Corner.png', 'ui', 100, 100, lambda c, im: U.round_button(c, P.NAVY, AL.icon_grown_up, 46))
add('Corner_Board.png', 'album', 720, 1000, centred(lambda c: AL.corner_board(c, 710, 990)))
add('Corner_Pill.png', 'album', 300, 76, centred(lambda c: AL.pill(c, 290, 66, P.SKY)))
add('Corner_Pill_On.png', 'album', 300, 76, centred(lambda c: AL.pill(c, 290, 66, P.HOT_PINK)))
add('Corner_Danger.png', 'album', 300, 76, centred(lambda c: AL.pill(c, 290, 66, P.RED)))
add('Question_Times.png', 'album', 56, 68, centred(AL.glyph('\u00d7')))
add('Question_Equals.png', 'album', 56, 68, centred(AL.glyph('=')))
add('Question_Ask.png', 'album', 56, 68, centred(AL.glyph('?')))

# ------------------------------------------------------------ splash, main menu, selection

add('Potrait.png', 'menus', 768, 1024, background(SC.splash), stretch=SPLASH)
add('Main_background.png', 'menus', 768, 1024, background(SC.main_background), stretch=BACKGROUND)


def kid_image(w, h, anchor_y=0.1, **kw):
    def d(c, im):
        hw, hh = im.half
        feet = -hh + 2 * hh * anchor_y * 0.7
        KD.draw_kid(c, 0, feet, 2 * hh * 0.9, **kw)
    return d


# The three girls a child chooses from, each in her own skin (P.TONES); the game gives the one
# chosen the hair and eyes she has here (game/Girl.cpp).
MAIN_KIDS = [
    dict(hair=1, outfit=P.SKY, iris=K.IRIS[0], skin=P.TONES[1]),
    dict(hair=8, outfit=P.PINK, iris=K.IRIS_DEFAULT, skin=P.TONES[2]),
    dict(hair=5, outfit=P.YELLOW, iris=K.IRIS[6], skin=P.TONES[3]),
]
# Where each shadow's spot lies from its node: under the soles of the girl who stands on it
# (shadow 1 is the middle girl's, 2 the right one's at rest, 3 the left one's), a little
# behind them, since the menu places the shadows and the girls apart.
MAIN_SHADOW_SPOTS = {1: (-3.5, 25), 2: (-5, 52.5), 3: (-2.5, 49)}
def kid_mood(kind, **kw):
    """A menu girl's eyes shut or laughing, on a picture the size of hers, so it lies on her."""
    def d(c, im):
        hw, hh = im.half
        f = KD.kid_frame(0, -hh + 2 * hh * 0.1 * 0.7, 2 * hh * 0.9)
        with framed(c, f):
            G.draw_face_mood(c, f, kind, skin=kw.get('skin', P.SKIN), grow=5.5)
    return d


for i, kw in enumerate(MAIN_KIDS, 1):
    add('Main_Char%d.png' % i, 'menus', 250, 470 if i == 2 else 440, kid_image(250, 470, **kw))
    add('Main_Char%d_lids.png' % i, 'menus', 250, 470 if i == 2 else 440, kid_mood('closed', **kw))
    add('Main_Char%d_giggle.png' % i, 'menus', 250, 470 if i == 2 else 440, kid_mood('giggle', **kw))
    add('Main_Char_Shadow%d.png' % i, 'menus', 220, 150,
        lambda c, im, at=MAIN_SHADOW_SPOTS[i]: soft_spot(
            c, at[0], at[1], 100, 20, rgb('#4A6A3A'), stops=[(0, 0.45), (0.7, 0.3), (1, 0)]))
add('Main_title.png', 'menus', 520, 300, centred(lambda c: U.fit(c, SC.title_emblem, 500, 290)))
for i in range(1, 25):
    add('Main_Animation%d.png' % i, 'menus', 384, 70, centred(lambda c, i=i: SC.animation_frame(c, i - 1)))

add('Level_background.png', 'menus', 768, 1024, background(SC.level_background), stretch=BACKGROUND)
add('Level_spa_home.png', 'menus', 270, 210, centred(lambda c: U.fit(c, lambda cc: SC.house(
    cc, 260, rgb('#DFF7FF'), rgb('#4FB8E8'), rgb('#FFFFFF'), SC.emblem_spa), 260, 200)))
add('Level_makeup_home.png', 'menus', 240, 210, centred(lambda c: U.fit(c, lambda cc: SC.house(
    cc, 240, rgb('#FFE3EE'), rgb('#FF6FAE'), rgb('#FFFFFF'), SC.emblem_makeup), 232, 200)))
add('Level_dress_up_homke.png', 'menus', 270, 200, centred(lambda c: U.fit(c, lambda cc: SC.house(
    cc, 260, rgb('#F0E4FF'), rgb('#9A6BD8'), rgb('#FFD84A'), SC.emblem_dress), 260, 186)))


def board(word, w, h, ax, ay, col, plank_w=None, lang=None, fits=None):
    """A sign; `fits`, when given, is told the word's ink box and the room it had."""
    def d(c, im):
        hw, hh = im.half
        got = SC.sign_board(c, word, w, 2 * hh, -hw + ax * w, -hh + ay * 2 * hh, col, plank_w,
                            lang)
        if fits is not None:
            fits(*got)
    return d


# The selection screen's signs: (picture, English word, w, h, post x, post foot, colour, plank
# width). The spa's post stands right of the picture's middle, near the house: its short word's
# plank sits on the post, clear of the house's door even while it swings. Every language's
# signs are drawn from this table (lettering.py).
SIGNS = (
    ('Level_Spa.png', 'Spa', 240, 140, 0.7, 0.05, P.SKY, 150),
    ('Level_Make_up.png', 'Make up', 250, 150, 0.4, 0.14, P.HOT_PINK, None),
    ('Level_Dress_up.png', 'Dress up', 280, 150, 0.52, 0.14, P.PURPLE, None),
)
for name, word, w, h, ax, ay, col, plank_w in SIGNS:
    add(name, 'menus', w, h, board(word, w, h, ax, ay, col, plank_w))
# The girl walking to the houses is the one chosen on the menu.
add('Level_girl.png', 'menus', 100, 160,
    lambda c, im: kid_image(110, 200, **MAIN_KIDS[P.girl() - 1])(c, im), each_girl=True)
add('Level_boy.png', 'menus', 100, 160, kid_image(110, 200, boy=True, outfit=P.SKY, iris=K.IRIS[0]))
# The trees are drawn over the sign boards. Tree 1 stands just below the makeup sign's word,
# so it is a hedge that stays under the letters (its top 23 above the foot, its base 15
# below); tree 3's foot lies on the dress-up sign, so it is drawn standing 38 higher, behind
# the board's top edge, clear of the word however the board swings.
for i, (kind, size, lift) in enumerate((('hedge', 1.0, -15), ('pine', 0.72, 0), ('blossom', 0.66, 38),
                                        ('apple', 0.72, 0), ('round', 0.72, 0), ('lollipop', 0.72, 0)), 1):
    def tree_draw(c, im, kind=kind, size=size, lift=lift):
        hw, hh = im.half
        c.translate(0, -hh + 2 * hh * 0.1 + lift)
        SC.tree(c, kind, size)
    add('Level_tree%d.png' % i, 'menus', 150, 190, tree_draw)

ICON = Art('icon.png', 'menus', 256, 256, background(SC.icon), stretch=FLAT)


def icon_at(size):
    """The window icon drawn afresh at another size, for the desktop's icon theme."""
    def draw(c, im):
        k = size / ICON.w
        c.scale(k, k)
        SC.icon(c, ICON.w, ICON.h)
    return Art('icon-%d.png' % size, 'icons', size, size, draw, stretch=FLAT)


def maskable_icon_at(size):
    """The icon for a phone's home screen, which cuts it to a shape of its own: the background
    fills the whole square and the face keeps inside the middle 80 %, the safe zone."""
    def draw(c, im):
        k = size / ICON.w
        c.scale(k, k)
        c.rectangle(-ICON.w / 2, -ICON.h / 2, ICON.w, ICON.h)
        c.set_source_rgb(*rgb('#FF9CC8'))
        c.fill()
        c.scale(0.8, 0.8)
        SC.icon(c, ICON.w, ICON.h)
    return Art('icon-maskable-%d.png' % size, 'icons', size, size, draw, stretch=FLAT)


def groups():
    out = {}
    for a in ARTS.values():
        out.setdefault(a.group, []).append(a)
    return out
