"""The licences of what the game ships, in full, read from Debian's copyright files of the
packages it is built from (machine-readable DEP-5: each licence's text in its own paragraph).
"""
import os

# (what, Debian package, the licences its files come under)
SHIPPED = (
    ('SDL2', 'libsdl2-2.0-0', ('zlib/libpng',)),
    ('SDL2_mixer', 'libsdl2-mixer-2.0-0', ('zlib/libpng',)),
    ('libpng', 'libpng16-16', ('libpng',)),
    ('libspng', 'libspng0', ('BSD-2-clause',)),
    ('zlib', 'zlib1g', ('Zlib',)),
    ('pugixml', 'libpugixml1v5', ('Expat',)),
    ('The voice: CMU US SLT (festvox-us-slt-hts)', 'festvox-us-slt-hts',
     ('EST-2003', 'EST-2000', 'BSD-3-clause')),
    ('The lettering: Noto fonts', 'fonts-noto-core', ('OFL-1.1',)),
    ('The digits: DejaVu fonts', 'fonts-dejavu-core', ('bitstream-vera',)),
)


def _paragraphs(path):
    with open(path, encoding='utf-8') as f:
        return [p for p in f.read().split('\n\n') if p.strip()]


def _licence_texts(path):
    """{name: full text} of the stand-alone licence paragraphs, and the copyright lines."""
    texts, holders = {}, []
    for para in _paragraphs(path):
        lines = para.split('\n')
        field = None
        for i, line in enumerate(lines):
            if line.startswith('Copyright:'):
                field = 'copyright'
                if line[len('Copyright:'):].strip():
                    holders.append(line[len('Copyright:'):].strip())
            elif line.startswith('License:'):
                name = line[len('License:'):].strip()
                body = [('' if l.strip() == '.' else l.strip()) for l in lines[i + 1:]
                        if l.startswith((' ', '\t'))]
                if body and name.lower() not in (k.lower() for k in texts):
                    texts[name] = '\n'.join(body)
                break
            elif line.startswith((' ', '\t')) and field == 'copyright':
                holders.append(line.strip())
            else:
                field = None
    return texts, holders


def text(doc='/usr/share/doc'):
    """Every shipped part with its copyright and licences, as one plain text."""
    out = []
    for what, package, names in SHIPPED:
        path = os.path.join(doc, package, 'copyright')
        texts, holders = _licence_texts(path)
        out.append(what)
        out.append('Copyright ' + holders[0] if holders else '')
        for name in names:
            found = next((t for k, t in texts.items() if k.lower() == name.lower()), None)
            if found is None:
                raise SystemExit('licences: %s has no %s text in %s' % (package, name, path))
            out.append('%s:\n%s' % (name, found))
        out.append('')
    return '\n'.join(out)


if __name__ == '__main__':
    print(text())
