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

"$python" "$(dirname "$0")/loadtxt_peer.py" "$file" "$read_seconds" "$build/tessel-batch" \
  "" --summary
