"""Voices (festival, espeak-ng where festival is missing), effects and music
(sox synth), all encoded with lame.

sox runs with -R (its repeatable random numbers) and no dither, lame writes
no tags beyond its own info frame, festival's HTS voice has no random parts,
so the same sources give the same bytes.
"""
import math
import os
import random
import shutil
import subprocess
import sys
import tempfile

RATE = 44100
FESTIVAL_VOICE = 'cmu_us_slt_arctic_hts'
ESPEAK_VOICE = ['-v', 'en-us+f5', '-p', '72', '-s', '150', '-a', '160']
# The natural voice made brighter and friendlier: a little higher and quicker.
VOICE_LIFT = ['pitch', 180, 'tempo', '-s', 1.06, 'highpass', 100, 'treble', 2]
# Voices and effects share one loudness (RMS, dBFS) so neither drowns the other; an
# effect's own level is an offset from it. Peaks never pass the ceiling.
LOUDNESS = -17.0
PEAK_CEILING = -1.0

# file -> words spoken: the file name without number and extension
VOICES = {
    'amazing.mp3': 'amazing!', 'bravo.mp3': 'bravo!', 'excellent.mp3': 'excellent!',
    'fantastic.mp3': 'fantastic!', 'perfect.mp3': 'perfect!', 'verygood.mp3': 'very good!',
    'thankyou.mp3': 'thank you!', 'cool.mp3': 'cool!',
    '23_the pimples are gone.mp3': 'the pimples are gone!',
    '25_a facial mask is my favourite.mp3': 'a facial mask is my favourite!',
    '26_time to get my eyebrows trimmed now.mp3': 'time to get my eyebrows trimmed now!',
    'spa.mp3': 'spa!', 'makeup.mp3': 'make up!', 'dressup_s.mp3': 'dress up!',
}

def _run(cmd):
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def sox(*args):
    _run(['sox', '-R', '-D', '-V1'] + [str(a) for a in args])


def lame(wav, mp3, kbps=80, stereo=False):
    _run(['lame', '--quiet', '--noreplaygain', '-m', 's' if stereo else 'm', '--cbr', '-b', str(kbps),
          '--resample', '44.1', wav, mp3])


class Work:
    """A scratch folder for intermediate wav files."""

    def __init__(self):
        self.dir = tempfile.mkdtemp(prefix='salon-sound-')
        self.n = 0

    def wav(self, tag='t'):
        self.n += 1
        return os.path.join(self.dir, '%s%04d.wav' % (tag, self.n))

    def close(self):
        shutil.rmtree(self.dir, ignore_errors=True)


def tone(w, dur, freq, kind='sine', vol=0.5, attack=0.005, release=None, delay=0.0, extra=()):
    """One synthesised note with an envelope that ends in silence."""
    out = w.wav('n')
    release = dur * 0.8 if release is None else release
    sox('-n', '-r', RATE, '-c', 1, '-b', 16, out, 'synth', '%.5f' % dur, kind, freq,
        'fade', 'q', '%.5f' % attack, '%.5f' % dur, '%.5f' % release, 'vol', vol, *extra,
        'pad', '%.5f' % delay, '0')
    return out


def mix(w, parts, extra=()):
    out = w.wav('m')
    if len(parts) == 1:
        sox(parts[0], out, *extra)
    else:
        sox('-m', *parts, out, *extra)
    return out


def concat(w, parts):
    out = w.wav('c')
    sox(*parts, out)
    return out


def _levels(wav):
    """RMS and peak (either sign) amplitude of a wav, from sox's stat."""
    report = subprocess.run(['sox', '-D', '-V1', wav, '-n', 'stat'], check=True,
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True).stderr
    values = {}
    for line in report.splitlines():
        key, _, value = line.partition(':')
        values[key.strip()] = value.strip()
    peak = max(abs(float(values['Maximum amplitude'])), abs(float(values['Minimum amplitude'])))
    return float(values['RMS     amplitude']), peak


def loudness(w, wav, offset=0.0):
    """The wav brought to the shared loudness plus `offset` dB, its peak held under the ceiling."""
    rms, peak = _levels(wav)
    gain = min(LOUDNESS + offset - db(rms), PEAK_CEILING - db(peak))
    out = w.wav('g')
    sox(wav, out, 'gain', '%.2f' % gain)
    return out


def db(v):
    return 20 * math.log10(max(v, 1e-9))


def finish(w, wav, mp3, level=0.0, kbps=80, stereo=False, fade=None, peak=None):
    """Encodes a wav at the shared loudness plus `level` dB, or, given a `peak`, with its
    peak normalised to that many dB."""
    out = w.wav('f')
    eff = [] if peak is None else ['norm', peak]
    if fade:
        eff += ['fade', 'h', fade, 0, fade]
    sox(wav, '-r', RATE, '-b', 16, out, *eff)
    if peak is None:
        out = loudness(w, out, level)
    lame(out, mp3, kbps, stereo)


# ------------------------------------------------------------ voices

_festival_missing = []


def _speak(w, text):
    """The words as a wav: festival's natural voice, espeak-ng where festival is missing."""
    raw = w.wav('v')
    if not _festival_missing:
        words = w.wav('w') + '.txt'
        with open(words, 'w', encoding='utf-8') as f:
            f.write(text + '\n')
        try:
            _run(['text2wave', '-eval', '(voice_%s)' % FESTIVAL_VOICE, words, '-o', raw])
            # festival exits 0 even when the voice is not installed, and writes nothing
            if os.path.getsize(raw) > 1024:
                return raw, VOICE_LIFT
            problem = 'no speech written'
        except (OSError, subprocess.CalledProcessError) as e:
            problem = str(e)
        _festival_missing.append(problem)
        print('sounds: festival with %s unavailable (%s); voices fall back to espeak-ng'
              % (FESTIVAL_VOICE, problem), file=sys.stderr)
    _run(['espeak-ng'] + ESPEAK_VOICE + ['-w', raw, text])
    return raw, ['highpass', 110, 'treble', 3]


# Her wordless answers: the same natural voice saying sounds, not words, then shaped with sox
# into a child's giggle, a wondering ooh, a relieved aah and a content hum. Each is
# (what she says, sox effects on the spoken wav).
MURMURS = {
    'giggle.mp3': ('hee hee hee!', ['pitch', 420, 'tempo', '-s', 1.3, 'tremolo', 9, 35]),
    'ooh.mp3': ('ooh!', ['pitch', 260, 'tempo', '-s', 0.9]),
    'aah.mp3': ('aah.', ['pitch', 160, 'tempo', '-s', 0.85, 'fade', 'h', 0, 0, 0.25]),
    'hum.mp3': ('mmmm.', ['pitch', 300, 'tremolo', 5, 20, 'fade', 'h', 0.05, 0, 0.3]),
}


def murmur(w, text, shape, mp3):
    raw, colour = _speak(w, text)
    out = w.wav('u')
    sox(raw, '-r', RATE, '-b', 16, out, *colour, *shape, 'pad', 0.02, 0.06)
    # a little under the praise lines: she answers, she does not announce
    lame(loudness(w, out, -3.0), mp3, 64)


def voice(w, text, mp3):
    raw, colour = _speak(w, text)
    out = w.wav('v')
    # a little padding so the word never starts cut
    sox(raw, '-r', RATE, '-b', 16, out, *colour, 'pad', 0.04, 0.08)
    lame(loudness(w, out), mp3, 64)


# ------------------------------------------------------------ effects

NOTE = {}
_names = ['C', 'C#', 'D', 'D#', 'E', 'F', 'F#', 'G', 'G#', 'A', 'A#', 'B']
for octave in range(1, 9):
    for i, n in enumerate(_names):
        NOTE['%s%d' % (n, octave)] = 440.0 * 2 ** ((octave - 4) + (i - 9) / 12.0)


def tap(w, mp3):
    a = tone(w, 0.09, '900-520', 'sine', 0.7, 0.002, 0.085)
    b = tone(w, 0.05, '180-120', 'sine', 0.5, 0.002, 0.045)
    finish(w, mix(w, [a, b]), mp3, -1.5)


def sparkle(w, mp3):
    notes = ['E6', 'G#6', 'B6', 'E7', 'B7']
    parts = [tone(w, 0.45, NOTE[n], 'sine', 0.5, 0.002, 0.43, delay=i * 0.055) for i, n in enumerate(notes)]
    parts += [tone(w, 0.3, NOTE[n] * 2.01, 'sine', 0.15, 0.002, 0.28, delay=i * 0.055 + 0.01)
              for i, n in enumerate(notes[:3])]
    finish(w, mix(w, parts), mp3, -0.5)


def title(w, mp3):
    seq = [('C5', 0.0), ('E5', 0.13), ('G5', 0.26), ('C6', 0.39), ('B5', 0.52), ('C6', 0.65)]
    parts = [tone(w, 0.3, NOTE[n], 'pluck', 0.6, 0.003, 0.26, delay=t) for n, t in seq]
    for n in ('C5', 'E5', 'G5', 'C6'):
        parts.append(tone(w, 0.9, NOTE[n], 'pluck', 0.35, 0.004, 0.8, delay=0.82))
    parts.append(tone(w, 0.6, NOTE['C7'], 'sine', 0.15, 0.002, 0.58, delay=0.82))
    finish(w, mix(w, parts), mp3, -0.5)


def fanfare(w, mp3):
    seq = [('G4', 0.0, 0.14), ('C5', 0.15, 0.14), ('E5', 0.3, 0.14), ('G5', 0.45, 0.3), ('E5', 0.78, 0.12)]
    parts = []
    for n, t, d in seq:
        parts.append(tone(w, d, NOTE[n], 'square', 0.25, 0.01, d * 0.5, delay=t, extra=('lowpass', 2200)))
        parts.append(tone(w, d, NOTE[n] * 2, 'sine', 0.15, 0.01, d * 0.5, delay=t))
    for n in ('C5', 'E5', 'G5', 'C6'):
        parts.append(tone(w, 0.9, NOTE[n], 'sawtooth', 0.14, 0.02, 0.7, delay=0.92, extra=('lowpass', 1800)))
    for i, n in enumerate(('C7', 'E7', 'G7')):
        parts.append(tone(w, 0.35, NOTE[n], 'sine', 0.12, 0.002, 0.33, delay=0.95 + i * 0.08))
    finish(w, mix(w, parts), mp3, -0.5)


def snip(w, mp3):
    a = tone(w, 0.025, 3200, 'square', 0.35, 0.001, 0.024, extra=('highpass', 1500))
    b = tone(w, 0.05, '4000-2500', 'sine', 0.5, 0.001, 0.048, delay=0.03)
    c = tone(w, 0.03, 0, 'whitenoise', 0.35, 0.001, 0.029, delay=0.028, extra=('highpass', 3000))
    finish(w, mix(w, [a, b, c]), mp3, -1.5)


def shutter(w, mp3):
    # A camera's two clicks (the shutter opening and closing) over a short whirr.
    a = tone(w, 0.018, 0, 'whitenoise', 0.7, 0.001, 0.016, extra=('highpass', 2500))
    b = tone(w, 0.03, '2400-900', 'square', 0.25, 0.001, 0.028, extra=('lowpass', 5000))
    c = tone(w, 0.02, 0, 'whitenoise', 0.6, 0.001, 0.018, delay=0.09, extra=('highpass', 1800))
    d = tone(w, 0.12, '300-520', 'sawtooth', 0.12, 0.01, 0.1, delay=0.03, extra=('lowpass', 1200))
    finish(w, mix(w, [a, b, c, d]), mp3, -1.5)


def pop(w, mp3):
    a = tone(w, 0.13, '760-140', 'sine', 0.8, 0.001, 0.125)
    b = tone(w, 0.015, 0, 'whitenoise', 0.4, 0.001, 0.014, extra=('lowpass', 3000))
    finish(w, mix(w, [a, b]), mp3, -0.5)


def squish(w, mp3):
    a = tone(w, 0.26, 0, 'brownnoise', 0.8, 0.02, 0.22, extra=('bandpass', 700, '1q'))
    b = tone(w, 0.2, '320-110', 'sine', 0.4, 0.01, 0.18, delay=0.02)
    finish(w, mix(w, [a, b]), mp3, -1.5)


def noise_loop(w, mp3, dur, kind, filters, trem=None, fade=0.15):
    out = w.wav('l')
    eff = list(filters)
    if trem:
        eff += ['tremolo'] + list(trem)
    sox('-n', '-r', RATE, '-c', 1, '-b', 16, out, 'synth', dur, kind, *eff)
    # the ends fade to silence so the loop point never clicks
    finish(w, out, mp3, -2.5, fade=fade)


def bubbles(w, mp3, dur=2.4, count=14):
    r = random.Random(1234)
    parts = []
    for i in range(count):
        t = 0.15 + (dur - 0.35) * (i + r.random() * 0.8) / count
        f0 = r.uniform(350, 600)
        parts.append(tone(w, 0.07, '%d-%d' % (f0, f0 * 2.4), 'sine', r.uniform(0.35, 0.6), 0.003, 0.06, delay=t))
    # a soft fizz under the bubbles, so the loop point sits in a gentle bed
    bed = w.wav('b')
    sox('-n', '-r', RATE, '-c', 1, '-b', 16, bed, 'synth', dur + 1, 'pinknoise', 'bandpass', 2500, '1q',
        'vol', 0.08)
    padded = [mix(w, [p], extra=('pad', 0, 1)) for p in parts + [bed]]
    out = mix(w, padded, extra=('trim', 0, dur))
    finish(w, out, mp3, -1.5, fade=0.12)


# ------------------------------------------------------------ music

BPM = 126
BEAT = 60.0 / BPM

# A cheerful 16-bar tune in C: melody (note, beats) per bar, chords per bar.
MELODY = [
    [('E5', 1), ('G5', 1), ('C6', 1), ('G5', 1)], [('A5', 1), ('G5', 0.5), ('E5', 0.5), ('G5', 2)],
    [('F5', 1), ('A5', 1), ('D6', 1), ('A5', 1)], [('G5', 1.5), ('F5', 0.5), ('E5', 1), ('D5', 1)],
    [('E5', 1), ('G5', 1), ('C6', 1), ('E6', 1)], [('D6', 1), ('C6', 0.5), ('A5', 0.5), ('G5', 2)],
    [('F5', 1), ('E5', 1), ('D5', 1), ('G5', 1)], [('C5', 3), ('R', 1)],
    [('A5', 1), ('A5', 0.5), ('B5', 0.5), ('C6', 1), ('A5', 1)], [('G5', 1), ('E5', 1), ('G5', 2)],
    [('F5', 1), ('F5', 0.5), ('G5', 0.5), ('A5', 1), ('F5', 1)], [('E5', 1), ('C5', 1), ('E5', 2)],
    [('D5', 1), ('E5', 1), ('F5', 1), ('A5', 1)], [('G5', 1), ('B5', 1), ('D6', 2)],
    [('C6', 1), ('G5', 1), ('E5', 1), ('D5', 1)], [('C5', 2), ('G4', 1), ('R', 1)],
]
CHORDS = ['C', 'Am', 'F', 'G', 'C', 'F', 'Dm', 'C', 'F', 'C', 'Dm', 'Am', 'F', 'G', 'C', 'C']
CHORD_NOTES = {'C': ('C', 'E', 'G'), 'Am': ('A', 'C', 'E'), 'F': ('F', 'A', 'C'), 'G': ('G', 'B', 'D'),
               'Dm': ('D', 'F', 'A')}


def music(w, mp3):
    cache = {}

    def note(name, beats, kind, vol, release=0.85):
        key = (name, beats, kind, vol)
        if key not in cache:
            dur = beats * BEAT
            if name == 'R':
                out = w.wav('r')
                sox('-n', '-r', RATE, '-c', 1, '-b', 16, out, 'trim', 0, '%.5f' % dur)
            else:
                out = tone(w, dur, NOTE[name], kind, vol, 0.004, dur * release)
            cache[key] = out
        return cache[key]

    lead = [note(n, b, 'pluck', 0.55) for bar in MELODY for n, b in bar]
    bass, comp = [], []
    for ch in CHORDS:
        root, third, fifth = CHORD_NOTES[ch]
        bass += [note(root + '3', 1, 'triangle', 0.6, 0.7), note(fifth + '3', 1, 'triangle', 0.5, 0.7),
                 note(root + '3', 1, 'triangle', 0.6, 0.7), note(fifth + '3', 1, 'triangle', 0.5, 0.7)]
        for _ in range(4):
            comp += [note('R', 0.5, '', 0), chord(w, cache, root, third, fifth)]
    tracks = [concat(w, lead), concat(w, bass), concat(w, comp)]
    song = mix(w, tracks)
    total = len(MELODY) * 4 * BEAT
    out = w.wav('s')
    sox(song, out, 'trim', 0, '%.5f' % total, 'fade', 'h', 0.03, '%.5f' % total, 0.06)
    finish(w, out, mp3, peak=-1.5, kbps=96)


def chord(w, cache, root, third, fifth):
    key = ('chord', root, third, fifth)
    if key not in cache:
        dur = 0.5 * BEAT
        parts = [tone(w, dur, NOTE[n + '4'], 'pluck', 0.22, 0.003, dur * 0.8) for n in (root, third, fifth)]
        cache[key] = mix(w, parts, extra=('vol', 2.0))
    return cache[key]


EFFECTS = {
    'tap.mp3': tap,
    'object_tap_sparkle.mp3': sparkle,
    'title.mp3': title,
    'test4.mp3': fanfare,
    'plucker.mp3': snip,
    'shutter.mp3': shutter,
    'p4_pimle.mp3': pop,
    'cucumber.mp3': squish,
    'soap_mask.mp3': lambda w, o: noise_loop(w, o, 2.0, 'pinknoise', ['bandpass', 1600, '1.2q'], ('7', '70')),
    'p1_bubble on face.mp3': bubbles,
    'p1_p2_p4_shower.mp3': lambda w, o: noise_loop(w, o, 3.0, 'pinknoise', ['highpass', 700, 'lowpass', 7500],
                                                   ('11', '25')),
    'p3_steam face.mp3': lambda w, o: noise_loop(w, o, 3.0, 'whitenoise', ['bandpass', 4200, '0.8q', 'vol', 0.6],
                                                 ('0.8', '40'), fade=0.12),
    'applying_mask.mp3': lambda w, o: noise_loop(w, o, 2.4, 'brownnoise', ['lowpass', 1100, 'highpass', 150],
                                                 ('2.5', '85')),
}


def write_group(group, out):
    w = Work()
    try:
        if group == 'voices':
            for name in sorted(VOICES):
                voice(w, VOICES[name], os.path.join(out, name))
            for name in sorted(MURMURS):
                murmur(w, *MURMURS[name], os.path.join(out, name))
            items = sorted(VOICES) + sorted(MURMURS)
        elif group == 'effects':
            items = sorted(EFFECTS)
            for name in items:
                EFFECTS[name](w, os.path.join(out, name))
        elif group == 'music':
            items = ['bg.mp3']
            music(w, os.path.join(out, 'bg.mp3'))
        else:
            raise ValueError(group)
        return items
    finally:
        w.close()
