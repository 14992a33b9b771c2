#!/usr/bin/env python3
"""Checks a generated asset folder against what the game reads.

    check.py --assets DIR --manifest FILE [--manifest FILE ...]

Every name is there; images decode and are not blank; the images one sprite
swaps between share a size; the girl's layers line up where the screens put
them; the dress-up clothes sit on her body in every combination; sounds decode with sensible lengths and loops do not click; particle
files parse and carry what an emitter needs; the 2x set holds every picture at twice
the size, with its own atlas pages, outlines and sizes (`check_sets.py`). Prints one
line per failure and a closing 'N passed, N failed' line.
"""
import argparse
import base64
import gzip
import io
import math
import os
import plistlib
import struct
import subprocess
import sys
import wave

import cairo

import check_lettering
import check_sets
import sets

RESULTS = []


def check(name, ok, detail=''):
    RESULTS.append((name, bool(ok), detail))
    if not ok:
        print('FAIL %s%s' % (name, (': ' + detail) if detail else ''))
    return ok


# ------------------------------------------------------------ images

class Png:
    """A decoded PNG placed on the design canvas with its centre at `pos`."""

    def __init__(self, path):
        self.surface = cairo.ImageSurface.create_from_png(path)
        self.w, self.h = self.surface.get_width(), self.surface.get_height()
        self.stride = self.surface.get_stride()
        self.data = bytes(self.surface.get_data())

    def alpha(self, x, y):
        if not (0 <= x < self.w and 0 <= y < self.h):
            return 0
        return self.data[int(y) * self.stride + int(x) * 4 + 3]

    def alpha_at(self, pos, canvas_x, canvas_y):
        """Alpha of the pixel at a canvas point when the sprite's centre is at pos."""
        x = canvas_x - (pos[0] - self.w / 2.0)
        y = (pos[1] + self.h / 2.0) - canvas_y
        return self.alpha(math.floor(x), math.floor(y))

    def ink(self):
        return any(self.data[i] for i in range(3, len(self.data), 4))


def png_chunks(path):
    with open(path, 'rb') as f:
        data = f.read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        return None
    out, i = [], 8
    while i < len(data):
        n, = struct.unpack('>I', data[i:i + 4])
        out.append(data[i + 4:i + 8])
        i += 12 + n
    return out


def seq(fmt, a, b):
    return [fmt % i for i in range(a, b + 1)]


# Sprites that swap textures keep their content size, so each of these sets
# must share one pixel size (look layers of the makeup and dress-up screens,
# and the other images one sprite changes between).
SAME_SIZE = {
    'makeup hair': seq('Mackup_char_hair%d.png', 1, 8),
    'makeup eye colour': seq('Mackup_char_eyeBall%d.png', 1, 10) + ['Mackup_char_eyeBall_defolt.png'],
    'makeup eyeliner': seq('Mackup_char_eyeliner%d.png', 1, 8),
    'makeup eye shadow': seq('Mackup_char_eyeshadow%d.png', 1, 10),
    'makeup eyelashes': seq('Mackup_char_eyelash%d.png', 1, 8),
    'makeup eyebrows': seq('Mackup_char_eyebrow%d.png', 1, 7),
    'makeup lips': seq('Mackup_char_lips%d.png', 1, 8),
    'makeup blusher': seq('Mackup_char_blusher%d.png', 1, 10),
    'makeup earrings': seq('Mackup_char_earing%d.png', 1, 10),
    'dress-up eye colour': seq('Dressup_EyeBall%d.png', 1, 10) + ['Dressup_eyeBall.png'],
    'dress-up eye shadow': seq('Dressup_EyeShadow%d.png', 1, 10),
    'dress-up eyeliner': seq('Dressup_EyeLinar%d.png', 1, 8),
    'dress-up eyelashes': seq('Dressup_EyeLash%d.png', 1, 8),
    'dress-up eyebrows': seq('Dressup_EyeBrow%d.png', 1, 7),
    'dress-up blusher': seq('blush%d.png', 1, 10),
    'dress-up lips': seq('Dressup_Lips%d.png', 1, 8),
    'dress-up earrings': seq('Dressup_Char_Earing%d.png', 1, 10),
    'dress-up hair': seq('DressUp_Char_hair%d.png', 1, 8),
    'dress-up tops': seq('Dressup_Char_Top%d.png', 1, 5),
    'dress-up bottoms': seq('Dressup_Char_Down%d.png', 1, 6),
    'dress-up dresses': seq('Dressup_Char_FullDress%d.png', 1, 7),
    'dress-up stockings': seq('DressUp_Char_Stoking%d.png', 1, 12),
    'dress-up shoes': seq('DressUp_Char_Shous%d.png', 1, 17),
    'dress-up necklaces': seq('Dressup_char_Necklass%d.png', 1, 12),
    'dress-up eye masks': seq('Dressup_Char_Eye_mask%d.png', 1, 10),
    'spa eyes': ['Spa_Eyeopen.png', 'Spa_Eyeclose.png'],
    'spa faces': ['Spa_Eye%s.png' % k for k in ('smile', 'giggle', 'squeeze', 'wince')],
    'makeup shut and smiling eyes': seq('Mackup_char_lids%d.png', 0, 10) + seq('Mackup_char_smile%d.png', 0, 10),
    'dress-up shut and smiling eyes': seq('Dressup_lids%d.png', 0, 10) + seq('Dressup_smile%d.png', 0, 10),
    'menu girl 1 faces': ['Main_Char1.png', 'Main_Char1_lids.png', 'Main_Char1_giggle.png'],
    'menu girl 2 faces': ['Main_Char2.png', 'Main_Char2_lids.png', 'Main_Char2_giggle.png'],
    'menu girl 3 faces': ['Main_Char3.png', 'Main_Char3_lids.png', 'Main_Char3_giggle.png'],
    'spa mask brush': seq('Spa_MoveBrush%d.png', 1, 3),
    'spa plucker': ['Spa_Moveplucker_open.png', 'Spa_Moveplucker_close.png'],
    'main menu animation': seq('Main_Animation%d.png', 1, 24),
    'sound button': ['Sound.png', 'Mute.png'],
    'music button': ['Music_on.png', 'Music_off.png'],
}

SPA_BODY = (385.03, 429.66)
SPA_TOWEL = (388.05, 727.69)
PIMPLES = [(235.79, 495.57), (280.75, 424.69), (492.33, 434.2), (378, 338.88), (383.08, 483.47),
           (508.87, 483.04), (307.65, 671.28), (455.38, 363.74), (391.08, 604.29), (462.94, 677.77)]
BROW_HAIRS = [(224.88, 634.33), (306.25, 617.25), (263.78, 648.81), (251.79, 628.71), (300.74, 641.67),
              (443.92, 633.25), (476.88, 620.28), (488.33, 643.84), (517.3, 626.76), (521.83, 647.29)]
DROPS = [(232.33, 475.04), (318.14, 364.17), (442.41, 374.33), (483.9, 455.16), (531.78, 494.06),
         (387.08, 537.93), (413.99, 681.66), (291.77, 669.77), (311.65, 488.44), (486.82, 399.18)]
SPA_EYES = [(290.0, 585.0), (505.0, 580.0)]


def check_images(assets, names):
    pngs = {}
    for n in names:
        path = os.path.join(assets, n)
        try:
            p = Png(path)
        except Exception as e:           # a broken file must not stop the other checks
            check('decodes %s' % n, False, str(e))
            continue
        pngs[n] = p
        chunks = png_chunks(path)
        check('decodes %s' % n, p.w > 0 and p.h > 0 and chunks and chunks[0] == b'IHDR')
        check('no time stamp in %s' % n, b'tIME' not in chunks)
        check('not blank %s' % n, p.ink())

    for label, group in SAME_SIZE.items():
        sizes = {(pngs[n].w, pngs[n].h) for n in group if n in pngs}
        check('one size for %s' % label, len(sizes) == 1, ', '.join('%dx%d' % s for s in sorted(sizes)))

    # The spa face: everything the treatments act on lies on skin, not under the towel.
    body, towel = pngs.get('Spa_Body.png'), pngs.get('spa_head_towel.png')
    if body and towel:
        for what, pts in (('pimple', PIMPLES), ('brow hair', BROW_HAIRS), ('water drop', DROPS)):
            for i, (x, y) in enumerate(pts, 1):
                check('spa %s %d on the face' % (what, i),
                      body.alpha_at(SPA_BODY, x, y) == 255 and towel.alpha_at(SPA_TOWEL, x, y) < 128,
                      'at (%g, %g)' % (x, y))
    eyes = pngs.get('Spa_Eyeopen.png')
    if eyes:
        for x, y in SPA_EYES:
            check('spa open eyes cover (%g, %g)' % (x, y), eyes.alpha_at((384.59, 572.3), x, y) > 200)

    # Eye holes: where a character is see-through inside its face, the eye back fills in.
    for char, cpos, back, bpos in (('Mackup_character.png', (385.03, 429.66), 'Mackup_eyeback.png', (383.51, 577.92)),
                                    ('Dressup_charactre.png', (364.6, 579.43), 'Dressup_eyeback.png', (382.11, 902.32))):
        c, b = pngs.get(char), pngs.get(back)
        if not (c and b):
            continue
        holes = uncovered = 0
        x0, y0 = bpos[0] - b.w / 2.0, bpos[1] - b.h / 2.0
        for j in range(b.h):
            for i in range(b.w):
                X, Y = x0 + i + 0.5, y0 + j + 0.5
                if c.alpha_at(cpos, X, Y) > 10:
                    continue
                # see-through with face on both sides along the row: an eye hole
                left = any(c.alpha_at(cpos, X - d, Y) == 255 for d in range(1, 30))
                right = any(c.alpha_at(cpos, X + d, Y) == 255 for d in range(1, 30))
                if left and right:
                    holes += 1
                    if b.alpha_at(bpos, X, Y) < 250:
                        uncovered += 1
        check('%s has eye holes' % char, holes > 20, '%d hole pixels' % holes)
        check('%s eye holes filled by %s' % (char, back), uncovered == 0, '%d of %d uncovered' % (uncovered, holes))
    check_brows_under_hair(pngs)
    return pngs


# Where the two look screens put the brows and the hair over them (canvas units).
BROWS_UNDER_HAIR = (
    ('makeup', 'Mackup_char_eyebrow%d.png', (387.08, 617.9), 'Mackup_char_hair%d.png', (374.54, 529.51)),
    ('dress-up', 'Dressup_EyeBrow%d.png', (379.08, 911.4), 'DressUp_Char_hair%d.png', (378.11, 856.94)),
)
BROW_SHOWN = 0.9                # a choice of brow must show: at most a tenth under a fringe


def check_brows_under_hair(pngs):
    """Every brow shows under every hairstyle: a fringe ends above the brows' line."""
    for screen, brow_fmt, brow_pos, hair_fmt, hair_pos in BROWS_UNDER_HAIR:
        for b in range(1, 8):
            brow = pngs.get(brow_fmt % b)
            if not brow:
                continue
            x0, y0 = brow_pos[0] - brow.w / 2.0, brow_pos[1] + brow.h / 2.0
            ink = [(x0 + i + 0.5, y0 - j - 0.5) for j in range(brow.h) for i in range(brow.w)
                   if brow.alpha(i, j) > 128]
            for h in range(1, 9):
                hair = pngs.get(hair_fmt % h)
                if not hair or not ink:
                    continue
                covered = sum(1 for x, y in ink if hair.alpha_at(hair_pos, x, y) > 128)
                shown = 1 - covered / len(ink)
                check('%s brow %d shows under hair %d' % (screen, b, h), shown >= BROW_SHOWN,
                      '%.0f%% shows' % (100 * shown))


# ------------------------------------------------------------ the dress-up girl's clothes on her body

# Where the dress-up screen puts the body and each look layer (canvas units = image pixels).
DRESS_CHAR = ('Dressup_charactre.png', (364.6, 579.43))
DRESS_LAYERS = {
    'top': ('Dressup_Char_Top%d.png', 5, (380.06, 766.16)),
    'bottom': ('Dressup_Char_Down%d.png', 6, (382.54, 547.01)),
    'dress': ('Dressup_Char_FullDress%d.png', 7, (383.51, 722.72)),
    'stockings': ('DressUp_Char_Stoking%d.png', 12, (373.03, 424.25)),
    'shoes': ('DressUp_Char_Shous%d.png', 17, (380.06, 272.32)),
    'necklace': ('Dressup_char_Necklass%d.png', 12, (380.06, 807.44)),
}
SOLID, TOUCH = 230, 40          # covered: at most a tenth of the skin shows through
# how far past the body's edge a layer may reach: puffed sleeves, boot rims, welts
FIT_REACH = {'top': 12, 'stockings': 4, 'shoes': 8, 'necklace': 4}
BODY_X = 380.0


def body_regions(char, pos, step=2.0):
    """Sample points of the body's parts, read off the body image: where it is opaque."""
    regions = {k: [] for k in ('torso', 'legs', 'feet', 'hands', 'face', 'all')}
    x0, y0 = pos[0] - char.w / 2.0, pos[1] - char.h / 2.0
    y = y0 + step / 2
    while y < y0 + char.h:
        x = x0 + step / 2
        while x < x0 + char.w:
            a = char.alpha_at(pos, x, y)
            if a > 0:
                regions['all'].append((x, y))
            if a == 255:
                d = abs(x - BODY_X)
                if 604 <= y <= 790 and d <= 22:
                    regions['torso'].append((x, y))
                elif 290 <= y <= 570:
                    regions['legs'].append((x, y))
                elif y < 270:
                    regions['feet'].append((x, y))
                elif 608 <= y <= 632 and d >= 52:
                    regions['hands'].append((x, y))
                elif y >= 860:
                    regions['face'].append((x, y))
            x += step
        y += step
    return regions


def bits(png, pos, pts, level):
    """The points where the layer's alpha reaches `level`, as a bit set."""
    out = 0
    for i, (x, y) in enumerate(pts):
        if png.alpha_at(pos, x, y) >= level:
            out |= 1 << i
    return out


def off_body(png, pos, body, body_pos, reach=3):
    """Pixels of a layer (alpha over half) with no body pixel within `reach`."""
    x0 = pos[0] - png.w / 2.0
    n = 0
    for j in range(0, png.h, 2):
        for i in range(0, png.w, 2):
            if png.alpha(i, j) < 128:
                continue
            X, Y = x0 + i + 0.5, pos[1] + png.h / 2.0 - j - 0.5
            if not any(body.alpha_at(body_pos, X + dx, Y + dy) > 0
                       for dx in (-reach, 0, reach) for dy in (-reach, 0, reach)):
                n += 1
    return n


def check_dress_fit(pngs):
    """Each look layer sits on the body, and every combination of them dresses her."""
    name, cpos = DRESS_CHAR
    char = pngs.get(name)
    layers = {k: [pngs.get(fmt % i) for i in range(1, n + 1)] for k, (fmt, n, _) in DRESS_LAYERS.items()}
    if char is None or any(p is None for ps in layers.values() for p in ps):
        check('dress-up layers for the fit checks', False, 'body or a look layer is missing')
        return
    reg = body_regions(char, cpos)
    for k in ('torso', 'legs', 'feet', 'hands', 'face'):
        check('dress-up body has %s' % k, len(reg[k]) > 20, '%d points' % len(reg[k]))
    pts = reg['torso'] + reg['legs'] + reg['feet'] + reg['hands'] + reg['face']
    idx, mask = 0, {}
    for k in ('torso', 'legs', 'feet', 'hands', 'face'):
        mask[k] = ((1 << len(reg[k])) - 1) << idx
        idx += len(reg[k])
    solid, touch = {}, {}
    for k, (fmt, n, pos) in DRESS_LAYERS.items():
        for i, png in enumerate(layers[k], 1):
            solid[k, i] = bits(png, pos, pts, SOLID)
            touch[k, i] = bits(png, pos, pts, TOUCH)
            label = fmt % i
            # nothing hangs off her: every layer's ink lies on the body or just over its edge
            # (skirts stand away from the legs, so only their waist is held to it)
            if k in FIT_REACH:
                stray = off_body(png, pos, char, cpos, FIT_REACH[k])
                check('%s sits on the body' % label, stray == 0, '%d pixels off the body' % stray)
            if k in ('top', 'bottom', 'dress'):
                check('%s leaves the face free' % label, not touch[k, i] & mask['face'])
            if k in ('top', 'dress'):
                check('%s leaves the hands free' % label, not touch[k, i] & mask['hands'])
            if k == 'shoes':
                missed = bin(mask['feet'] & ~solid[k, i]).count('1')
                check('%s covers the feet' % label, missed == 0, '%d foot points bare' % missed)
            if k == 'stockings':
                legs = [p for p in reg['legs'] if p[1] <= 420]
                bare = sum(1 for x, y in legs if png.alpha_at(pos, x, y) < SOLID)
                check('%s covers the legs' % label, bare == 0, '%d leg points bare' % bare)
    # The whole grid: every outfit (top and bottom, or a full dress, or parts of one) with every
    # pair of shoes, every stocking and every necklace, none included where the game allows it.
    outfits = [(('top', t), ('bottom', b)) for t in range(0, 6) for b in range(0, 7)]
    outfits += [(('dress', d),) for d in range(1, 8)]
    failures, combos = [], 0
    for outfit in outfits:
        worn = [(k, i) for k, i in outfit if i]
        dressed = len(worn) == 2 or (worn and worn[0][0] == 'dress')
        for shoes in range(1, 18):
            for st in range(0, 13):
                for neck in range(0, 13):
                    combos += 1
                    items = worn + [('shoes', shoes)] + ([('stockings', st)] if st else []) \
                        + ([('necklace', neck)] if neck else [])
                    cover = 0
                    for it in items:
                        cover |= solid[it]
                    need = mask['feet'] | (mask['torso'] if dressed else 0)
                    if need & ~cover:
                        failures.append(items)
                        continue
                    clothes = 0
                    for it in items:
                        if it[0] in ('top', 'dress'):
                            clothes |= touch[it]
                    if clothes & (mask['face'] | mask['hands']):
                        failures.append(items)
    check('every combination of clothes dresses the body (%d combinations)' % combos, not failures,
          '%d fail, first %s' % (len(failures), failures[0] if failures else ''))


# ------------------------------------------------------------ sounds

LOOPS = ['soap_mask.mp3', 'p1_bubble on face.mp3', 'p1_p2_p4_shower.mp3', 'p3_steam face.mp3',
         'applying_mask.mp3', 'bg.mp3']
VOICES = ['amazing.mp3', 'bravo.mp3', 'excellent.mp3', 'fantastic.mp3', 'perfect.mp3', 'verygood.mp3',
          'thankyou.mp3', 'cool.mp3', '23_the pimples are gone.mp3', '25_a facial mask is my favourite.mp3',
          '26_time to get my eyebrows trimmed now.mp3', 'spa.mp3', 'makeup.mp3', 'dressup_s.mp3',
          'giggle.mp3', 'ooh.mp3', 'aah.mp3', 'hum.mp3']


def decode(path):
    """Mono float samples and the rate, decoded by sox."""
    out = subprocess.run(['sox', '-V1', path, '-t', 'wav', '-b', '16', '-c', '1', '-'], check=True,
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE).stdout
    w = wave.open(io.BytesIO(out))
    n = w.getnframes()
    raw = w.readframes(n)
    return [v / 32768.0 for v in struct.unpack('<%dh' % (len(raw) // 2), raw)], w.getframerate()


def rms(xs):
    return math.sqrt(sum(x * x for x in xs) / len(xs)) if xs else 0.0


def db(v):
    return 20 * math.log10(max(v, 1e-9))


def check_sounds(assets, names):
    for n in names:
        try:
            xs, rate = decode(os.path.join(assets, n))
        except Exception as e:
            check('decodes %s' % n, False, str(e))
            continue
        check('decodes %s' % n, len(xs) > 0)
        secs = len(xs) / float(rate)
        if n == 'bg.mp3':
            lo, hi = 30.0, 120.0
        elif n in LOOPS:
            lo, hi = 1.0, 6.0
        elif n in VOICES:
            lo, hi = 0.4, 4.0
        else:
            lo, hi = 0.05, 3.0
        check('length of %s' % n, lo <= secs <= hi, '%.2f s, expected %g..%g' % (secs, lo, hi))
        peak = max(abs(x) for x in xs)
        check('%s is audible and not clipped' % n, 0.05 < peak < 0.999, 'peak %.3f' % peak)
        if n in LOOPS:
            # the content between the encoder's silent padding must start and end
            # quietly, or its ends must meet, or the loop point clicks
            quiet = 1e-3
            a = next((i for i, x in enumerate(xs) if abs(x) > quiet), 0)
            b = len(xs) - next((i for i, x in enumerate(reversed(xs)) if abs(x) > quiet), 0)
            k = int(rate * 0.005)
            head, tail = rms(xs[a:a + k]), rms(xs[b - k:b])
            body = rms(xs[a:b])
            soft_ends = db(head) < db(body) - 15 and db(tail) < db(body) - 15
            meeting = abs(db(head) - db(tail)) < 3 and abs(xs[a] - xs[b - 1]) < 0.05
            check('loop %s starts and ends softly or meets itself' % n, soft_ends or meeting,
                  'head %.1f dB, tail %.1f dB, body %.1f dB' % (db(head), db(tail), db(body)))


# ------------------------------------------------------------ particles

EMITTER_KEYS = ['maxParticles', 'duration', 'emitterType', 'blendFuncSource', 'blendFuncDestination',
                'particleLifespan', 'particleLifespanVariance', 'angle', 'angleVariance',
                'startParticleSize', 'startParticleSizeVariance', 'finishParticleSize',
                'startColorRed', 'startColorGreen', 'startColorBlue', 'startColorAlpha',
                'finishColorRed', 'finishColorGreen', 'finishColorBlue', 'finishColorAlpha',
                'sourcePositionVariancex', 'sourcePositionVariancey', 'rotationStart', 'rotationEnd',
                'positionType', 'textureFileName']
GRAVITY_KEYS = ['gravityx', 'gravityy', 'speed', 'speedVariance', 'radialAcceleration', 'tangentialAcceleration']
RADIUS_KEYS = ['maxRadius', 'minRadius', 'rotatePerSecond']
GL_FACTORS = {0, 1, 0x300, 0x301, 0x302, 0x303, 0x304, 0x305, 0x306, 0x307, 0x308}
CONTINUOUS = {'steam.plist', 'shower2.plist'}


def texture_png(assets, d):
    """The particle texture as PNG bytes: embedded data first, else the named file."""
    if d.get('textureImageData'):
        return gzip.decompress(base64.b64decode(d['textureImageData']))
    path = os.path.join(assets, d.get('textureFileName', ''))
    return open(path, 'rb').read() if os.path.isfile(path) else None


def check_particles(assets, names):
    embedded = 0
    for n in names:
        try:
            with open(os.path.join(assets, n), 'rb') as f:
                d = plistlib.load(f)
        except Exception as e:
            check('parses %s' % n, False, str(e))
            continue
        check('parses %s' % n, isinstance(d, dict))
        mode_keys = GRAVITY_KEYS if d.get('emitterType', 0) == 0 else RADIUS_KEYS
        missing = [k for k in EMITTER_KEYS + mode_keys if k not in d]
        check('%s has the emitter keys' % n, not missing, 'missing ' + ', '.join(missing))
        check('%s blend factors are GL enums' % n,
              d.get('blendFuncSource') in GL_FACTORS and d.get('blendFuncDestination') in GL_FACTORS)
        dur = d.get('duration', 0)
        if n in CONTINUOUS:
            check('%s runs endlessly' % n, dur == -1, 'duration %s' % dur)
        else:
            check('%s ends by itself' % n, 0 < dur <= 3, 'duration %s' % dur)
        # particles alive at once: the rate times the shorter of a life and the emission time
        life = d.get('particleLifespan', 0) + d.get('particleLifespanVariance', 0)
        rate = d.get('emissionRate') or d.get('maxParticles', 0) / max(d.get('particleLifespan', 1), 1e-3)
        alive = rate * (life if dur < 0 else min(life, dur))
        check('%s pool holds what it emits' % n, alive <= d.get('maxParticles', 0) * 1.25 + 1,
              'rate %.0f for %.2f s vs %s' % (rate, alive / max(rate, 1e-6), d.get('maxParticles')))
        try:
            png = texture_png(assets, d)
            ok = png is not None and cairo.ImageSurface.create_from_png(io.BytesIO(png)).get_width() > 0
        except Exception:
            ok = False
        check('%s texture decodes' % n, ok)
        embedded += 1 if d.get('textureImageData') else 0
    check('some particle file embeds its texture', embedded > 0)


# ------------------------------------------------------------ each girl's pictures

# Drawn as the menu girl she is, hair and dress too; every other girl's picture is her skin
# on the very same shapes.
OWN_SHAPES = ('Level_girl.png',)


def check_girls(assets):
    """Every picture the variants list names has each girl's file in both sets, of its size,
    with other pixels than the default girl's; and, but for OWN_SHAPES, the same shapes."""
    path = os.path.join(assets, sets.VARIANTS)
    if not check('exists %s' % sets.VARIANTS, os.path.isfile(path)):
        return
    with open(path) as f:
        rows = [l.rstrip('\n').split('\t') for l in f if l.strip() and not l.startswith('#')]
    check('%s names the skin pictures' % sets.VARIANTS, len(rows) > 0)
    for row in rows:
        name, tags = row[0], row[1:]
        for folder in (assets, sets.folder(assets, sets.FINE_SCALE)):
            base = Png(os.path.join(folder, name))
            for tag in tags:
                other = os.path.join(folder, name[:-4] + '~' + tag + '.png')
                if not check('exists %s' % other, os.path.isfile(other)):
                    continue
                o = Png(other)
                same_size = (o.w, o.h) == (base.w, base.h)
                check('%s is the size of %s' % (other, name), same_size)
                check('%s is another girl than %s' % (other, name), o.data != base.data)
                if same_size and name not in OWN_SHAPES:
                    check('%s has the shapes of %s' % (other, name),
                          o.data[3::4] == base.data[3::4])


# ------------------------------------------------------------ main

def main(argv=None):
    ap = argparse.ArgumentParser()
    ap.add_argument('--assets', required=True)
    ap.add_argument('--manifest', action='append', required=True)
    a = ap.parse_args(argv)

    lists = []
    for m in a.manifest:
        with open(m) as f:
            lists.append([l.rstrip('\n') for l in f if l.strip()])
    names = lists[0]
    # The shared list names what the game was first made of; the game's own list may name
    # more (what it has grown since), never less.
    for other, path in zip(lists[1:], a.manifest[1:]):
        check('every name of %s is in the game\'s list' % path, set(other) <= set(names),
              ', '.join(sorted(set(other) - set(names))))
    check('manifest names are unique', len(set(names)) == len(names))
    for n in names + ['icon.png']:
        check('exists %s' % n, os.path.isfile(os.path.join(a.assets, n)))
    present = [n for n in names if os.path.isfile(os.path.join(a.assets, n))]

    pngs = check_images(a.assets, [n for n in present if n.endswith('.png')] + ['icon.png'])
    check_dress_fit(pngs)
    check_sets.check_fine_set(check, a.assets, pngs)
    icon = pngs.get('icon.png')
    check('icon is 256x256', icon is not None and (icon.w, icon.h) == (256, 256))
    check_sounds(a.assets, [n for n in present if n.endswith('.mp3')])
    check_particles(a.assets, [n for n in present if n.endswith('.plist')])
    check_lettering.check_lettering(check, a.assets)
    check_girls(a.assets)

    failed = sum(1 for _, ok, _ in RESULTS if not ok)
    print('%d passed, %d failed' % (len(RESULTS) - failed, failed))
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
