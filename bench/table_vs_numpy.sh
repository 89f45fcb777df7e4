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

"$python" "$(dirname "$0")/loadtxt_peer.py" "$file" "$import_seconds" "$build/tessel-batch" \
  "delimiter=',', skiprows=1, usecols=(0, 1, 3)" --columns 1,2,4 --summary
