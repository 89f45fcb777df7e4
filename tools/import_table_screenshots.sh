#!/usr/bin/env bash
# Screenshots of File > Import table with a semicolon file of decimal commas
# chosen through Browse, and of Preferences > Y axis of curve after the
# import; on an X server of its own.
#   tools/import_table_screenshots.sh BUILD_DIR OUT_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "$2" && cd "$2" && pwd)

. "$root/tools/xvfb_session.sh"
start_xvfb 1024x768
trap 'stop_xvfb; rm -rf "$xvfb_work"' EXIT
table="$xvfb_work/cooling.csv"
printf '# thermocouple log, run 4\n"time (s)";"T inside";"T outside";"error"\n' > "$table"
for t in 0 30 60 90 120 150 180 210 240 270 300; do
  awk -v t=$t 'BEGIN { printf "%d;%.2f;%.2f;%.2f\n", t, 20 + 60 * exp(-t / 120), 20 + 30 * exp(-t / 200), 0.5 + t / 600 }' |
    tr . , >> "$table"
done

start_tessel "$build"
sleep 1.5
xdotool windowfocus --sync "$wid"
xdotool key alt+f b                 # File, Import table
dialog=$(xdotool search --sync --name '^Import table$' | head -1)
sleep 0.5
xdotool windowfocus --sync "$dialog"
xdotool key alt+b                   # Browse
files=$(xdotool search --sync --name '^Load File$' | head -1)
sleep 0.5
xdotool windowfocus --sync "$files"
xdotool key ctrl+a
xdotool type "$table"
xdotool key Return
sleep 1
shot() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  import -window root -crop "$((WIDTH + 40))x$((HEIGHT + 60))+$((X - 20))+$((Y - 40))" "$2"
}
shot "$dialog" "$out/import-table.png"
xdotool windowfocus --sync "$dialog"
xdotool key Return                  # OK: the preset X and Y columns
sleep 1
xdotool windowfocus --sync "$wid"
xdotool key alt+p x                 # Preferences, Y axis of curve
axis=$(xdotool search --sync --name '^Y axis of curve$' | head -1)
sleep 0.5
shot "$axis" "$out/curve-axis.png"
