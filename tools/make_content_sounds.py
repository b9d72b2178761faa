#!/usr/bin/env python3
"""Synthesises the game's sounds (button click, win, fail, unlock, the music loop and the two
carving loops) from the parameters below and writes them as 16-bit mono WAV files into
assets/sounds. Run it after changing a parameter and commit the files it writes:

    python3 tools/make_content_sounds.py

Pure Python (standard library only), deterministic: the same parameters give the same bytes.
Every voice is a few sine partials under a soft attack and an exponential decay (a mallet on
wood or a small bell), so nothing clicks at its start or end. The carving loops are filtered
noise instead (a blade shaving spinning wood), made to repeat seamlessly.
"""
import math
import os
import struct
import wave

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sounds")

RATE = 44100        # the effects, at the device's rate
MUSIC_RATE = 22050  # the music is soft and low: half the rate keeps the file small

# Partials of the two timbres: (frequency ratio, amplitude, decay multiplier).
MARIMBA = ((1.0, 1.0, 1.0), (3.93, 0.28, 2.6), (9.2, 0.06, 5.0))
BELL = ((1.0, 1.0, 1.0), (2.0, 0.35, 1.6), (3.0, 0.14, 2.4), (4.2, 0.06, 3.5))
PAD = ((1.0, 1.0, 0.0), (2.0, 0.22, 0.0), (3.0, 0.07, 0.0))


def note(name):
    """Frequency in Hz of a note such as "C5" or "F#3" (A4 = 440 Hz)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semitone = steps[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semitone += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semitone -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2 ** ((semitone + 12 * (octave - 4)) / 12)


def strike(out, rate, start, freq, amp, decay, partials, attack=0.004, length=None, wrap=False):
    """Adds one struck note into `out` from `start` seconds: each partial decays at `decay`
    (seconds to 1/e) divided by its multiplier; a partial with multiplier 0 holds, and the
    note then fades over its last quarter of `length`. With `wrap` the note's tail continues at
    the start of `out` (a seamless loop)."""
    if length is None:
        length = decay * 6
    n = int(length * rate)
    first = int(start * rate)
    release = max(int(n * 0.25), 1)
    for i in range(n):
        t = i / rate
        env = min(1.0, t / attack) if attack > 0 else 1.0
        env = env * env * (3 - 2 * env)  # smooth attack
        if i > n - release:
            env *= (n - i) / release
        value = 0.0
        for ratio, weight, speed in partials:
            f = freq * ratio
            if f >= rate / 2:
                continue
            fall = math.exp(-t * speed / decay) if speed > 0 else 1.0
            value += weight * fall * math.sin(2 * math.pi * f * t)
        k = first + i
        if k >= len(out):
            if not wrap:
                break
            k %= len(out)
        out[k] += amp * env * value


def normalise(samples, peak):
    top = max(abs(s) for s in samples) or 1.0
    return [s * peak / top for s in samples]


def write_wav(name, rate, samples):
    path = os.path.join(OUT, name)
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(s * 32767)))))
                      for s in samples)
    with wave.open(path, "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(rate)
        f.writeframes(frames)


def click():
    """A soft wooden tap: a high marimba note with a lower knock under it, 90 ms."""
    out = [0.0] * int(0.09 * RATE)
    strike(out, RATE, 0, note("E6"), 0.7, 0.025, MARIMBA, attack=0.0015, length=0.09)
    strike(out, RATE, 0, note("E5"), 0.35, 0.018, MARIMBA, attack=0.0015, length=0.09)
    return normalise(out, 0.55)


def win():
    """A rising C major arpeggio on bells that settles into the full chord, 1.6 s."""
    out = [0.0] * int(1.6 * RATE)
    for i, (name, amp) in enumerate((("C5", 0.6), ("E5", 0.55), ("G5", 0.55), ("C6", 0.7))):
        strike(out, RATE, i * 0.09, note(name), amp, 0.45, BELL, attack=0.006, length=1.6 - i * 0.09)
    strike(out, RATE, 0.27, note("C4"), 0.35, 0.5, MARIMBA, attack=0.01, length=1.3)
    return normalise(out, 0.6)


def fail():
    """Two gentle falling marimba notes over a soft low one: a shrug rather than a buzzer,
    1.0 s."""
    out = [0.0] * int(1.0 * RATE)
    strike(out, RATE, 0.0, note("G4"), 0.6, 0.22, MARIMBA, attack=0.006, length=0.5)
    strike(out, RATE, 0.18, note("D#4"), 0.6, 0.35, MARIMBA, attack=0.006, length=0.82)
    strike(out, RATE, 0.18, note("C3"), 0.3, 0.4, MARIMBA, attack=0.02, length=0.82)
    return normalise(out, 0.5)


def unlock():
    """A quick sparkle up two octaves on bells, ending on a held high note, 1.0 s."""
    out = [0.0] * int(1.0 * RATE)
    for i, name in enumerate(("G5", "C6", "E6", "G6", "C7")):
        strike(out, RATE, i * 0.055, note(name), 0.5 + 0.08 * i, 0.3, BELL, attack=0.003,
               length=1.0 - i * 0.055)
    return normalise(out, 0.55)


# The music: four bars of four beats at 92 beats a minute, C - Am - F - G, looping.
BPM = 92
CHORDS = (("C3", "E4", "G4", "C5"), ("A2", "E4", "A4", "C5"), ("F2", "F4", "A4", "C5"),
          ("G2", "D4", "G4", "B4"))
# Melody notes: (beat from the start of the loop, note, length in beats).
MELODY = ((0, "E5", 1), (1, "G5", 1), (2, "C6", 1.5), (3.5, "G5", 0.5), (4, "A5", 1), (5, "E5", 1),
          (6, "C5", 2), (8, "F5", 1), (9, "A5", 1), (10, "C6", 1.5), (11.5, "A5", 0.5),
          (12, "B5", 1), (13, "G5", 1), (14, "D5", 2))


def music():
    beat = 60.0 / BPM
    out = [0.0] * int(16 * beat * MUSIC_RATE)
    for bar, chord in enumerate(CHORDS):
        start = bar * 4 * beat
        bass, *pad = chord
        # A slow pad that swells in and out over the bar, the next bar's overlapping it.
        for name in pad:
            strike(out, MUSIC_RATE, start, note(name), 0.12, 1.0, PAD, attack=0.9,
                   length=4 * beat + 0.6, wrap=True)
        for b in (0, 2):
            strike(out, MUSIC_RATE, start + b * beat, note(bass), 0.35, 0.6, MARIMBA,
                   attack=0.01, length=2 * beat, wrap=True)
    for at, name, beats in MELODY:
        strike(out, MUSIC_RATE, at * beat, note(name), 0.3, 0.35 + 0.1 * beats, MARIMBA,
               attack=0.005, length=beats * beat + 0.4, wrap=True)
    return normalise(out, 0.35)


# The carving loops: one second each, so that every modulation below (whole cycles a second)
# and the filtered noise repeat without a seam. The game crossfades them by how much wood the
# chisel takes: the dull one for a light scrape, the bright one for a heavy cut.
CARVE_LENGTH = 1.0
CARVE_DULL_RATE = 22050  # nothing above 5 kHz in it: half the rate halves the file
SPIN = 20                # revolutions a second: the grain meets the blade twice in each


class Noise:
    """White noise in -1..1 from a 32-bit xorshift, the same sequence on every machine."""

    def __init__(self, seed):
        self.state = seed

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x / 2147483647.5 - 1.0


def biquad(kind, rate, freq, q):
    """The coefficients (b0, b1, b2, a1, a2) of a second-order low-pass, high-pass or band-pass
    (peak gain 1) filter, after the usual audio cookbook."""
    w = 2 * math.pi * freq / rate
    alpha = math.sin(w) / (2 * q)
    cos = math.cos(w)
    if kind == "low":
        b = ((1 - cos) / 2, 1 - cos, (1 - cos) / 2)
    elif kind == "high":
        b = ((1 + cos) / 2, -(1 + cos), (1 + cos) / 2)
    else:
        b = (alpha, 0.0, -alpha)
    a0 = 1 + alpha
    return (b[0] / a0, b[1] / a0, b[2] / a0, -2 * cos / a0, (1 - alpha) / a0)


def loop_filter(samples, *stages):
    """Runs `samples` through the filters in turn as a loop: each filter goes round twice and
    keeps the second round, which starts from the state the loop's end leaves, so the result
    joins up with itself."""
    n = len(samples)
    for b0, b1, b2, a1, a2 in stages:
        x1 = x2 = y1 = y2 = 0.0
        out = [0.0] * n
        for i in range(2 * n):
            x = samples[i % n]
            y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
            x2, x1, y2, y1 = x1, x, y1, y
            if i >= n:
                out[i - n] = y
        samples = out
    return samples


def grain_ticks(out, rate, noise, count, freq, decay, amp):
    """Adds `count` little knocks at random moments: the grain catching the edge, a decaying
    sine of `freq` each, wrapped round the loop."""
    n = len(out)
    length = int(decay * 6 * rate)
    for _ in range(count):
        start = int((noise.next() + 1) / 2 * n) % n
        strength = amp * (0.4 + 0.6 * (noise.next() + 1) / 2)
        phase = math.pi * (noise.next() + 1)
        for i in range(length):
            t = i / rate
            out[(start + i) % n] += strength * math.exp(-t / decay) * math.sin(
                2 * math.pi * freq * t + phase)


def spin(t, depth):
    """The loudness of the shaving as the piece turns: twice a revolution the grain runs into
    the blade, and the tool rocks gently twice a second."""
    return (1 + depth * math.sin(2 * math.pi * SPIN * t)
            + 0.5 * depth * math.sin(2 * math.pi * 2 * SPIN * t + 1.3)
            + 0.15 * math.sin(2 * math.pi * 2 * t))


def level(samples, rms, peak):
    """Scales to the given loudness, or less when that would peak above `peak`."""
    now = math.sqrt(sum(s * s for s in samples) / len(samples)) or 1.0
    top = max(abs(s) for s in samples) or 1.0
    gain = min(rms / now, peak / top)
    return [s * gain for s in samples]


def carve_dull():
    """A light scrape: low, breathy noise with the body of the wood in it (resonances near 330
    and 750 Hz), softly pulsing with the spin."""
    rate = CARVE_DULL_RATE
    noise = Noise(0x5EED1)
    n = int(CARVE_LENGTH * rate)
    white = [noise.next() for _ in range(n)]
    body = loop_filter(white, biquad("band", rate, 330, 1.4))
    wood = loop_filter(white, biquad("band", rate, 750, 2.2))
    air = loop_filter(white, biquad("low", rate, 1800, 0.7), biquad("high", rate, 250, 0.7))
    out = [0.9 * b + 0.6 * w + 0.35 * a for b, w, a in zip(body, wood, air)]
    grain_ticks(out, rate, noise, 40, 620, 0.004, 0.25)
    out = [s * spin(i / rate, 0.18) for i, s in enumerate(out)]
    return level(out, 0.13, 0.5)


def carve_bright():
    """A heavy cut: the hiss of a shaving peeling away (noise round 2 to 6 kHz) over the same
    woody body, with the grain chattering harder against the edge."""
    rate = RATE
    noise = Noise(0xC4A7E)
    n = int(CARVE_LENGTH * rate)
    white = [noise.next() for _ in range(n)]
    hiss = loop_filter(white, biquad("high", rate, 1800, 0.7), biquad("band", rate, 3400, 0.8),
                       biquad("low", rate, 6500, 0.7))
    edge = loop_filter(white, biquad("band", rate, 2600, 4.0))
    body = loop_filter(white, biquad("band", rate, 420, 1.2))
    out = [1.0 * h + 0.6 * e + 1.3 * b for h, e, b in zip(hiss, edge, body)]
    grain_ticks(out, rate, noise, 90, 1900, 0.0025, 0.3)
    out = [s * spin(i / rate, 0.3) for i, s in enumerate(out)]
    return level(out, 0.13, 0.55)


def main():
    os.makedirs(OUT, exist_ok=True)
    write_wav("click.wav", RATE, click())
    write_wav("win.wav", RATE, win())
    write_wav("fail.wav", RATE, fail())
    write_wav("unlock.wav", RATE, unlock())
    write_wav("music.wav", MUSIC_RATE, music())
    write_wav("carve_dull.wav", CARVE_DULL_RATE, carve_dull())
    write_wav("carve_bright.wav", RATE, carve_bright())


if __name__ == "__main__":
    main()
