#!/usr/bin/env python3
"""Makes the demo's sound clips as Ogg Vorbis (mono, 22050 Hz, quality 2).

Usage: scripts/make-demo-sounds.py [OUTPUT-DIR]   (default: assets/sounds)

Needs Debian's espeak-ng (the voice lines) and oggenc of vorbis-tools (the encoding); the music,
footsteps and hit are synthesized here as WAV first. The output is the same bytes on every run:
the noise is a fixed integer generator and each Ogg stream has a fixed serial number.

  music_town.ogg    the town's music, a calm loop in C major, 80 beats a minute, 12 s
  music_battle.ogg  the battle's music, a driving loop in A minor, 150 beats a minute, 12.8 s
  footstep_1.ogg, footstep_2.ogg   two footsteps on earth, 0.18 s
  hit.ogg           a blow landing, 0.45 s
  voice_<step>.ogg  the dialogue's lines, one per step of stage 1 of "DialogueBase"
Both music loops are rendered on a ring, so the tails of the last notes sound over the start and
the loop has no seam.
"""
import json
import math
import os
import re
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 22050
QUALITY = "2"
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DIALOGUE_TABLE = os.path.join(ROOT, "content", "lua_config_normal.vbdl", "DialogueBase.json.bytes")
DIALOGUE_SCRIPT = os.path.join(ROOT, "content", "Lua_64.vbdl", "Tour.lua.bytes")


class Noise:
    """A 32-bit xorshift generator: the same noise on every machine and Python."""

    def __init__(self, seed):
        self.s = seed & 0xFFFFFFFF or 1

    def next(self):
        s = self.s
        s ^= (s << 13) & 0xFFFFFFFF
        s ^= s >> 17
        s ^= (s << 5) & 0xFFFFFFFF
        self.s = s
        return s / 2147483648.0 - 1.0  # -1 .. 1


def midi_hz(note):
    return 440.0 * 2 ** ((note - 69) / 12.0)


class Ring:
    """A loop of n samples; notes that run past the end wrap to the start."""

    def __init__(self, seconds):
        self.n = int(round(seconds * RATE))
        self.buf = [0.0] * self.n

    def add(self, start, samples):
        i0 = int(round(start * RATE))
        for k, v in enumerate(samples):
            self.buf[(i0 + k) % self.n] += v


def tone(freq, seconds, harmonics, attack, decay, gain):
    """Additive partials (multiple, weight) under an attack and an exponential decay."""
    n = int(seconds * RATE)
    out = []
    w = [2 * math.pi * freq * h / RATE for h, _ in harmonics]
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / attack) * math.exp(-t / decay) if attack > 0 else math.exp(-t / decay)
        # a short fade at the very end so a note never stops on a click
        env *= min(1.0, (n - i) / (0.01 * RATE))
        out.append(gain * env * sum(a * math.sin(wi * i) for wi, (_, a) in zip(w, harmonics)))
    return out


def kick(gain):
    n = int(0.25 * RATE)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        f = 45 + 80 * math.exp(-t / 0.03)
        phase += 2 * math.pi * f / RATE
        out.append(gain * math.exp(-t / 0.08) * math.sin(phase))
    return out


def filtered_noise(seconds, seed, cutoff, decay, gain, highpass=False, attack=0.002):
    """Noise through a one-pole filter (low-pass, or what the low-pass removes)."""
    noise = Noise(seed)
    n = int(seconds * RATE)
    a = 1.0 - math.exp(-2 * math.pi * cutoff / RATE)
    lp, out = 0.0, []
    for i in range(n):
        t = i / RATE
        x = noise.next()
        lp += a * (x - lp)
        v = x - lp if highpass else lp
        env = min(1.0, t / attack) * math.exp(-t / decay) * min(1.0, (n - i) / (0.005 * RATE))
        out.append(gain * env * v)
    return out


def mixed(*parts):
    n = max(len(p) for p in parts)
    return [sum(p[i] for p in parts if i < len(p)) for i in range(n)]


def normalized(samples, peak):
    top = max(abs(s) for s in samples) or 1.0
    return [s * peak / top for s in samples]


PLUCK = [(1, 1.0), (2, 0.35), (3, 0.15)]
PAD = [(1, 1.0), (2, 0.2)]
SQUARE = [(1, 1.0), (3, 0.33), (5, 0.2), (7, 0.14)]


def town_music():
    beat = 60.0 / 80
    ring = Ring(16 * beat)  # four bars of 4/4
    chords = [(48, [60, 64, 67]), (45, [57, 60, 64]), (41, [57, 60, 65]), (43, [55, 59, 62])]  # C Am F G
    melody = [  # (beat, midi note, beats): a pentatonic tune over the four bars
        (0, 72, 1), (1, 76, 1), (2, 79, 1.5), (3.5, 76, 0.5), (4, 74, 1), (5, 72, 1), (6, 69, 2),
        (8, 72, 1), (9, 74, 1), (10, 76, 1.5), (11.5, 74, 0.5), (12, 72, 1), (13, 67, 1), (14, 72, 2)]
    for bar, (bass, chord) in enumerate(chords):
        t0 = bar * 4 * beat
        for b in (0, 2):
            ring.add(t0 + b * beat, tone(midi_hz(bass), 1.6, PLUCK, 0.005, 0.5, 0.30))
        for note in chord:
            ring.add(t0, tone(midi_hz(note), 4 * beat + 0.6, PAD, 0.4, 1.6, 0.06))
        for b in range(8):  # a soft arpeggio in eighths
            note = chord[b % 3] + (12 if b % 4 == 3 else 0)
            ring.add(t0 + b * beat / 2, tone(midi_hz(note), 0.6, PLUCK, 0.004, 0.18, 0.07))
    for b, note, length in melody:
        ring.add(b * beat, tone(midi_hz(note), length * beat + 0.5, PLUCK, 0.006, 0.35 + 0.25 * length, 0.18))
    return normalized(ring.buf, 0.7)


def battle_music():
    beat = 60.0 / 150
    ring = Ring(32 * beat)  # eight bars of 4/4
    roots = [45, 41, 43, 40, 45, 41, 43, 40]  # Am F G E, twice
    chords = {45: [57, 60, 64], 41: [57, 60, 65], 43: [55, 59, 62], 40: [56, 59, 64]}
    lead = [76, 72, 69, 72, 74, 71, 67, 71, 76, 72, 69, 72, 76, 80, 83, 80]  # one note a half bar
    for bar, root in enumerate(roots):
        t0 = bar * 4 * beat
        for b in range(4):
            ring.add(t0 + b * beat, kick(0.5) if b % 2 == 0 else
                     mixed(filtered_noise(0.18, 1000 + bar * 4 + b, 3000, 0.05, 0.35),
                           tone(185, 0.12, [(1, 1.0)], 0.001, 0.04, 0.2)))
        for e in range(8):
            ring.add(t0 + e * beat / 2, filtered_noise(0.05, 2000 + bar * 8 + e, 5000, 0.012, 0.12, highpass=True))
            ring.add(t0 + e * beat / 2, tone(midi_hz(root - 12 if e % 2 else root), beat / 2, SQUARE, 0.003, 0.12,
                                             0.22))
        for s in range(16):  # sixteenth arpeggio of the chord
            note = chords[root][s % 3] + 12 * ((s // 3) % 2)
            ring.add(t0 + s * beat / 4, tone(midi_hz(note), beat / 4 + 0.05, SQUARE, 0.002, 0.06, 0.05))
        for h in range(2):
            ring.add(t0 + h * 2 * beat, tone(midi_hz(lead[(bar * 2 + h) % 16]), 2 * beat + 0.2, SQUARE, 0.01, 0.6,
                                             0.13))
    return normalized(ring.buf, 0.8)


def footstep(seed):
    return normalized(mixed(filtered_noise(0.18, seed, 900, 0.035, 1.0),
                            tone(85 + seed % 7 * 3, 0.12, [(1, 1.0)], 0.002, 0.03, 0.6)), 0.6)


def hit():
    body, phase = [], 0.0
    for i in range(int(0.45 * RATE)):
        t = i / RATE
        phase += 2 * math.pi * (40 + 90 * math.exp(-t / 0.05)) / RATE
        body.append(math.exp(-t / 0.11) * math.sin(phase) * min(1.0, (0.45 * RATE - i) / (0.01 * RATE)))
    crack = filtered_noise(0.12, 77, 2500, 0.02, 0.8)
    return normalized(mixed(body, crack), 0.9)


def write_wav(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", max(-32767, min(32767, int(round(s * 32767))))) for s in samples))


def encode(wav, ogg, serial, title):
    subprocess.run(["oggenc", "-Q", "-q", QUALITY, "-s", str(serial), "--resample", str(RATE), "-t", title,
                    "-o", ogg, wav], check=True)


def dialogue_lines():
    """The lines of stage 1 of the dialogue table, by step, with the texts the tour shows."""
    rows = json.load(open(DIALOGUE_TABLE))
    head = rows[0]
    stage = next(r for r in rows[1:] if r[head.index("id")] == 1)
    steps = stage[head.index("step_index")]
    script = open(DIALOGUE_SCRIPT, encoding="utf-8").read()
    lines = {}
    for step in steps:
        m = re.search(r"\[%d\]\s*=\s*\{\s*\"([^\"]*)\"\s*,\s*\"([^\"]*)\"\s*\}" % step, script)
        if not m:
            sys.exit("make-demo-sounds: no line for dialogue step %d in %s" % (step, DIALOGUE_SCRIPT))
        lines[step] = (m.group(1), m.group(2))
    return lines


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "assets", "sounds")
    os.makedirs(out, exist_ok=True)
    clips = [("music_town", town_music), ("music_battle", battle_music), ("footstep_1", lambda: footstep(11)),
             ("footstep_2", lambda: footstep(23)), ("hit", hit)]
    with tempfile.TemporaryDirectory() as tmp:
        serial = 1000
        for name, make in clips:
            wav = os.path.join(tmp, name + ".wav")
            write_wav(wav, make())
            serial += 1
            encode(wav, os.path.join(out, name + ".ogg"), serial, name)
            print("make-demo-sounds: %s.ogg" % name)
        for step, (speaker, text) in sorted(dialogue_lines().items()):
            wav = os.path.join(tmp, "voice_%d.wav" % step)
            # A woman's voice for the speaker, a little slower than the default.
            subprocess.run(["espeak-ng", "-v", "en-us+f3", "-s", "145", "-p", "55", "-w", wav, text], check=True)
            encode(wav, os.path.join(out, "voice_%d.ogg" % step), 2000 + step, "%s: %s" % (speaker, text))
            print("make-demo-sounds: voice_%d.ogg (%s: %s)" % (step, speaker, text))
    return 0


if __name__ == "__main__":
    sys.exit(main())
