#!/usr/bin/env bash
# Screenshots of zooming with the mouse and of round-number scales: the
# program started with a data file on an X server of its own (no window
# manager), a zoom rectangle being dragged, the zoomed graph, and the whole
# graph with Scale > Round numbers on.
#   tools/view_screenshots.sh BUILD_DIR DATA_FILE OUT_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
data=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
out=$3
mkdir -p "$out"
w=1280
h=1024

work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export TESSEL_NO_WELCOME=1
unset QT_QPA_PLATFORM

Xvfb -displayfd 3 -screen 0 "${w}x${h}x24" -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
cleanup() {
  kill "${app:-}" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display")

"$build/tessel" "$data" >/dev/null 2>&1 &
app=$!
wid=$(xdotool search --sync --name '^Tessel 1.8$' | head -1)
sleep 1.5
xdotool windowfocus --sync "$wid"

# A layout point of the client area, which starts below the menu bar (about
# 30 pixels).
menu=30
px() { echo $(( $1 * (w / 20) / 32 )); }
py() { echo $(( menu + $1 * ((h - menu) / 20) / 24 )); }

# From layout (75, 150) to (215, 345): the steep part of a decay curve.
xdotool mousemove "$(px 75)" "$(py 150)" mousedown 1
for step in 1 2 3 4; do
  xdotool mousemove "$(px $((75 + 35 * step)))" "$(py $((150 + 49 * step - step / 4)))"
  sleep 0.1
done
sleep 0.4
import -window root "$out/view-zoom-rectangle.png"
xdotool mouseup 1
sleep 1
import -window root "$out/view-zoomed.png"

xdotool key Home
sleep 0.5
xdotool key alt+s
sleep 0.3
xdotool key r                     # Round numbers
sleep 1
import -window root "$out/view-round-numbers.png"
