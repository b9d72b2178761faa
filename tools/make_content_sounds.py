#!/usr/bin/env python3
"""Synthesises the game's sounds (button click, win, fail, unlock and the music loop) from the
parameters below and writes them as 16-bit mono WAV files into assets/sounds. Run it after
changing a parameter and commit the files it writes:

    python3 tools/make_content_sounds.py

Pure Python (standard library only), deterministic: the same parameters give the same bytes.
Every voice is a few sine partials under a soft attack and an exponential decay (a mallet on
wood or a small bell), so nothing clicks at its start or end.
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


def main():
    os.makedirs(OUT, exist_ok=True)
    write_wav("click.wav", RATE, click())
    write_wav("win.wav", RATE, win())
    write_wav("fail.wav", RATE, fail())
    write_wav("unlock.wav", RATE, unlock())
    write_wav("music.wav", MUSIC_RATE, music())


if __name__ == "__main__":
    main()
