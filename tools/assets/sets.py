"""The pack's picture sets: the one drawn at the design size and a finer one at twice its pixels.

The finer set lives in a folder of the pack under the same names, each picture exactly twice
the size of its design-size one; whatever that folder does not hold (sounds, particle files
and their textures, the window icon) the game takes from the pack itself.
"""
import fnmatch
import os
import struct

FINE_SCALE = 2
FINE_DIR = '2x'
# Every picture of the finer set with its pixel size, as the web site lists its pictures.
SIZES = 'sizes.txt'
# Drawn at the design size only: the window icon (drawn afresh at each size the desktop asks
# for). Particle textures are in both sets (an emitter sizes its particles itself, so they only
# come out sharper); the one inside bl.plist is packed at 2x as "bl.plist#bl_heart.png".
DESIGN_ONLY = ('icon.png',)


def folder(out, scale):
    """The folder of the pack `out` that holds its pictures drawn at `scale`."""
    return out if scale == 1 else os.path.join(out, FINE_DIR)


def design_only(name):
    return any(fnmatch.fnmatchcase(name, p) for p in DESIGN_ONLY)


def png_size(path):
    """(width, height) from a PNG's header, or None when it is no PNG."""
    with open(path, 'rb') as f:
        head = f.read(24)
    if head[:8] != b'\x89PNG\r\n\x1a\n' or head[12:16] != b'IHDR':
        return None
    return struct.unpack('>II', head[16:24])


def pictures(folder_path):
    """The picture files of a set's folder, without its atlas pages."""
    return sorted(n for n in os.listdir(folder_path)
                  if n.endswith('.png') and not n.startswith('atlas-'))


def write_sizes(folder_path, more=None):
    """Lists every picture of the set in `folder_path` with its size, and `more` ({name: (w, h)},
    pictures that are no file of their own); returns the file name."""
    sizes = {n: png_size(os.path.join(folder_path, n)) for n in pictures(folder_path)}
    sizes.update(more or {})
    with open(os.path.join(folder_path, SIZES), 'w') as f:
        f.write('# picture\twidth\theight\n')
        for name in sorted(sizes):
            f.write('%s\t%d\t%d\n' % ((name,) + tuple(sizes[name])))
    return SIZES


# Pictures that show the girl's skin are drawn once for each girl of the main menu: girl N's
# is "NAME~girlN.png" beside the picture the game asks for, which is the default girl's. The
# game asks for NAME.png and the texture cache answers with the chosen girl's file, from the
# list VARIANTS (a picture and the variants it has, a line) that the atlas step writes.
GIRLS = (1, 2, 3)
DEFAULT_GIRL = 2
VARIANTS = 'variants.txt'


def girl_file(name, girl):
    return name if girl == DEFAULT_GIRL else '%s~girl%d.png' % (name[:-len('.png')], girl)


def girl_of_file(name):
    """(the picture the game asks for, girl) of a girl's file; (name, None) for any other."""
    stem, dot, ext = name.rpartition('.')
    base, tilde, tag = stem.rpartition('~')
    if tilde and tag.startswith('girl') and tag[4:].isdigit() and int(tag[4:]) in GIRLS:
        return '%s.%s' % (base, ext), int(tag[4:])
    return name, None


def girls_pictures(names):
    """The pictures among `names` drawn for each girl: those with a girl's file beside them."""
    return {base for base, girl in map(girl_of_file, names) if girl is not None}


def girl_of(name, each_girl):
    """The girl a picture of the pack shows alone, or None where every girl shares it."""
    base, girl = girl_of_file(name)
    if girl is not None:
        return girl
    return DEFAULT_GIRL if name in each_girl else None


def write_variants(folder_path, each_girl):
    with open(os.path.join(folder_path, VARIANTS), 'w') as f:
        f.write('# picture\tits variants\n')
        for name in sorted(each_girl):
            f.write('%s\t%s\n' % (name, '\t'.join('girl%d' % g for g in GIRLS
                                                  if g != DEFAULT_GIRL)))
    return VARIANTS
