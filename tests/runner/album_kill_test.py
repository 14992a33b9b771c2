#!/usr/bin/env python3
"""The album stays whole when the game is killed while it keeps photos.

    album_kill_test.py RUNNER ASSETS [ROUNDS]

Each round plays a run of shares on the same writable folder and kills it with SIGKILL at a
random moment: most of such a run is spent encoding and writing photos. Every other round
streams its pictures, so the photos are written on the worker thread, as on the desktop. After every kill the
album's index names only whole photos (the picture, its thumbnail, its look), and a start of
the game leaves no file that no photo names; the photos kept before a kill are all still
there after it.
"""
import os
import random
import signal
import subprocess
import sys
import tempfile
import time

LOOK_NAMES = 17  # the sixteen look values and her girl


def share_script(streaming=False):
    # Streamed screens come once their pictures are up: those taps leave them time.
    lines = (['at 5.0 tap 595 200', 'at 11.0 tap 141 285', 'at 17.0 tap 64 947'] if streaming
             else ['at 2.0 tap 595 200', 'at 3.2 tap 141 285', 'at 5.0 tap 64 947'])
    t = 19.0 if streaming else 6.5
    for _ in range(60):
        lines.append('at %.2f tap 412 947' % t)
        t += 0.45
    lines.append('at %.2f quit' % (t + 1))
    return '\n'.join(lines) + '\n'


def whole_png(path):
    with open(path, 'rb') as f:
        data = f.read()
    return data[:8] == b'\x89PNG\r\n\x1a\n' and data[-12:-4] == b'\0\0\0\0IEND'


def check(folder, must_have):
    """The photos the index names, each checked whole; `must_have` must all be there."""
    index = os.path.join(folder, 'album.txt')
    if not os.path.exists(index):
        assert not must_have, 'the index went, with %d photos' % len(must_have)
        return []
    with open(index) as f:
        numbers = [int(line) for line in f.read().split()]
    assert len(set(numbers)) == len(numbers), numbers
    for n in numbers:
        base = os.path.join(folder, 'album', str(n))
        for suffix in ('.png', '-small.png'):
            assert whole_png(base + suffix), 'photo %d: %s%s broken or missing' % (n, n, suffix)
        with open(base + '.txt') as f:
            look = f.read().splitlines()
        assert len(look) == LOOK_NAMES, 'photo %d: its look has %d lines' % (n, len(look))
    missing = set(must_have) - set(numbers)
    assert not missing, 'photos lost: %s' % sorted(missing)
    return numbers


def main():
    runner, assets = sys.argv[1], sys.argv[2]
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 12
    rng = random.Random(int(os.environ.get('SALON_KILL_SEED', '7')))
    with tempfile.TemporaryDirectory() as work:
        folder = os.path.join(work, 'writable')
        os.makedirs(folder)
        script = os.path.join(work, 'shares.txt')
        with open(script, 'w') as f:
            f.write(share_script())
        streamed = os.path.join(work, 'streamed.txt')
        with open(streamed, 'w') as f:
            f.write(share_script(streaming=True))
        cmd = [runner, '--assets', assets, '--writable', folder, '--script', script,
               '--seed', '3']
        streaming_cmd = [runner, '--assets', assets, '--writable', folder, '--script', streamed,
                         '--seed', '3', '--streaming']
        # One run whole first: how long it takes is the range the kills fall in.
        t0 = time.monotonic()
        subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        whole = time.monotonic() - t0
        kept = check(folder, [])
        assert len(kept) >= 40, 'a whole run kept only %d photos' % len(kept)
        killed_with = []
        for r in range(rounds):
            if len(kept) > 80:  # room for a run's photos under the limit of 100
                with open(os.path.join(folder, 'album.txt'), 'w') as f:
                    f.write(''.join('%d\n' % n for n in kept[-20:]))
                kept = kept[-20:]
            proc = subprocess.Popen(streaming_cmd if r % 2 else cmd, stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL)
            time.sleep(rng.uniform(0.2, whole))
            proc.send_signal(signal.SIGKILL)
            proc.wait()
            kept = check(folder, kept)
            killed_with.append(len(kept))
        # A start tidies what the kills left: no file that no photo names.
        subprocess.run([runner, '--assets', assets, '--writable', folder, '--until', '0.5'],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        kept = check(folder, kept)
        named = {'%d%s' % (n, s) for n in kept for s in ('.png', '-small.png', '.txt')}
        stray = sorted(set(os.listdir(os.path.join(folder, 'album'))) - named)
        assert not stray, 'files no photo names: %s' % stray
        print('album_kill: %d kills in a run of %.1f s; photos after each: %s' %
              (rounds, whole, killed_with))


if __name__ == '__main__':
    main()
