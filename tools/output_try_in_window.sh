#!/usr/bin/env bash
# Uses the real program as a user would, on a virtual X display inside the
# test environment (private print server): loads the example, prints the
# graph with the toolbar's print button, opens Graph preview and saves a
# Windows metafile through the File menu, taking screenshots on the way.
# Menu positions are those of the default style at 1280 x 1024.
#   tools/output_try_in_window.sh BUILD_DIR OUTDIR
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
out=$(mkdir -p "${2:-/tmp/tessel-try}" && cd "${2:-/tmp/tessel-try}" && pwd)
"$root/scripts/test-env" bash -c '
  set -u
  build=$1; out=$2; example=$3
  display_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" 2>/dev/null & xvfb=$!
  for _ in $(seq 300); do [ -s "$display_file" ] && break; sleep 0.1; done   # a free display, once it is up
  export QT_QPA_PLATFORM=xcb DISPLAY=:$(cat "$display_file")
  rm -f "$display_file"
  cd "$out"
  "$build/tessel" "$example" >"$out/tessel.log" 2>&1 & app=$!
  sleep 6                                        # the welcome box, then the file
  import -window root "$out/1-loaded.png"
  xdotool mousemove 66 35 click 1; sleep 3       # toolbar: print graph
  xdotool mousemove 19 8 click 1; sleep 0.6      # File
  xdotool mousemove 70 231 click 1; sleep 1.5    # Graph preview
  import -window root "$out/2-preview.png"
  xdotool key Return; sleep 1
  xdotool mousemove 19 8 click 1; sleep 0.6      # File
  xdotool mousemove 70 73 click 1; sleep 1       # Windows metafile
  xdotool type "MyGraph"; xdotool key Return; sleep 1
  import -window root "$out/3-saved.png"
  xdotool key Return; sleep 0.5
  for i in $(seq 1 100); do [ -z "$(lpstat -o)" ] && break; sleep 0.1; done
  cp "$TESSEL_CUPS_PDF_DIR"/*.pdf "$out/" 2>/dev/null || true
  kill $app; sleep 0.5; kill $xvfb' _ "$build" "$out" "$root/examples/decay.dat"
ls "$out"
