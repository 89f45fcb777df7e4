#!/usr/bin/env bash
# Imports columns 1, 2 and 4 of a generated 4,000,000-row CSV file with a
# header (x, y, a third column and sigma) with Tessel's table reader and with
# numpy.loadtxt(..., delimiter=',', skiprows=1, usecols=(0, 1, 3)) in the same
# run and prints the ratio; then the peak resident size of `tessel-batch read
# FILE --columns 1,2,4 --summary` and of the numpy call.
#   bash bench/table_vs_numpy.sh BUILD_DIR [ROWS]
set -euo pipefail
build=${1:?usage: table_vs_numpy.sh BUILD_DIR [ROWS]}
rows=${2:-4000000}
python=/usr/bin/python3   # Debian's, with python3-numpy
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
file="$work/table.csv"

"$build/bench_table_reader" --generate "$file" "$rows"
echo "file: $rows rows of 4 columns and a header, $(stat -c %s "$file") bytes"
tessel=$("$build/bench_table_reader" "$file" 5)
echo "$tessel"
import_seconds=$(awk '$1 == "import" {print $2}' <<<"$tessel")

PYTHONPATH="$(dirname "$0")" "$python" - "$file" "$import_seconds" "$build/tessel-batch" <<'PY'
import sys, time
path, tessel_seconds, batch = sys.argv[1], float(sys.argv[2]), sys.argv[3]
import numpy
from peak_rss import peak_kib
times = []
for _ in range(3):
    start = time.perf_counter()
    numpy.loadtxt(path, delimiter=',', skiprows=1, usecols=(0, 1, 3))
    times.append(time.perf_counter() - start)
best = min(times)
print(f"numpy.loadtxt {best:.4f}")
print(f"ratio (numpy / tessel) {best / tessel_seconds:.2f}")

tessel_rss = peak_kib([batch, "read", path, "--columns", "1,2,4", "--summary"])
numpy_rss = peak_kib([sys.executable, "-c",
                      f"import numpy; numpy.loadtxt({path!r}, delimiter=',', skiprows=1, usecols=(0, 1, 3))"])
print(f"peak RSS tessel-batch read --columns 1,2,4 --summary {tessel_rss / 1024:.1f} MiB")
print(f"peak RSS numpy.loadtxt {numpy_rss / 1024:.1f} MiB")
print(f"memory ratio (numpy / tessel) {numpy_rss / tessel_rss:.2f}")
PY
