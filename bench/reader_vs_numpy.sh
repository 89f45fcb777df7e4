#!/usr/bin/env bash
# Reads one generated file of 4,000,000 "x y" lines with Tessel's reader and
# with numpy.loadtxt in the same run, and prints the ratio; then the peak
# resident size of `tessel-batch read FILE --summary` and of numpy.loadtxt.
#   bash bench/reader_vs_numpy.sh BUILD_DIR [LINES]
set -euo pipefail
build=${1:?usage: reader_vs_numpy.sh BUILD_DIR [LINES]}
lines=${2:-4000000}
python=/usr/bin/python3   # Debian's, with python3-numpy
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
file="$work/points.dat"

"$build/bench_reader" --generate "$file" "$lines"
echo "file: $lines lines, $(stat -c %s "$file") bytes"
tessel=$("$build/bench_reader" "$file" 5)
echo "$tessel"
read_seconds=$(awk '$1 == "read" {print $2}' <<<"$tessel")

PYTHONPATH="$(dirname "$0")" "$python" - "$file" "$read_seconds" "$build/tessel-batch" <<'PY'
import sys, time
path, tessel_seconds, batch = sys.argv[1], float(sys.argv[2]), sys.argv[3]
import numpy
from peak_rss import peak_kib
times = []
for _ in range(3):
    start = time.perf_counter()
    numpy.loadtxt(path)
    times.append(time.perf_counter() - start)
best = min(times)
print(f"numpy.loadtxt {best:.4f}")
print(f"ratio (numpy / tessel) {best / tessel_seconds:.2f}")

tessel_rss = peak_kib([batch, "read", path, "--summary"])
numpy_rss = peak_kib([sys.executable, "-c", f"import numpy; numpy.loadtxt({path!r})"])
print(f"peak RSS tessel-batch read --summary {tessel_rss / 1024:.1f} MiB")
print(f"peak RSS numpy.loadtxt {numpy_rss / 1024:.1f} MiB")
PY
