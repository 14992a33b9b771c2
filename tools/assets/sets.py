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
