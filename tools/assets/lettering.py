#!/usr/bin/env python3
"""Writes every language's lettering: the selection screen's signs and the grown-ups' corner's
words, drawn from the PO files' translations with Pango and Noto.

    lettering.py --out DIR --version 1.0.0 --date 2026-12-25 [--jobs N] [--stamp FILE]

Each language's pictures go to DIR/lang/TAG/ and, at twice the pixels, DIR/2x/lang/TAG/
(English signs stay in the pack itself, drawn by the same code). The language names and the
version, the same in every language, go to DIR/lang/names/. DIR/lang/TAG/fits.txt lists
each picture's ink box and the room it had, for check.py.
"""
import argparse
import os
import sys
import time
from concurrent.futures import ProcessPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, '..', 'i18n'))

import languages  # noqa: E402
import words as W  # noqa: E402

NAVY, WHITE = (0.24, 0.18, 0.42), (1, 1, 1)
# The corner's words: (picture, English, width, height, size). A width over 400 is a
# paragraph, wrapped at that width; the others are one line, shrunk to fit.
CORNER = (
    ('Corner_Title.png', 'For grown-ups', 560, 90, 60),
    ('Corner_Music.png', 'Music', 220, 60, 40),
    ('Corner_Sound.png', 'Sound', 220, 60, 40),
    ('Corner_Language.png', 'Language', 600, 60, 40),
    ('Corner_Photos.png', 'Photos', 260, 60, 38),
    ('Corner_Space.png', 'Space', 260, 60, 38),
    ('Corner_DeleteAll.png', 'Delete all photos', 300, 80, 32),
    ('Corner_Confirm.png', 'Delete every photo? This cannot be undone.', 520, 150, 40),
    ('Corner_Delete.png', 'Delete', 200, 60, 36),
    ('Corner_Keep.png', 'Keep', 200, 60, 36),
    ('Corner_Privacy.png', 'Privacy', 260, 64, 40),
    ('Corner_Name.png', 'Beauty Salon', 560, 80, 50),
    ('Corner_Licences.png', 'Licences', 560, 60, 36),
    ('Corner_About.png', 'About', 260, 64, 40),
    ('Corner_PrivacyText.png',
     "The game keeps its settings and the album's photos on this device only. Deleting the "
     "game or its data removes them.\n\nNothing leaves the device: no ads, no analytics, no "
     "accounts. The game asks only for its own files from its own site.\n\nShare hands a photo "
     "to the device's share sheet; where it goes from there is your choice.", 620, 560, 30),
)
PARAGRAPH = 400


def _translate(words, english):
    # A paragraph picture is several messages, each translated on its own.
    return '\n\n'.join(words(p) for p in english.split('\n\n'))


def _lettering_art(text, lang, w, h, size, fits):
    from art import lettering as L
    from art.draw import Image

    def draw(scale):
        im = Image(w, h, scale=scale)
        width = w - 16 if w > PARAGRAPH else None
        s = L.fit_size(text, lang.font, lang.tag, size, w - 16, h - 12, width)
        ink = L.words(im.ctx, text, lang.font, lang.tag, 0, 0, s, NAVY, line=WHITE, lw=5,
                      width=width)
        fits.append((ink, (-(w - 12) / 2, -(h - 8) / 2, w - 12, h - 8), s))
        return im
    return draw


def _write(folder, out, name, draw):
    for scale, sub in ((1, ''), (2, '2x')):
        path = os.path.join(out, sub, 'lang', folder, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        draw(scale).save(path)


def _fits_line(name, fit):
    ink, room, size = fit
    return '%s ink %.1f %.1f %.1f %.1f room %.1f %.1f %.1f %.1f size %.1f\n' % (
        (name,) + tuple(ink) + tuple(room) + (size,))


def write_language(tag, out):
    from art import catalog
    from art.draw import Image
    lang = languages.BY_TAG[tag]
    words = W.Words(tag)
    lines = []
    if tag != 'en':
        for name, word, w, h, ax, ay, col, plank_w in catalog.SIGNS:
            fits = []

            def draw(scale, word=words(word), w=w, h=h, ax=ax, ay=ay, col=col,
                     plank_w=plank_w, fits=fits):
                im = Image(w, h, scale=scale)
                catalog.board(word, w, h, ax, ay, col, plank_w, lang,
                              lambda ink, room: fits.append((ink, room, 0)))(im.ctx, im)
                return im
            _write(tag, out, name, draw)
            lines.append(_fits_line(name, fits[0]))
    for name, english, w, h, size in CORNER:
        fits = []
        _write(tag, out, name, _lettering_art(_translate(words, english), lang, w, h, size, fits))
        lines.append(_fits_line(name, fits[0]))
    with open(os.path.join(out, 'lang', tag, 'fits.txt'), 'w') as f:
        f.writelines(lines)
    return tag


def licence_pages(text, page_h=640, width=640, size=18):
    """The licences' text cut into pages that each fit `page_h`, at whole lines."""
    from art import lettering as L
    en = languages.BY_TAG['en']
    pages, lines = [], []
    for line in text.split('\n'):
        trial = '\n'.join(lines + [line])
        _, h, _ = L.measure(trial, en.font, en.tag, size, width, bold=False)
        if lines and h > page_h:
            pages.append('\n'.join(lines))
            lines = [line] if line.strip() else []
        else:
            lines.append(line)
    if lines:
        pages.append('\n'.join(lines))
    return pages


def _licence_art(text, w, h, size, fits):
    from art import lettering as L
    from art.draw import Image
    en = languages.BY_TAG['en']

    def draw(scale):
        im = Image(w, h, scale=scale)
        ink = L.words(im.ctx, text, en.font, en.tag, 0, 0, size, NAVY, width=w - 20,
                      bold=False, align_left=True)
        fits.append((ink, (-(w - 12) / 2, -(h - 8) / 2, w - 12, h - 8), size))
        return im
    return draw


def write_licences(out):
    import glob
    import licences
    # The game counts the pages it finds: none may stay from a longer text.
    for old in glob.glob(os.path.join(out, 'lang', 'names', 'Corner_Licence_*.png')) + \
            glob.glob(os.path.join(out, '2x', 'lang', 'names', 'Corner_Licence_*.png')):
        os.remove(old)
    lines = []
    for n, page in enumerate(licence_pages(licences.text()), 1):
        fits = []
        name = 'Corner_Licence_%d.png' % n
        _write('names', out, name, _licence_art(page, 660, 660, 18, fits))
        lines.append(_fits_line(name, fits[0]))
    return lines


def write_names(out, version, date):
    """The language choice's names and the version line: the same in every language."""
    lines = []
    for lang in languages.LANGUAGES:
        fits = []
        _write('names', out, 'Corner_Lang_%s.png' % lang.tag,
               _lettering_art(lang.name, lang, 250, 64, 34, fits))
        lines.append(_fits_line('Corner_Lang_%s.png' % lang.tag, fits[0]))
    fits = []
    _write('names', out, 'Corner_Version.png',
           _lettering_art('%s  ·  %s' % (version, date), languages.BY_TAG['en'], 360, 56, 34,
                          fits))
    lines.append(_fits_line('Corner_Version.png', fits[0]))
    fits = []
    _write('names', out, 'Corner_KB.png',
           _lettering_art('KB', languages.BY_TAG['en'], 80, 56, 34, fits))
    lines.append(_fits_line('Corner_KB.png', fits[0]))
    lines += write_licences(out)
    with open(os.path.join(out, 'lang', 'names', 'fits.txt'), 'w') as f:
        f.writelines(lines)


def list_in_larger_set(out):
    """The set at twice the pixels lists its pictures in 2x/sizes.txt (the atlas step writes
    it): the lettering joins them there, so the game draws its finer pixels too."""
    sizes = os.path.join(out, '2x', 'sizes.txt')
    if not os.path.isfile(sizes):
        return
    with open(sizes) as f:
        kept = [line for line in f if not line.startswith('lang/')]
    from sets import png_size
    fine = os.path.join(out, '2x')
    added = []
    for folder, _, files in os.walk(os.path.join(fine, 'lang')):
        for name in files:
            if name.endswith('.png'):
                path = os.path.join(folder, name)
                w, h = png_size(path)
                added.append('%s\t%d\t%d\n' % (os.path.relpath(path, fine), w, h))
    with open(sizes + '.part', 'w') as f:
        f.writelines(kept + sorted(added))
    os.replace(sizes + '.part', sizes)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('--out', required=True)
    ap.add_argument('--version', required=True)
    ap.add_argument('--date', required=True)
    ap.add_argument('--jobs', type=int, default=4)
    ap.add_argument('--stamp')
    args = ap.parse_args()
    t0 = time.time()
    tags = [lang.tag for lang in languages.LANGUAGES] + [languages.PSEUDO.tag]
    with ProcessPoolExecutor(args.jobs) as ex:
        done = list(ex.map(write_language, tags, [args.out] * len(tags)))
    write_names(args.out, args.version, args.date)
    list_in_larger_set(args.out)
    print('assets: lettering in %d languages in %.1f s' % (len(done), time.time() - t0),
          flush=True)
    if args.stamp:
        with open(args.stamp, 'w') as f:
            f.write('\n'.join(done) + '\n')


if __name__ == '__main__':
    main()
