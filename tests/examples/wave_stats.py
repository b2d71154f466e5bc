#!/usr/bin/env python3
"""Checks that an 8-bit wave file holds a clean tone: the figures a sound editor's statistics give
(DC offset, RMS and peak level, full scale = 1), within what a sine or a sum of sines can have.

    wave_stats.py FILE.wav

A wave written as signed numbers but played as unsigned bytes shows as a DC offset, or as an RMS
level above a sine's (peak / sqrt 2) where the halves of the wave land at the far ends of the range.
"""
import math
import sys
import wave

with wave.open(sys.argv[1], "rb") as w:
    if w.getsampwidth() != 1 or w.getnchannels() != 1:
        sys.exit(f"{sys.argv[1]}: not 8-bit mono")
    samples = [(b - 128) / 128 for b in w.readframes(w.getnframes())]

n = len(samples)
dc = sum(samples) / n
rms = math.sqrt(sum(s * s for s in samples) / n)
peak = max(abs(s) for s in samples)
print(f"samples {n}  DC offset {dc:+.4f}  RMS {rms:.4f}  peak {peak:.4f}")

problems = []
if abs(dc) > 0.01:
    problems.append("DC offset above 1 %")
if peak >= 1:
    problems.append("clipped at the end of the range")
if rms > peak / math.sqrt(2) + 1e-3:
    problems.append("RMS above a sine's of that peak")
if rms < 0.05:
    problems.append("next to silent")
if problems:
    sys.exit("not a clean tone: " + ", ".join(problems))
