#!/usr/bin/env python3
"""Writes sets/large.txt: 10,000 tags over D, W, R, M, X, Y and B, as a plant's tag list looks:
runs of neighbouring tags (a machine's block of values) and tags scattered across the memory.
Deterministic (a fixed linear congruential sequence), so the file checked in is reproducible."""

import os

state = 20270103


def rand(n):
    global state
    state = (state * 1103515245 + 12345) % (1 << 31)
    return state % n


WORD_TYPES = [("", 1), (":int16", 1), (":int32", 2), (":float32", 2), (":uint32", 2), (":float64", 4)]
# device, radix, bit device, highest number, tags
DEVICES = [("D", 10, False, 30000, 3500), ("W", 16, False, 0x7F00, 1500), ("R", 10, False, 32000, 1000),
           ("M", 10, True, 32000, 1600), ("X", 16, True, 0x1F00, 800), ("Y", 16, True, 0x1F00, 800),
           ("B", 16, True, 0x7F00, 800)]


def name(device, radix, number):
    return device + (("%X" % number) if radix == 16 else str(number))


def tags_of(device, radix, bits, highest, count):
    out = []
    while len(out) < count:
        if rand(10) < 6:  # a run of neighbouring tags
            number = rand(highest - 400)
            for _ in range(min(20 + rand(60), count - len(out))):
                if bits:
                    out.append(name(device, radix, number))
                    number += 1 + rand(3)
                else:
                    suffix, words = WORD_TYPES[rand(len(WORD_TYPES))]
                    out.append(name(device, radix, number) + suffix)
                    number += words + (rand(4) == 0)
        else:  # a scattered tag
            number = rand(highest)
            if bits:
                out.append(name(device, radix, number))
            else:
                suffix, _ = WORD_TYPES[rand(len(WORD_TYPES))]
                out.append(name(device, radix, number) + suffix)
    return out


lines = ["# 10,000 tags over D, W, R, M, X, Y and B: written by make_large_set.py"]
for device in DEVICES:
    lines += tags_of(*device)
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "sets", "large.txt"), "w") as f:
    f.write("\n".join(lines) + "\n")
