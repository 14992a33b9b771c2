#!/usr/bin/env python3
"""The phone shape the game was first laid out for must not move by a pixel when the layout
learns other shapes: every replay's trace and screenshot at 540 x 960 and 1080 x 1920 has the
digest recorded in portrait_digests.txt.

    portrait_digest_test.py RUNNER ASSETS            check
    portrait_digest_test.py RUNNER ASSETS --record   write the file anew (after art changes)

PORTRAIT_KEEP=1 keeps each run's folder (/tmp/portrait-*) to look at.
"""
import hashlib
import os
import re
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
DIGESTS = os.path.join(HERE, 'portrait_digests.txt')
SIZES = ['540x960', '1080x1920']


def scripts():
    spa = subprocess.run([sys.executable, os.path.join(HERE, 'spa_replay.py'), 'full'],
                         check=True, capture_output=True, text=True).stdout
    # The settings panel opened and fanned out, on top of the tour.
    settings = 'at 1.6 tap 595 200\nat 2.6 tap 142 300\nat 3.8 tap 64 947\n' \
               'at 5.0 screenshot settings.png\nat 5.1 quit\n'
    return {
        'tour': (open(os.path.join(HERE, 'tour.txt')).read(), 3),
        'menus': (open(os.path.join(ROOT, 'packaging', 'screenshots.txt')).read(), 1),
        'settings': (settings, 1),
        'makeup': (open(os.path.join(HERE, 'makeup_replay.txt')).read(), 1),
        'dressup': (open(os.path.join(HERE, 'dressup_replay.txt')).read(), 1),
        'spa': (spa, 5),
    }


def run(runner, assets, name, script, seed, size):
    work = tempfile.mkdtemp(prefix='portrait-')
    with open(os.path.join(work, 'script.txt'), 'w') as f:
        f.write(script)
    # Today's pictures, pixel for pixel: the larger set has digests of its own to make.
    proc = subprocess.run([runner, '--assets', assets, '--asset-scale', '1', '--seed', str(seed),
                           '--window', size,
                           '--script', 'script.txt', '--trace', 'trace.jsonl',
                           '--writable', work], cwd=work, capture_output=True, text=True)
    if proc.returncode != 0:
        return {'%s %s run' % (name, size): 'exit %d: %s' % (proc.returncode, proc.stderr[-300:])}
    out = {}
    for file in sorted(os.listdir(work)):
        if file == 'trace.jsonl' or file.endswith('.png'):
            with open(os.path.join(work, file), 'rb') as f:
                data = f.read()
            if file == 'trace.jsonl':  # a log line's pointer differs from run to run
                data = re.sub(rb'0x[0-9a-f]+', b'0x', data)
            out['%s %s %s' % (name, size, file)] = hashlib.sha256(data).hexdigest()
    if not os.environ.get('PORTRAIT_KEEP'): subprocess.run(['rm', '-rf', work])
    return out


def main():
    runner, assets = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    record = '--record' in sys.argv[3:]
    jobs = [(name, script, seed, size) for name, (script, seed) in scripts().items()
            for size in SIZES]
    found = {}
    with ThreadPoolExecutor(max_workers=max(1, min(4, os.cpu_count() or 1))) as pool:
        for result in pool.map(lambda j: run(runner, assets, *j), jobs):
            found.update(result)
    if record:
        with open(DIGESTS, 'w') as f:
            f.write('# replay, window, file: sha256 (portrait_digest_test.py --record)\n')
            for key in sorted(found):
                f.write('%s: %s\n' % (key, found[key]))
        print('recorded %d digests' % len(found))
        return 0
    wanted = {}
    for line in open(DIGESTS):
        if line.startswith('#') or ':' not in line:
            continue
        key, digest = line.rsplit(':', 1)
        wanted[key.strip()] = digest.strip()
    failures = ['%s: %s' % (k, 'missing' if k not in found else 'changed')
                for k in sorted(wanted) if found.get(k) != wanted[k]]
    failures += ['%s: new (%s)' % (k, found[k]) for k in sorted(found) if k not in wanted]
    for f in failures:
        print('FAIL: ' + f)
    print('portrait digests: %d compared, %s' % (len(wanted), 'failed' if failures else 'all equal'))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
