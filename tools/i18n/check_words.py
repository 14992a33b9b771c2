#!/usr/bin/env python3
"""Every language has every word: each PO file has each message of the template, translated
and not fuzzy, and the template has every word the build letters or the page shows.
A missing or unfinished translation fails, naming the word and the language.

    check_words.py [--po-dir DIR]
"""
import argparse
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, '..', 'assets'))

import languages  # noqa: E402
import words as W  # noqa: E402


def messages(path, *flags):
    """The msgids msgattrib keeps with these flags (none: all of them)."""
    out = subprocess.run(['msgattrib', '--no-wrap', *flags, path], check=True,
                         capture_output=True, text=True).stdout
    return [line[7:-1] for line in out.splitlines()
            if line.startswith('msgid "') and line != 'msgid ""']


def used_words():
    """The English words the lettering and the page take from the template."""
    import lettering
    from art import catalog
    used = {s[1] for s in catalog.SIGNS}
    for _, english, *_ in lettering.CORNER:
        used.update(english.split('\n\n'))
    import page_words
    used.update(page_words.WORDS)
    return used


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('--po-dir', default=W.PO_DIR)
    args = ap.parse_args()
    pot = os.path.join(args.po_dir, 'salon.pot')
    template = set(messages(pot))
    failures = []
    for word in sorted(used_words() - template):
        failures.append('the template lacks "%s" (run the steps in docs/translating.md)' % word)
    for lang in languages.LANGUAGES:
        if not lang.po:
            continue
        po = os.path.join(args.po_dir, lang.po + '.po')
        if not os.path.isfile(po):
            failures.append('%s: no %s' % (lang.tag, po))
            continue
        have = set(messages(po))
        for word in sorted(template - have):
            failures.append('%s: "%s" is missing' % (lang.tag, word))
        for word in messages(po, '--untranslated'):
            failures.append('%s: "%s" is not translated' % (lang.tag, word))
        for word in messages(po, '--only-fuzzy'):
            failures.append('%s: "%s" is fuzzy (check it, then drop the flag)' % (lang.tag, word))
        for word in sorted(have - template):
            failures.append('%s: "%s" is not in the template (obsolete?)' % (lang.tag, word))
        check = subprocess.run(['msgfmt', '--check', '-o', os.devnull, po],
                               capture_output=True, text=True)
        if check.returncode:
            failures.append('%s: msgfmt --check: %s' % (lang.tag, check.stderr.strip()))
    for f in failures:
        print('FAIL ' + f)
    print('%d languages, %d words, %d problems' % (len(languages.LANGUAGES), len(template),
                                                   len(failures)))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
