"""The game's ten languages, as every tool of the build names them.

tag: what the game, the page and the asset folders call it (a BCP 47 tag);
po: its PO file in po/ (English has none: its words are the msgids);
rtl: read right to left; font: the Noto family its lettering is drawn in;
name: the language in its own words, as the corner's language choice shows it.
The pseudo-language (every word longer and accented) is for the tests only.
"""
import collections

Language = collections.namedtuple('Language', 'tag po rtl font name')

LANGUAGES = (
    Language('en', None, False, 'Noto Sans', 'English'),
    Language('zh-Hans', 'zh_CN', False, 'Noto Sans CJK SC', '中文'),
    Language('hi', 'hi', False, 'Noto Sans Devanagari', 'हिन्दी'),
    Language('es', 'es', False, 'Noto Sans', 'Español'),
    Language('ar', 'ar', True, 'Noto Sans Arabic', 'العربية'),
    Language('bn', 'bn', False, 'Noto Sans Bengali', 'বাংলা'),
    Language('pt', 'pt', False, 'Noto Sans', 'Português'),
    Language('ur', 'ur', True, 'Noto Nastaliq Urdu', 'اردو'),
    Language('id', 'id', False, 'Noto Sans', 'Bahasa Indonesia'),
    Language('fr', 'fr', False, 'Noto Sans', 'Français'),
)
PSEUDO = Language('en-XA', None, False, 'Noto Sans', 'Ƥšéûðö')

BY_TAG = {lang.tag: lang for lang in LANGUAGES + (PSEUDO,)}
