"""Where each screen puts its images: the node trees the review composites draw.

Positions, anchors, scales and z-orders are the ones the screens use; the
screen layer is squeezed to 0.75 in y and its full-screen background is
stretched by 1.35, as the game does on a tall phone.
"""
from .review import Node, sprite, layer

CX, CY = 384.0, 512.0
IP5 = 150.0          # tall-screen offset


def settings_gear(z=100):
    return layer(z=z, children=[sprite('Setting.png', CX - 320, CY + 580, scale=0.8)])


# ------------------------------------------------------------ splash, main, selection

def splash():
    return layer(children=[sprite('Potrait.png', CX, CY)])


def main_menu():
    a = (0.52, 0.1)
    kids = [
        sprite('Main_background.png', CX, CY, scale=(1, 1.35)),
        sprite('Main_Animation1.png', 413.01, -10, z=5, scale=2),
        sprite('Main_Char_Shadow1.png', 366.55, 148.05),
        sprite('Main_Char_Shadow3.png', 143.51, 59.87),
        sprite('Main_Char_Shadow2.png', 605.58, 17.07),
        sprite('Main_Char1.png', 606.12, 80.83, anchor=a),
        sprite('Main_Char2.png', 368.6, 185, anchor=a),
        sprite('Main_Char3.png', 146.42, 119.73, anchor=a),
        sprite('Main_title.png', 375.63, 747.58 + IP5, anchor=a),
        sprite('More_Button.png', 700.46, 896.27 + IP5, anchor=a),
    ]
    return layer(sy=0.75, children=kids)


def selection():
    kids = [
        sprite('Level_background.png', CX, CY, scale=(1, 1.35)),
        sprite('Level_spa_home.png', 141.99, 360.28 - IP5),
        sprite('Level_makeup_home.png', 682.52, 583.32),
        sprite('Level_dress_up_homke.png', 191.92, 911.83 + IP5),
        sprite('Level_Spa.png', 343.1, 255.03 - IP5, anchor=(0.7, 0.05)),
        sprite('Level_Make_up.png', 443.49, 433.55, anchor=(0.4, 0.14)),
        sprite('Level_Dress_up.png', 395.08, 731.58 + IP5, anchor=(0.52, 0.14)),
        sprite('Level_boy.png', 536.75, 853.48 + IP5, anchor=(0.52, 0.1)),
        sprite('Level_girl.png', 526.8, 834.89 + IP5, anchor=(0.52, 0.1), scale=(-1, 1)),
    ]
    trees = [(379.08, 467.05), (667.5, 76.72 - IP5), (411.07, 816.52 + IP5), (508.87, 542.91),
             (684.47, 311.87), (102.01, 626.33 + IP5)]
    for i, (x, y) in enumerate(trees, 1):
        kids.append(sprite('Level_tree%d.png' % i, x, y, anchor=(0.5, 0.1)))
    kids.append(sprite('Home.png', 712.46, 980.13 + IP5))
    return layer(sy=0.75, children=kids)


# ------------------------------------------------------------ spa

SPA_PAGES = {
    1: [('Spa_soupstand.png', 185.53, 157.5, 10), ('Spa_soap.png', 183.46, 182.14, 10),
        ('Spa_panel_shower_mask.png', 390.97, 166.63, 10), ('Spa_PanelTowel.png', 600, 169.658081, 10)],
    2: [('Spa_mask_box1.png', 176.54, 178.63, 20), ('Spa_brush1.png', 223.92, 210, 20),
        ('Spa_panel_shower_mask.png', 390.97, 166.63, 10), ('Spa_PanelTowel.png', 600, 169.658081, 10)],
    3: [('Spa_mask_box2.png', 176.54, 178.63, 10), ('Spa_brush2.png', 223.92, 210, 10),
        ('Spa_panel_shower_mask.png', 390.97, 166.63, 10), ('Spa_PanelTowel.png', 600, 169.658081, 10)],
    5: [('Spa_panel_tablle.png', 201, 168, 10), ('Spa_panel_eyeDust1.png', 151, 195, 15),
        ('Spa_panel_eyeDust2.png', 261, 195, 15), ('Spa_eyeBro.png', 400.25, 168, 10),
        ('Spa_needle.png', 570.87, 168, 10)],
    6: [('Spa_cuketable.png', 211, 168, 10), ('Spa_panel_cuke1.png', 159.46, 205.97, 10),
        ('Spa_panel_cuke2.png', 245.37, 203.59, 10), ('Spa_Stemmer.png', 413, 215, 10),
        ('Spa_PanelTowel.png', 600, 169.658081, 10)],
}
PIMPLES = [(235.79, 495.57), (280.75, 424.69), (492.33, 434.2), (378, 338.88), (383.08, 483.47),
           (508.87, 483.04), (307.65, 671.28), (455.38, 363.74), (391.08, 604.29), (462.94, 677.77)]
BROW_HAIRS = [(224.88, 634.33), (306.25, 617.25), (263.78, 648.81), (251.79, 628.71), (300.74, 641.67),
              (443.92, 633.25), (476.88, 620.28), (488.33, 643.84), (517.3, 626.76), (521.83, 647.29)]
DROPS = [(232.33, 475.04), (318.14, 364.17), (442.41, 374.33), (483.9, 455.16), (531.78, 494.06),
         (387.08, 537.93), (413.99, 681.66), (291.77, 669.77), (311.65, 488.44), (486.82, 399.18)]


def spa_panel(page, prev_alpha=150 / 255.0):
    kids = [sprite('panel.png', 383.51, 130),
            sprite('Btn_Next.png', 724.45, 172.04, z=15),
            sprite('Btn_Prev.png', 50.68, 172.04, z=15, alpha=prev_alpha)]
    for name, x, y, z in SPA_PAGES[page]:
        kids.append(sprite(name, x, y, z=z))
    return layer(y=-140, z=10, children=kids)


def spa(page=1, dirt=(1, 2, 3), masks=(), foam=False, drops=False, eyes='Spa_Eyeopen.png',
        pimples=True, hairs=True, dust=True, cukes=False, pads=False, tool=None):
    kids = [sprite('Spa_bg2.png', CX, CY, scale=(1, 1.35)), settings_gear(),
            spa_panel(page),
            sprite('Spa_Body.png', 385.03, 429.66),
            sprite('spa_head_towel.png', 388.05, 727.69, z=5),
            sprite(eyes, 384.59, 572.3, z=5)]
    if pimples:
        kids += [sprite('spasection_pimple_copy.png', x, y, z=5) for x, y in PIMPLES]
    for i in dirt:
        kids.append(sprite('Face_Durtmask%d.png' % i, 380.06, 534.04, z=3))
    if foam:
        kids.append(sprite('Spa_sopMask.png', 380.6, 535.99, z=15))
    for m in masks:
        kids.append(sprite('Spa_mask_%d.png' % m, 380.6, 535.99, z=15))
    if hairs:
        kids += [sprite('HairCut%d.png' % (i + 1), x, y, z=1) for i, (x, y) in enumerate(BROW_HAIRS)]
    if drops:
        kids += [sprite('spa_water.png', x, y, z=10) for x, y in DROPS]
    if dust:
        kids += [sprite('Spa_eyeDust1.png', 273.72, 540.96, z=5), sprite('Spa_eyeDust2.png', 494.39, 541.39, z=5)]
    if cukes:
        kids += [sprite('Spa_Panelcuke.png', 274.8, 574.46 + 10, z=51), sprite('Spa_Panelcuke.png', 491.9, 567.98 + 10, z=51)]
    if pads:
        kids += [sprite('Spa_panel_eyeDust1.png', 276.21, 529.94, z=20),
                 sprite('Spa_panel_eyeDust2.png', 489.85, 529.94, z=20)]
    if tool:
        kids.append(tool)
    return layer(sy=0.75, children=kids)


# ------------------------------------------------------------ makeup

MAKEUP_DEFAULT = dict(Hair=8, EyeBall=0, Blusher=0, EyeBro=1, EyeShadow=0, EyeLinar=0, EyeLashe=1,
                      Earing=0, Lipstick=8)
MAKEUP_PAGES = {
    1: [('mackup_panel_hair.png', 189.43, 184.14), ('mackup_panel_eye.png', 360, 192.57),
        ('mackup_panel_blusher.png', 568.73, 191.17), ('mackup_panel_blusherbrush.png', 648.05, 240.02)],
    2: [('mackup_panel_eyebrow1.png', 147.94, 234.93), ('mackup_panel_eyeshadow.png', 347.1, 181.11),
        ('mackup_panel_shadow brush.png', 409.02, 215.91), ('mackup_panel_eyeliner.png', 622.66, 244.01)],
    3: [('mackup_panel_eyelash1.png', 147.94, 234.93), ('mackup_panel_eyelash2.png', 208.88, 234.93),
        ('mackup_panel_earing.png', 380, 226.93), ('mackup_panel_lipstick.png', 613.09, 218.07)],
}


def strip(cells, x, y, offsets=None):
    """A vertical item strip at rest: cells from the top, 20 apart, clipped to its window."""
    from . import catalog
    kids = []
    cursor = 175.0
    for i, (name, off) in enumerate(cells):
        art = catalog.ARTS[name]
        kids.append(sprite(name, art.w / 2.0 + off, cursor - art.h / 2.0))
        cursor -= art.h + 20
    container = Node(None, (0, 100), (0, 0), (1, 1), children=kids)
    # the strip clips to its view rectangle in window points
    wy0 = CY + (y - 175 - CY) * 0.75
    return Node(None, (x, y), (0, 0), (1.0, 0.9), z=10, children=[container],
                clip=(x - 100, wy0, x + 100, wy0 + 350))


def makeup(look=None, page=1, open_strip=None, tools=()):
    s = dict(MAKEUP_DEFAULT, **(look or {}))
    kids = [sprite('mackup_background.png', CX, CY, scale=(1, 1.35)),
            sprite('Mackup_eyeback.png', 383.51, 577.92),
            sprite('Mackup_character.png', 385.03, 429.66),
            sprite('Mackup_char_hair%d.png' % s['Hair'], 374.54, 529.51, z=5),
            sprite('Mackup_char_eyeBall%s.png' % (s['EyeBall'] or '_defolt'), 384.59, 567.33, z=2)]
    if s['EyeLinar']:
        kids.append(sprite('Mackup_char_eyeliner%d.png' % s['EyeLinar'], 384.59, 571, z=2))
    if s['EyeShadow']:
        kids.append(sprite('Mackup_char_eyeshadow%d.png' % s['EyeShadow'], 383.51, 583.32, z=0))
    kids.append(sprite('Mackup_char_eyelash%d.png' % s['EyeLashe'], 385.03, 577.49, z=3))
    kids.append(sprite('Mackup_char_eyebrow%d.png' % s['EyeBro'], 387.08, 617.9, z=2))
    kids.append(sprite('Mackup_char_lips%d.png' % s['Lipstick'], 384.59, 418.2, z=0))
    if s['Blusher']:
        kids.append(sprite('Mackup_char_blusher%d.png' % s['Blusher'], 384.05, 460.56, z=0))
    if s['Earing']:
        kids.append(sprite('Mackup_char_earing%d.png' % s['Earing'], 385.03, 400, z=3))
    panel = [sprite('panel.png', 383.51, 130), sprite('Btn_Next.png', 725.42, 188.03, z=15),
             sprite('Btn_Prev.png', 44.09, 188.03, z=15, alpha=150 / 255.0 if page == 1 else 1.0)]
    panel += [sprite(n, x, y, z=15) for n, x, y in MAKEUP_PAGES[page]]
    kids.append(layer(y=-140, z=20, children=panel))
    if open_strip:
        cells, x = open_strip
        kids.append(sprite('mackup_panel.png', 711.48, 630.87, z=6))
        kids.append(strip(cells, x, 565))
    kids.extend(tools)
    kids.append(settings_gear(1000))
    return layer(sy=0.75, children=kids)


# ------------------------------------------------------------ dress-up

DRESS_DEFAULT = dict(Hair=8, EyeBall=0, Blusher=0, EyeBro=1, EyeShadow=0, EyeLinar=0, EyeLashe=1, Earing=0,
                     Lipstick=8, Dress_Top=1, Full_Dress=0, Dress_Botum=1, Necklass=0, EyeMask=0, Stocking=0,
                     Shous=1)


def dress_char(s):
    def opt(fmt, key, default, x, y, z):
        n = s[key]
        return sprite(fmt % n if n >= 1 else default, x, y, z=z, alpha=1.0 if n >= 1 else 0.0)
    kids = [sprite('Dressup_eyeback.png', 382.11, 902.32),
            sprite('Dressup_EyeBall%d.png' % s['EyeBall'] if s['EyeBall'] else 'Dressup_eyeBall.png', 380.92, 899.3),
            sprite('Dressup_charactre.png', 364.6, 579.43),
            opt('Dressup_EyeShadow%d.png', 'EyeShadow', 'Dressup_EyeShadow2.png', 380.6, 904.27, 0),
            opt('Dressup_EyeLinar%d.png', 'EyeLinar', 'Dressup_EyeLinar1.png', 380.6, 900.81, 0),
            opt('DressUp_Char_Stoking%d.png', 'Stocking', 'DressUp_Char_Stoking3.png', 373.03, 424.25, 0),
            opt('DressUp_Char_Shous%d.png', 'Shous', 'DressUp_Char_Shous5.png', 380.06, 272.32, 2),
            opt('Dressup_Char_Earing%d.png', 'Earing', 'Dressup_Char_Earing1.png', 381.03, 866.44, 1),
            sprite('Dressup_EyeLash%d.png' % s['EyeLashe'], 380.06, 902.32),
            sprite('Dressup_EyeBrow%d.png' % s['EyeBro'], 379.08, 911.4),
            opt('blush%d.png', 'Blusher', 'blush1.png', 381.03, 873.36, 0),
            sprite('Dressup_Lips%d.png' % s['Lipstick'], 381.03, 869.9, z=1),
            opt('Dressup_Char_FullDress%d.png', 'Full_Dress', 'Dressup_Char_FullDress2.png', 383.51, 722.72, 2),
            opt('Dressup_Char_Down%d.png', 'Dress_Botum', 'Dressup_Char_Down4.png', 382.54, 547.01, 2),
            opt('Dressup_Char_Top%d.png', 'Dress_Top', 'Dressup_Char_Top1.png', 380.06, 766.16, 2),
            opt('Dressup_char_Necklass%d.png', 'Necklass', 'Dressup_char_Necklass4.png', 380.06, 807.44, 3),
            sprite('DressUp_Char_hair%d.png' % s['Hair'], 378.11, 856.94, z=4),
            opt('Dressup_Char_Eye_mask%d.png', 'EyeMask', 'Dressup_Char_Eye_mask1.png', 376.06, 946.2, 5)]
    return layer(children=kids)


def dressup(look=None, page=1, open_strip=None, mirrored=False):
    s = dict(DRESS_DEFAULT, **(look or {}))
    char = dress_char(s)
    if mirrored:
        char.scale = (-1.2, 1.2)
    part = sprite('DressupPanle_part.png', 54, 95)
    part.children.append(Node('DressupPanle_down.png', (68.47, 462.72), (0.5, 0.5)))
    panel = [part, sprite('panel.png', 383.51, 130),
             sprite('DressupPanle_next.png', 725.42, 188.03, z=15),
             sprite('DressupPanle_prv.png', 44.09, 188.03, z=15, alpha=150 / 255.0)]
    if page == 1:
        panel += [sprite('Dressup_Button%d.png' % (j + 1), 150 + 120 * j, 200, z=15, scale=0.9) for j in range(5)]
    else:
        panel += [sprite('Dressup_Button%d.png' % (j + 6), 170 + 135 * j, 200, z=15, scale=0.9) for j in range(4)]
    kids = [sprite('DressupBg.png', CX, CY, scale=(1, 1.35)),
            sprite('Dressupshadow.png', 387.62, 103.96),
            char,
            layer(y=-150, z=10, children=panel),
            settings_gear(100)]
    if open_strip:
        cells, x = open_strip
        kids.append(sprite('mackup_panel.png', 711.48, 630.87, z=6))
        kids.append(strip(cells, x, 565))
    return layer(sy=0.75, children=kids)


def screens():
    from . import catalog
    shower = layer(z=50, children=[sprite('Spa_MoveShower.png', 330, 640 + 90, z=50)])
    brush = layer(z=50, children=[sprite('Spa_MoveBrush1.png', 470, 470, z=20)])
    pluck = layer(y=-140, z=50, children=[sprite('Spa_Moveplucker_open.png', 300 + 65, 640 - 35 + 140, z=20)])
    needle = layer(y=-140, z=50, children=[sprite('Spa_MovePimpleRemover.png', 280.75 + 95, 424.69 + 140, z=20)])
    steam = layer(y=-140, z=50, children=[sprite('Spa_MoveSteeam.png', 600, 420 + 140, z=50)])
    lipcells = [('Mackup_grid_lipstick%d.png' % i, 30) for i in range(1, 8)] + [('Non_Button.png', 20)]
    shoecells = [('DressUp_Grid_Shous%d.png' % i, 20) for i in range(1, 18)]
    neckcells = [('Dressup_char_Necklass%d.png' % i, 25) for i in range(1, 13)] + [('Non_Button.png', 25)]
    return {
        'splash': splash(),
        'main': main_menu(),
        'selection': selection(),
        'spa': spa(),
        'spa-soap': spa(foam=True, dirt=(2, 3), tool=shower, pimples=True),
        'spa-mask': spa(page=2, masks=(1,), drops=True, tool=brush),
        'spa-page5': spa(page=5, dirt=(), tool=pluck, pads=False),
        'spa-needle': spa(page=5, dirt=(), hairs=False, tool=needle),
        'spa-page6': spa(page=6, dirt=(), eyes='Spa_Eyeclose.png', cukes=True, pads=False, drops=True,
                         pimples=False, hairs=False, dust=False, tool=steam),
        'spa-pads': spa(page=5, dirt=(), pads=True, pimples=False, hairs=False),
        'makeup': makeup(),
        'makeup-look': makeup(dict(Hair=3, EyeBall=4, EyeShadow=2, EyeLinar=4, EyeLashe=3, EyeBro=2,
                                   Lipstick=1, Blusher=9, Earing=2), page=3, open_strip=(lipcells, 665),
                              tools=[sprite('Move_lipstick.png', 470, 330, z=50)]),
        'makeup-look2': makeup(dict(Hair=6, EyeBall=1, EyeShadow=5, EyeLinar=3, EyeLashe=5, EyeBro=3,
                                    Lipstick=2, Blusher=1, Earing=8), page=2,
                               open_strip=([('Mackup_grid_hair%d.png' % i, 0) for i in range(1, 9)], 685),
                               tools=[sprite('Move_blusherbrush.png', 260, 420, z=50)]),
        'dressup': dressup(),
        'dressup-look': dressup(dict(Full_Dress=1, Dress_Top=0, Dress_Botum=0, EyeMask=1, Necklass=2, Earing=4,
                                     Stocking=3, Shous=6, Hair=2, EyeShadow=1, Lipstick=2, Blusher=1),
                                page=2, open_strip=(shoecells, 665)),
        'dressup-outfit': dressup(dict(Dress_Top=3, Dress_Botum=1, Stocking=7, Shous=4, Necklass=8, Hair=7,
                                       Earing=2, EyeLinar=3), open_strip=(neckcells, 665)),
    }


def _face_variants(key, items, base=None):
    out = []
    for i in items:
        look = dict(base or {})
        look[key] = i
        out.append(('%s %s' % (key, i), makeup(look)))
    return out


def _dress_variants(key, items, base=None):
    out = []
    for i in items:
        look = dict(base or {})
        look[key] = i
        if key == 'Full_Dress':
            look.update(Dress_Top=0, Dress_Botum=0)
        out.append(('%s %s' % (key, i), dressup(look)))
    return out


# short labels, for the small cells: t top, b bottom, d dress, st stockings, sh shoes, n necklace
GRID_LABELS = {'Dress_Top': 't', 'Dress_Botum': 'b', 'Full_Dress': 'd', 'Stocking': 'st', 'Shous': 'sh',
               'Necklass': 'n'}


def _dress_grid(rows, cols, base=None):
    """Every pairing of two look keys' items (0: none), labelled by both."""
    (rk, ritems), (ck, citems) = rows, cols
    out = []
    for r in ritems:
        for c in citems:
            look = dict(base or {}, **{rk: r, ck: c})
            if look.get('Full_Dress'):
                look.update(Dress_Top=0, Dress_Botum=0)
            out.append(('%s%s %s%s' % (GRID_LABELS[rk], r, GRID_LABELS[ck], c), dressup(look)))
    return out


def grid_sheets():
    """The combinations of clothes that meet on the body, each pairing once."""
    legs_box = (226, 440, 124, 280)
    return {
        'dressup-grid-outfits': ('dress-up tops 1..5 x bottoms 1..6', 6, (158, 60, 260, 760), 0.4,
                                 _dress_grid(('Dress_Top', range(1, 6)), ('Dress_Botum', range(1, 7)))),
        'dressup-grid-dress-legs': ('dress-up full dresses 1..7 x stockings 0..12', 13, (158, 60, 260, 760), 0.3,
                                    _dress_grid(('Full_Dress', range(1, 8)), ('Stocking', range(0, 13)))),
        'dressup-grid-legs': ('dress-up stockings 0..12 x shoes 1..17', 17, legs_box, 0.5,
                              _dress_grid(('Stocking', range(0, 13)), ('Shous', range(1, 18)), dict(Dress_Botum=4))),
        'dressup-grid-necks': ('dress-up tops 1..5 and dresses 1..7 x necklaces 0..12', 13, (245, 251, 80, 80), 0.9,
                               _dress_grid(('Dress_Top', range(1, 6)), ('Necklass', range(0, 13)))
                               + _dress_grid(('Full_Dress', range(1, 8)), ('Necklass', range(0, 13)))),
    }


def variant_sheets():
    face_box = (40, 150, 496, 560)       # output pixels round the big face
    body_box = (158, 60, 260, 760)
    head_box = (240, 176, 90, 90)
    mk = _face_variants
    return {
        'makeup-hair': ('makeup hair 1..8', 4, face_box, 0.45, mk('Hair', range(1, 9))),
        'makeup-eyes': ('makeup eye colour 0 (own), 1..10', 6, face_box, 0.4, mk('EyeBall', range(0, 11))),
        'makeup-shadow': ('makeup eye shadow 1..10', 5, face_box, 0.4, mk('EyeShadow', range(1, 11))),
        'makeup-liner': ('makeup eyeliner 1..8', 4, face_box, 0.45, mk('EyeLinar', range(1, 9))),
        'makeup-lashes': ('makeup eyelashes 1..8', 4, face_box, 0.45, mk('EyeLashe', range(1, 9))),
        'makeup-brows': ('makeup eyebrows 1..7', 4, face_box, 0.45, mk('EyeBro', range(1, 8))),
        'makeup-lips': ('makeup lips 1..8 (8 = bare)', 4, face_box, 0.45, mk('Lipstick', range(1, 9))),
        'makeup-blush': ('makeup blusher 1..10', 5, face_box, 0.4, mk('Blusher', range(1, 11))),
        'makeup-earrings': ('makeup earrings 1..10', 5, face_box, 0.4, mk('Earing', range(1, 11))),
        'dressup-tops': ('dress-up tops 1..5', 5, body_box, 0.6, _dress_variants('Dress_Top', range(1, 6))),
        'dressup-bottoms': ('dress-up bottoms 1..6', 6, body_box, 0.6, _dress_variants('Dress_Botum', range(1, 7))),
        'dressup-dresses': ('dress-up full dresses 1..7', 7, body_box, 0.6, _dress_variants('Full_Dress', range(1, 8))),
        'dressup-stockings': ('dress-up stockings 1..12', 6, body_box, 0.6, _dress_variants('Stocking', range(1, 13), dict(Dress_Botum=2))),
        'dressup-shoes': ('dress-up shoes 1..17', 9, (230, 640, 120, 100), 1.2, _dress_variants('Shous', range(1, 18))),
        'dressup-necklaces': ('dress-up necklaces 1..12', 6, (245, 251, 80, 80), 1.6, _dress_variants('Necklass', range(1, 13))),
        'dressup-masks': ('dress-up eye masks 1..10', 5, head_box, 1.6, _dress_variants('EyeMask', range(1, 11))),
        'dressup-hair': ('dress-up hair 1..8', 4, (225, 150, 130, 200), 1.2, _dress_variants('Hair', range(1, 9))),
        'dressup-face': ('dress-up face: eyes 1..10 with shadow, liner, lashes, brows, lips, blush', 5, head_box, 1.6,
                         [('look %d' % i, dressup(dict(EyeBall=i, EyeShadow=i, EyeLinar=min(i, 8), EyeLashe=min(i, 8),
                                                       EyeBro=min(i, 7), Lipstick=min(i, 8), Blusher=i, Earing=i)))
                          for i in range(1, 11)]),
        **grid_sheets(),
    }
