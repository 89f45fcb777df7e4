#!/usr/bin/env bash
# Makes the output pictures of docs/output/: the example session's metafile
# (rendered by libwmf, and by LibreOffice when it is installed), PDF, SVG,
# PNG and preview pictures, and the graph and data listing printed through
# the private print server of scripts/test-env (pages rendered by poppler).
#   tools/output_samples.sh BUILD_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
docs=$root/docs/output
mkdir -p "$docs"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$root/scripts/test-env" bash -c '
  set -euo pipefail
  "$1/output_samples" "$2/examples/decay.dat" "$3"
  for i in $(seq 1 100); do [ -z "$(lpstat -o)" ] && break; sleep 0.1; done
  n=0
  for pdf in $(ls -tr "$TESSEL_CUPS_PDF_DIR"/*.pdf); do
    n=$((n + 1)); cp "$pdf" "$3/printed-$n.pdf"
  done' _ "$build" "$root" "$work"
wmf2gd -t png --maxwidth=1200 --maxheight=900 -o "$docs/metafile-libwmf.png" "$work/graph.wmf" >/dev/null 2>&1
wmf2svg -o "$work/graph-libwmf.svg" "$work/graph.wmf"
cp "$work/graph.png" "$docs/picture.png"
cp "$work/preview.png" "$docs/preview.png"
cp "$work/graph.wmf" "$docs/graph.wmf"
pdftoppm -png -r 100 -singlefile "$work/graph.pdf" "$docs/picture-pdf"
[ -f "$work/printed-1.pdf" ] && pdftoppm -png -r 60 -singlefile "$work/printed-1.pdf" "$docs/printed-graph"
[ -f "$work/printed-2.pdf" ] && pdftoppm -png -r 60 -singlefile "$work/printed-2.pdf" "$docs/printed-listing"
if command -v soffice >/dev/null; then
  mkdir -p "$work/lo" && cp "$work/graph.wmf" "$work/lo/"
  (cd "$work/lo" && HOME="$work/lo" timeout 180 soffice --headless --convert-to png graph.wmf >/dev/null 2>&1) &&
    cp "$work/lo/graph.png" "$docs/metafile-libreoffice.png"
fi
ls -l "$docs"
