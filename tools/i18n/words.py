"""The translated words, read from the PO files through Debian's gettext tools.

msgfmt compiles each PO file (checking it as it goes) and Python's own gettext reads the
result, so the build reads translations the way every gettext program does.
"""
import gettext
import os
import subprocess
import tempfile

import languages

HERE = os.path.dirname(os.path.abspath(__file__))
PO_DIR = os.path.join(HERE, '..', '..', 'po')

_ACCENTS = str.maketrans('aceinosuyACEINOSUY', 'àçéîñöšûýÀÇÉÎÑÖŠÛÝ')


def pseudo(text):
    """The pseudo-language: accented, and about 40% longer, as the longest translations are."""
    grown = text.translate(_ACCENTS)
    pad = '~' * max(2, len(text) * 2 // 5)
    return '[' + grown + ' ' + pad + ']'


def compile_po(po_name, out_path):
    subprocess.run(['msgfmt', '--check', '-o', out_path,
                    os.path.join(PO_DIR, po_name + '.po')], check=True)


class Words:
    """English words to one language's."""

    def __init__(self, tag):
        self.lang = languages.BY_TAG[tag]
        self._catalog = None
        if self.lang.po:
            with tempfile.TemporaryDirectory() as tmp:
                mo = os.path.join(tmp, 'salon.mo')
                compile_po(self.lang.po, mo)
                with open(mo, 'rb') as f:
                    self._catalog = gettext.GNUTranslations(f)

    def __call__(self, english):
        if self.lang is languages.PSEUDO:
            return pseudo(english)
        if self._catalog is None:
            return english
        return self._catalog.gettext(english)


def template_words():
    """Every msgid of the template, in its order (msgcat reads it; we only split entries)."""
    out = subprocess.run(['msgcat', '--no-wrap',
                          os.path.join(PO_DIR, 'salon.pot')],
                         check=True, capture_output=True, text=True).stdout
    ids = []
    for line in out.splitlines():
        if line.startswith('msgid "') and line != 'msgid ""':
            ids.append(line[7:-1].replace('\\"', '"').replace('\\\\', '\\'))
    return ids
