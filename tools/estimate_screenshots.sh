#!/usr/bin/env bash
# Screenshots of the initial-values dialog with its Estimate button: the
# program started with examples/decay.dat, Exponential(3 param.) chosen,
# Automatic fit, the dialog as it opens, after Estimate, and the results of
# the fit from the estimated values; on an X server of its own.
#   tools/estimate_screenshots.sh BUILD_DIR OUT_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
out=$2
mkdir -p "$out"

. "$root/tools/xvfb_session.sh"
start_xvfb 1024x768
trap 'stop_xvfb; rm -rf "$xvfb_work"' EXIT

start_tessel "$build" "$root/examples/decay.dat"
sleep 1.5
xdotool windowfocus --sync "$wid"
xdotool key alt+r s m               # Regression, Select fit model, Mathematical model
model=$(xdotool search --sync --name '^Select model$' | head -1)
sleep 0.5
xdotool windowfocus --sync "$model"
xdotool key Home Down Down Return   # the third line, Exponential(3 param.)
sleep 0.5
xdotool windowfocus --sync "$wid"
xdotool key alt+r a                 # Automatic fit
dialog=$(xdotool search --sync --name '^Enter initial values$' | head -1)
sleep 0.5
# Crops of the screen around the dialog.
shot() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  import -window root -crop "$((WIDTH + 40))x$((HEIGHT + 60))+$((X - 20))+$((Y - 40))" "$2"
}
shot "$dialog" "$out/estimate-initial-values.png"
# The Estimate button, last in the order of the dialog's controls.
xdotool windowfocus --sync "$dialog"
xdotool key shift+Tab space
sleep 0.5
shot "$dialog" "$out/estimate-initial-values-estimated.png"
xdotool windowfocus --sync "$dialog"
xdotool key Return
results=$(xdotool search --sync --name '^Results$' | head -1)
sleep 0.5
shot "$results" "$out/estimate-fit-results.png"
