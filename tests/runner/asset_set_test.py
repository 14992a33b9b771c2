#!/usr/bin/env python3
"""Pictures at twice the pixels change how sharp the game looks and nothing else: the tour of
every screen and the makeup and dress-up replays at 1080 x 1920 give the same trace with each
picture set, and the same node tree (sizes, boxes, positions) at every second; the pictures
themselves differ.

    asset_set_test.py RUNNER ASSETS
"""
import os
import re
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from portrait_digest_test import scripts  # noqa: E402

SIZE = '1080x1920'


REPLAYS = ('tour', 'makeup', 'dressup')


def with_dumps(script):
    """The script with a node dump every second, and a screenshot, before its last command."""
    lines = [l for l in script.splitlines() if l.strip() and not l.lstrip().startswith('#')]
    timed = [(float(l.split()[1]), i, l) for i, l in enumerate(lines)]
    end = max(t for t, _, _ in timed)
    extra = [(t + 0.5, len(lines) + n, 'at %.1f dump dump-%02d.json' % (t + 0.5, n))
             for n, t in enumerate(range(0, int(end)))]
    extra.append((end - 0.05, 2 * len(lines), 'at %.2f screenshot last.png' % (end - 0.05)))
    return '\n'.join(l for _, _, l in sorted(timed + extra)) + '\n'


def run(runner, assets, name, script, seed, scale):
    work = tempfile.mkdtemp(prefix='asset-set-%s-%s-' % (name, scale))
    with open(os.path.join(work, 'script.txt'), 'w') as f:
        f.write(with_dumps(script))
    proc = subprocess.run([runner, '--assets', assets, '--asset-scale', scale, '--seed',
                           str(seed), '--window', SIZE, '--script', 'script.txt', '--trace',
                           'trace.jsonl', '--writable', work], cwd=work, capture_output=True,
                          text=True)
    files = {}
    if proc.returncode == 0:
        for file in sorted(os.listdir(work)):
            if file in ('trace.jsonl', 'last.png') or file.startswith('dump-'):
                with open(os.path.join(work, file), 'rb') as f:
                    files[file] = re.sub(rb'0x[0-9a-f]+', b'0x', f.read())
    subprocess.run(['rm', '-rf', work])
    return proc.returncode, proc.stderr[-300:], files


def compare(runner, assets, name, script, seed):
    (rc1, err1, one), (rc2, err2, two) = (run(runner, assets, name, script, seed, s)
                                          for s in ('1', '2'))
    if rc1 or rc2:
        return ['%s: exit %d / %d: %s%s' % (name, rc1, rc2, err1, err2)]
    problems = ['%s %s: %s' % (name, f, 'only with one set' if f not in one or f not in two
                               else 'differs')
                for f in sorted(set(one) | set(two)) if f != 'last.png' and one.get(f) != two.get(f)]
    if 'last.png' not in one or one['last.png'] == two.get('last.png'):
        problems.append('%s: the last screen looks the same with both sets' % name)
    if not any(f.startswith('dump-') for f in one):
        problems.append('%s: no node dump was made' % name)
    print('%-9s %2d dumps and the trace: %s' % (name, len(one) - 2,
                                                'equal' if not problems else 'DIFFER'))
    return problems


def main():
    runner, assets = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    if not os.path.exists(os.path.join(assets, '2x', 'sizes.txt')):
        print('FAIL: %s has no set at twice the pixels (2x/sizes.txt)' % assets)
        return 1
    jobs = [(name, script, seed) for name, (script, seed) in scripts().items() if name in REPLAYS]
    with ThreadPoolExecutor(max_workers=max(1, min(3, (os.cpu_count() or 2) // 2))) as pool:
        problems = sum(pool.map(lambda j: compare(runner, assets, *j), jobs), [])
    for p in problems:
        print('FAIL: ' + p)
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
