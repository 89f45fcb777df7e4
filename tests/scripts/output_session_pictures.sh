#!/usr/bin/env bash
# The example session (decay data, a fitted curve, titles, a legend box)
# exported as a metafile and read back by libwmf: every data symbol, the
# legend box with its symbol and texts, the titles with the Y title rotated.
set -euo pipefail
build=$1
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
fail() { echo "FAIL: $*" >&2; exit 1; }
# No printing here: the print server is out of reach.
CUPS_SERVER=/nonexistent/tessel-cups.sock "$build/output_samples" "$source_dir/examples/decay.dat" "$work" >"$work/log" 2>&1 ||
  { cat "$work/log"; fail "output_samples"; }
grep -q "no default printer" "$work/log" || fail "it printed without a print server"

wmf2svg -o "$work/read.svg" "$work/graph.wmf" || fail "libwmf could not read the session's metafile"
svg=$work/read.svg
points=$(grep -vc '^#' "$source_dir/examples/decay.dat")
polygons=$(grep -o '<polygon' "$svg" | wc -l)
# One square per data point, one in the legend box.
[ "$polygons" -eq $((points + 1)) ] || fail "$polygons squares for $points points and one legend sample"
for text in "Radioactive decay" "Time (h)" "Counts" "Measured" "Fit"; do
  grep -q ">$text</text" "$svg" || fail "\"$text\" missing in libwmf's drawing"
done
# The Y title is turned a quarter to the left; the graph title is not.
grep -B1 '>Counts</text' "$svg" | grep -q 'matrix(0.000000 -1.000000 1.000000 0.000000' || fail "Y title not rotated"
grep -B1 '>Radioactive decay</text' "$svg" | grep -q 'matrix(1.000000 -0.000000 0.000000 1.000000' || fail "graph title rotated"
# Background, frame and legend box.
[ "$(grep -o '<rect' "$svg" | wc -l)" -eq 3 ] || fail "expected three rectangles"
pdftotext "$work/graph.pdf" - | grep -q "Radioactive decay" || fail "PDF lacks the title"
echo "session pictures: ok"
