"""The one palette every drawing picks from."""
from contextlib import contextmanager

from .draw import rgb

SKIN = rgb('#FFDCC8')
SKIN_SHADE = rgb('#F6BFA6')
SKIN_DEEP = rgb('#C98A64')       # a friend on the main menu
SKIN_TAN = rgb('#EFC09A')
SKIN_FAIR = rgb('#FFE6DA')       # the blonde girl on the main menu

# The three girls of the main menu by number, each with her skin; the second is the girl
# every picture without a tone in its name shows.
TONES = {1: SKIN_FAIR, 2: SKIN, 3: SKIN_DEEP}
_girls = [2]


def girl():
    """The girl being drawn."""
    return _girls[-1]


def skin():
    """Her skin."""
    return TONES[_girls[-1]]


@contextmanager
def drawing_girl(n):
    """Whatever is drawn inside is girl `n`'s."""
    _girls.append(n)
    try:
        yield
    finally:
        _girls.pop()
CHEEK = rgb('#FF9FB0')
LIP = rgb('#EE8E8C')
EYE_LINE = rgb('#5A2E2E')
WHITE = rgb('#FFFFFF')
CREAM = rgb('#FFF6E8')
INK = rgb('#5B3A4E')             # darkest tone we use for lines and text

PINK = rgb('#FF8FC0')
HOT_PINK = rgb('#FF4FA0')
ROSE = rgb('#F26D8F')
PEACH = rgb('#FFB48A')
CORAL = rgb('#FF7F6B')
RED = rgb('#E8454F')
ORANGE = rgb('#FFA23F')
YELLOW = rgb('#FFD84A')
GOLD = rgb('#F5B82E')
LIME = rgb('#A9DD5A')
GREEN = rgb('#5DC178')
MINT = rgb('#8FE3C5')
TEAL = rgb('#33B5B0')
SKY = rgb('#7FD1F5')
BLUE = rgb('#4C9BE8')
NAVY = rgb('#3C4F9E')
LILAC = rgb('#C9A4F2')
PURPLE = rgb('#9A6BD8')
BERRY = rgb('#B0407A')
BROWN = rgb('#9A6444')
CHOCOLATE = rgb('#6B4030')
GREY = rgb('#B9B4C4')
SILVER = rgb('#DCDDE8')
BLACK_SOFT = rgb('#3A2C34')

HAIR_CHESTNUT = rgb('#9A5B3A')
HAIR_BLONDE = rgb('#F4CC62')
HAIR_BLACK = rgb('#3B2C33')
HAIR_AUBURN = rgb('#D0603E')
HAIR_PINK = rgb('#FF9CC8')
HAIR_LAVENDER = rgb('#B38BE6')
HAIR_HONEY = rgb('#D9A05B')
HAIR_DARK = rgb('#5E3B2C')

WOOD = rgb('#E0A877')
PANEL = rgb('#FFE3EE')
PANEL_EDGE = rgb('#F7A8C8')
GRASS = rgb('#8ED36B')
SKY_TOP = rgb('#8FD8FF')
SKY_LOW = rgb('#DDF5FF')
WATER = rgb('#8FD7FF')
CUCUMBER = rgb('#8CCB5E')
