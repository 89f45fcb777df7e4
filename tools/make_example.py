#!/usr/bin/env python3
"""Writes examples/decay.dat: a simulated counting measurement of a radioactive
decay, counts(t) = A * exp(-t / tau) + background with Poisson-like noise.

The random generator is seeded, so the file is the same on every run.
Columns: time in seconds, counts.
Usage: tools/make_example.py [OUTPUT]   (default: examples/decay.dat)
"""
import math
import random
import sys
from pathlib import Path

AMPLITUDE = 1000.0   # counts at t = 0
TAU = 2.5            # decay time, seconds
BACKGROUND = 40.0    # counts
STEP = 0.25          # seconds between readings
READINGS = 61        # 0 .. 15 s


def main() -> int:
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "examples" / "decay.dat"
    rng = random.Random(1987)
    # Points only: a line without a point would be reported as skipped on loading.
    lines = []
    for i in range(READINGS):
        t = i * STEP
        expected = AMPLITUDE * math.exp(-t / TAU) + BACKGROUND
        counts = max(0.0, rng.gauss(expected, math.sqrt(expected)))
        lines.append(f"{t:.2f} {counts:.1f}")
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text("\n".join(lines) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
