#!/usr/bin/env bash
# Screenshot of the Fit statistics window: the program started with
# examples/decay.dat, the User's model [a]*exp(-[b]*x)+[c] fitted from
# 1000, 0.5 and 10, Residuals added, then Fit statistics; on an X server of
# its own.
#   tools/fit_statistics_screenshot.sh BUILD_DIR OUT_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
out=$2
mkdir -p "$out"

. "$root/tools/xvfb_session.sh"
start_xvfb 1024x768
trap 'stop_xvfb; rm -rf "$xvfb_work"' EXIT

start_tessel "$build" "$root/examples/decay.dat"
sleep 4
xdotool windowfocus --sync "$wid"
xdotool key alt+r s u                # Regression, Select fit model, User's model
sleep 1
xdotool type --delay 20 '[a]*exp(-[b]*x)+[c]'
xdotool key Return
sleep 0.5
xdotool windowfocus --sync "$wid"
xdotool key alt+r a                  # Automatic fit
dialog=$(xdotool search --sync --name '^Enter initial values$' | head -1)
sleep 0.5
xdotool windowfocus --sync "$dialog"
xdotool type --delay 20 '1000'
xdotool key Tab
xdotool type --delay 20 '0.5'
xdotool key Tab
xdotool type --delay 20 '10'
xdotool key Return
results=$(xdotool search --sync --name '^Results$' | head -1)
sleep 0.5
xdotool windowfocus --sync "$results"
xdotool key Return
sleep 0.5
xdotool windowfocus --sync "$wid"
xdotool key alt+r d                  # Residuals
sleep 0.5
xdotool key alt+r t                  # Fit statistics
stats=$(xdotool search --sync --name '^Fit statistics$' | head -1)
sleep 0.8
import -window root "$out/fit-statistics-graph.png"
eval "$(xdotool getwindowgeometry --shell "$stats")"
import -window root -crop "$((WIDTH + 20))x$((HEIGHT + 20))+$((X - 10))+$((Y - 10))" "$out/fit-statistics.png"
