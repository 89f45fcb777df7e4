#!/usr/bin/env bash
# Exports the page picture with tessel-batch in every format and has
# independent readers check the files: libwmf (wmf2svg) must read the
# metafile and draw what was drawn, poppler the PDF; the placeable header
# and the header's file size are checked byte by byte, as libwmf ignores them.
set -euo pipefail
build=$1
batch="$build/tessel-batch"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export QT_QPA_PLATFORM=offscreen
fail() { echo "FAIL: $*" >&2; exit 1; }

# Seven points, one of them (x = 6, y = 400) far above the others so the
# autoscaled axes are not trivial; all inside the plot.
printf '0 0\n1 1\n2 4\n3 9\n4 16\n5 25\n6 400\n' > points.dat

for ext in wmf pdf svg png; do
  "$batch" plot points.dat --surface page --output "graph.$ext" 2>err.txt || { cat err.txt; fail "plot --surface page .$ext"; }
  [ -s "graph.$ext" ] || fail "graph.$ext is empty"
done

# The placeable header, exactly.
header=$(head -c 22 graph.wmf | od -An -tx1 | tr -s ' \n' ' ' | sed 's/^ //;s/ $//')
[ "$header" = "d7 cd c6 9a 00 00 00 00 00 00 12 17 4d 11 e8 03 00 00 00 00 a6 52" ] || fail "placeable header: $header"
# The metafile header's size in words covers the rest of the file.
size=$(stat -c %s graph.wmf)
words=$(od -An -tu4 -j 28 -N 4 graph.wmf | tr -d ' ')
[ $((22 + 2 * words)) -eq "$size" ] || fail "file size $size, header says $words words after 22 bytes"
# The last record is EOF: size 3 words, function 0.
tail_bytes=$(tail -c 6 graph.wmf | od -An -tx1 | tr -s ' \n' ' ' | sed 's/^ //;s/ $//')
[ "$tail_bytes" = "03 00 00 00 00 00" ] || fail "last record $tail_bytes"

# libwmf reads it and draws one square per point and every label.
wmf2svg -o read.svg graph.wmf 2>wmf.err || { cat wmf.err; fail "wmf2svg could not read the metafile"; }
polygons=$(grep -o '<polygon' read.svg | wc -l)
[ "$polygons" -eq 7 ] || fail "libwmf drew $polygons polygons, 7 symbols were drawn"
# X: 0 .. 6 in 4 divisions, Y: 0 .. 400 in 4 divisions, in drawing order.
labels=$(grep -o '>[^<]*</text' read.svg | sed 's/^>//;s/<\/text$//' | tr '\n' ' ')
[ "$labels" = "0 1.5 3 4.5 6 0 100 200 300 400 " ] || fail "libwmf drew the labels: $labels"
rects=$(grep -o '<rect' read.svg | wc -l)
[ "$rects" -eq 2 ] || fail "libwmf drew $rects rectangles (background and frame expected)"

# A damaged metafile is refused by the same reader (the check above means something).
head -c 200 graph.wmf > cut.wmf
if wmf2svg -o cut.svg cut.wmf 2>/dev/null; then fail "libwmf accepted a truncated metafile"; fi

# PDF: one page of 150 x 112.5 mm, titled with the document name.
pdfinfo graph.pdf > info.txt
grep -q '^Pages: *1$' info.txt || fail "PDF pages: $(grep Pages info.txt)"
grep -Eq 'Page size: *425(\.[0-9]+)? x 31(9|8\.[0-9]+) pts' info.txt || fail "PDF $(grep 'Page size' info.txt)"
pdftotext graph.pdf - | grep -q '400' || fail "PDF text lacks the label 400"

# SVG and PNG are what their names say.
grep -q '<svg' graph.svg || fail "graph.svg is no SVG"
[ "$(head -c 8 graph.png | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "graph.png is no PNG"

# An unknown extension is refused and writes nothing.
if "$batch" plot points.dat --surface page --output graph.bmp 2>/dev/null; then fail "graph.bmp accepted"; fi
[ ! -e graph.bmp ] || fail "graph.bmp written"
echo "page pictures: ok"
