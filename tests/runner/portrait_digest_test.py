#!/usr/bin/env python3
"""The phone shape the game was first laid out for must not move by a pixel when the layout
learns other shapes: every replay's trace and screenshot at 540 x 960 and 1080 x 1920 has the
digest recorded in portrait_digests.txt.

And pictures at twice the pixels change how sharp the game looks and nothing else: the tour and
the makeup and dress-up replays at 1080 x 1920 with the larger set give the same trace and the
same node tree (sizes, boxes, positions) at every second, and other pictures.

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
# Replayed with both picture sets at this size, node trees dumped every second.
BOTH_SETS = ('tour', 'makeup', 'dressup')
BOTH_SETS_SIZE = '1080x1920'


def scripts():
    spa = subprocess.run([sys.executable, os.path.join(HERE, 'spa_replay.py'), 'full'],
                         check=True, capture_output=True, text=True).stdout
    # The settings panel opened and fanned out, on top of the tour.
    settings = 'at 1.6 tap 370 300\nat 2.6 tap 142 300\nat 3.8 tap 64 947\n' \
               'at 5.0 screenshot settings.png\nat 5.1 quit\n'
    return {
        'tour': (open(os.path.join(HERE, 'tour.txt')).read(), 3),
        'menus': (open(os.path.join(ROOT, 'packaging', 'screenshots.txt')).read(), 1),
        'settings': (settings, 1),
        'makeup': (open(os.path.join(HERE, 'makeup_replay.txt')).read(), 1),
        'dressup': (open(os.path.join(HERE, 'dressup_replay.txt')).read(), 1),
        'spa': (spa, 5),
    }


def with_dumps(script):
    """The script with a node dump every second until its last command (the trace stays)."""
    lines = [l for l in script.splitlines() if l.strip() and not l.lstrip().startswith('#')]
    timed = [(float(l.split()[1]), i, l) for i, l in enumerate(lines)]
    end = max(t for t, _, _ in timed)
    dumps = [(t + 0.5, len(lines) + n, 'at %.1f dump dump-%02d.json' % (t + 0.5, n))
             for n, t in enumerate(range(0, int(end)))]
    return '\n'.join(l for _, _, l in sorted(timed + dumps)) + '\n'


def run(runner, assets, name, script, seed, size, scale):
    """The digests of the run's trace and pictures, and its dumps."""
    work = tempfile.mkdtemp(prefix='portrait-')
    dumped = size == BOTH_SETS_SIZE and name in BOTH_SETS
    with open(os.path.join(work, 'script.txt'), 'w') as f:
        f.write(with_dumps(script) if dumped else script)
    # Today's pictures, pixel for pixel; the larger set is held to them in what it must not move.
    proc = subprocess.run([runner, '--assets', assets, '--asset-scale', scale, '--seed', str(seed),
                           '--window', size, '--script', 'script.txt', '--trace', 'trace.jsonl',
                           '--writable', work], cwd=work, capture_output=True, text=True)
    key = '%s %s%s' % (name, size, '' if scale == '1' else '@' + scale)
    if proc.returncode != 0:
        return key, {key + ' run': 'exit %d: %s' % (proc.returncode, proc.stderr[-300:])}, {}
    out, dumps = {}, {}
    for file in sorted(os.listdir(work)):
        with open(os.path.join(work, file), 'rb') as f:
            data = f.read()
        if file.startswith('dump-'):
            dumps[file] = re.sub(rb'0x[0-9a-f]+', b'0x', data)
        elif file == 'trace.jsonl' or file.endswith('.png'):
            if file == 'trace.jsonl':  # a log line's pointer differs from run to run
                data = re.sub(rb'0x[0-9a-f]+', b'0x', data)
            out['%s %s' % (key, file)] = hashlib.sha256(data).hexdigest()
    if not os.environ.get('PORTRAIT_KEEP'): subprocess.run(['rm', '-rf', work])
    return key, out, dumps


def same_but_sharper(name, runs):
    """The larger set's run against the first set's: trace and dumps equal, pictures not."""
    one, two = runs['%s %s' % (name, BOTH_SETS_SIZE)], runs['%s %s@2' % (name, BOTH_SETS_SIZE)]
    (digests1, dumps1), (digests2, dumps2) = one, two
    problems = ['%s@2 %s: %s' % (name, f, 'only with one set' if f not in dumps1 or f not in dumps2
                                 else 'differs')
                for f in sorted(set(dumps1) | set(dumps2)) if dumps1.get(f) != dumps2.get(f)]
    if not dumps1:
        problems.append('%s: no node dump was made' % name)
    files1 = {k.split(' ')[-1]: v for k, v in digests1.items()}
    files2 = {k.split(' ')[-1]: v for k, v in digests2.items()}
    if files1.get('trace.jsonl') != files2.get('trace.jsonl'):
        problems.append('%s@2: the trace differs' % name)
    pictures = [f for f in files1 if f.endswith('.png')]
    if any(files1[f] == files2.get(f) for f in pictures):
        problems.append('%s@2: a screenshot is the same with both sets' % name)
    print('%-8s with both sets: %d dumps and the trace %s%s' % (
        name, len(dumps1), 'equal' if not problems else 'DIFFER',
        ', the %d pictures not' % len(pictures) if pictures and not problems else ''))
    return problems


def main():
    runner, assets = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    record = '--record' in sys.argv[3:]
    jobs = [(name, script, seed, size, '1') for name, (script, seed) in scripts().items()
            for size in SIZES]
    jobs += [(name, script, seed, BOTH_SETS_SIZE, '2') for name, (script, seed) in scripts().items()
             if name in BOTH_SETS and not record]
    found, runs = {}, {}
    with ThreadPoolExecutor(max_workers=max(1, min(4, os.cpu_count() or 1))) as pool:
        for key, digests, dumps in pool.map(lambda j: run(runner, assets, *j), jobs):
            runs[key] = (digests, dumps)
            if '@' not in key:
                found.update(digests)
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
    if not os.path.exists(os.path.join(assets, '2x', 'sizes.txt')):
        failures.append('%s has no set at twice the pixels (2x/sizes.txt)' % assets)
    else:
        for name in BOTH_SETS:
            failures += same_but_sharper(name, runs)
    for f in failures:
        print('FAIL: ' + f)
    print('portrait digests: %d compared, %s' % (len(wanted), 'failed' if failures else 'all equal'))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
