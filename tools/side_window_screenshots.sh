#!/usr/bin/env bash
# Screenshots of the program started with a data file, with the Curves box and
# the coordinates window open and the pointer over the plot, on an X server
# without a window manager (the side windows show without captions there).
#   tools/side_window_screenshots.sh BUILD_DIR DATA_FILE OUT_DIR [WxH ...]
set -euo pipefail
build=$(cd "$1" && pwd)
data=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
out=$3
shift 3
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1024x768 1600x1000)
mkdir -p "$out"

. "$(dirname "$0")/xvfb_session.sh"

for size in "${sizes[@]}"; do
  w=${size%x*}
  h=${size#*x}
  start_xvfb "$size"

  start_tessel "$build" "$data"
  sleep 1.5
  xdotool windowfocus --sync "$wid"
  xdotool key alt+w
  sleep 0.3
  xdotool key c                     # View coordinates
  sleep 0.5
  # The pointer over the plot: layout point (300, 230) of the client area
  # below the menu bar (about 30 pixels).
  px=$(( 300 * (w / 20) / 32 ))
  py=$(( 30 + 230 * ((h - 30) / 20) / 24 ))
  xdotool mousemove "$((px - 5))" "$py"
  sleep 0.2
  xdotool mousemove "$px" "$py"
  sleep 0.5
  import -window root "$out/tessel-side-windows-$size.png"
  if [ "$size" = "${sizes[0]}" ]; then
    # Help mode: the "?" button, then Delete graph, which is explained in the
    # "Help" box instead of deleting anything.
    by=$(( 20 + 16 ))                  # the menu bar, then the middle of the faces
    button_x() { echo $(( 27 * $1 + 13 )); }
    xdotool mousemove "$(button_x 11)" "$by" click 1
    sleep 0.5
    xdotool mousemove "$(button_x 10)" "$by" click 1
    sleep 1
    import -window root "$out/tessel-help-box.png"
  fi
  stop_xvfb
done
rm -rf "$xvfb_work"
