#!/usr/bin/env bash
# A first session with the graph-editing commands, driven through the menus
# and the keyboard on an X server without a window manager, with screenshots:
# a loaded decay curve on Y axis 0 and a temperature curve pushed on Y axis 1,
# a fixed X range, Y axis 0 logarithmic, a title with a raised run, two
# legend entries, an annotation, a new colour, symbol and font.
#   tools/edit_tour.sh BUILD_DIR OUT_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
out=$(mkdir -p "$2" && cd "$2" && pwd)
here=$(cd "$(dirname "$0")/.." && pwd)

if [ -z "${TESSEL_TOUR_IN_SESSION:-}" ]; then
  export TESSEL_TOUR_IN_SESSION=1
  exec dbus-run-session -- bash "$0" "$@"
fi

work=$(mktemp -d)
trap 'kill ${app:-} ${xvfb:-} 2>/dev/null || true; rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export TESSEL_NO_WELCOME=1
unset QT_QPA_PLATFORM

# The temperature of the sample during the count, on its own scale.
awk 'BEGIN { for (i = 0; i <= 60; i++) { t = i * 0.25; printf "%.2f %.2f\n", t, 21 + 0.8 * t - 0.02 * t * t } }' \
  > "$work/temperature.dat"

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display")

"$build/tessel" "$here/examples/decay.dat" >"$work/tessel.log" 2>&1 &
app=$!
wid=$(xdotool search --sync --name '^Tessel 1.8$' | head -1)
sleep 1.5
focus() { xdotool windowfocus --sync "$wid"; sleep 0.2; }
keys() { for k in "$@"; do xdotool key "$k"; sleep 0.25; done; }
typed() { xdotool type --delay 40 "$1"; sleep 0.2; }
shot() { sleep 0.5; import -window root "$out/$1.png"; }
# The dialog that has just opened takes the keyboard.
dialog() {
  local d
  d=$(xdotool search --sync --name "^$1\$" | tail -1)
  xdotool windowfocus --sync "$d"
  sleep 0.3
}

# The temperature arrives from the acquisition program, on Y axis 1.
"$build/tessel-send" --name Temperature --axes 1 --styles 2 "$work/temperature.dat"
sleep 1

# Fixed scale, X axis: 0 to 12.
focus; keys alt+s f x
dialog "Enter limits"
keys ctrl+a; typed 0; keys Tab ctrl+a; typed 12; keys Return
sleep 0.5

# Lin/Log: the Y axis (axis 0) logarithmic.
focus; keys alt+s l
dialog "Lin/Log"
keys shift+Tab Down space
shot edit-tour-linlog
keys Return
sleep 0.5

# Graph title with a raised run: the characters from 0x80 up are drawn raised
# as the character 63 below them ("\u00aa\u00b3" is "kt").
focus; keys alt+f h
dialog "Question"
typed "Counts N ~ e"
xdotool key ordfeminine threesuperior
sleep 0.2
typed "  (sample A)"
keys Return
sleep 0.5

# Two legend entries, shown in the legend window.
focus; keys alt+f e
dialog "Legend box"
keys shift+Tab Home space Tab; typed "Decay counts"; keys Return
keys shift+Tab End Tab ctrl+a; typed "Temperature C"; keys Return
keys Tab Tab Tab Tab Tab space
shot edit-tour-legend-dialog
keys Tab space
sleep 0.8

# An annotation placed with the mouse at layout point (250, 150).
focus; keys alt+f t
dialog "Question"
typed "half-life 2.3 h"; keys Return
sleep 0.5
# The graph window starts below the menu bar: its first row is the grey toolbar.
top=$(import -window root png:- | /usr/bin/convert png:- -crop 1x120+300+0 txt:- \
  | awk -F'[,:]' '/#7F7F7F/ && !found { print $2; found = 1 }')
# Pointer pixel of a layout point: x * W / 32, y * H / 24 with W, H = size / 20.
W=$(( 1280 / 20 )); H=$(( (1024 - top) / 20 ))
at() { echo "$(( $1 * W / 32 )) $(( top + $2 * H / 24 ))"; }
xdotool mousemove $(at 250 150)
sleep 0.3
shot edit-tour-placing
xdotool click 1
sleep 0.5

# A new colour for the decay curve (palette entry 6, red) and a new symbol
# (diamond) through the curve chooser.
focus; keys alt+p c
dialog "Select  curve"; typed 1; keys Return
dialog "Select curve color"
for _ in 1 2 3 4 5 6 7; do keys Tab; done
shot edit-tour-colours
keys space
sleep 0.5
focus; keys alt+p s
dialog "Select  curve"; typed 1; keys Return
dialog "Select symbol"
keys Tab Tab Tab Tab
shot edit-tour-symbols
keys space
sleep 0.5

# The font: "Helv" (a sans face), not bold.
focus; keys alt+p f
dialog "Select font"
keys Up Up Up Up Up Up Up
xdotool key Tab space
sleep 0.2
shot edit-tour-font
keys Return
sleep 1

# The axis setup dialog from a double click on the X axis.
focus
xdotool mousemove $(at 300 387) click --repeat 2 --delay 80 1
sleep 0.8
shot edit-tour-axis-setup
keys Escape
sleep 0.5

# The legend window moved beside the plot keeps its place when the graph is
# redrawn (the grid switched off and on again rebuilds it).
legend_window=$(xdotool search --name '^Legend Box$' | tail -1)
xdotool windowmove "$legend_window" 1010 180
sleep 0.5
focus; keys alt+p g
focus; keys alt+p g
sleep 0.5
shot edit-tour-graph

# A limit that is not a number: the notice names the field and the axis
# setup stays open with what was typed.
focus
xdotool mousemove $(at 300 387) click --repeat 2 --delay 80 1
dialog "Axis setup"
keys Tab Tab; typed "28abc"
keys Return
dialog "Message"
shot edit-tour-refused-field
keys Return
dialog "Axis setup"
keys Escape
sleep 0.5

# The curve chooser lists each set with its number and name.
focus; keys alt+p c
dialog "Select  curve"
shot edit-tour-curve-chooser
keys Escape
sleep 0.5

# Load file with a name that is not there.
focus; keys ctrl+o
dialog "Load File"
keys ctrl+a; typed "missing.dat"; keys Return
dialog "Message"
shot edit-tour-file-not-found
keys Return
dialog "Load File"
keys Escape
sleep 0.5

# The preview: the page centred, the button below it.
focus; keys alt+f w
sleep 1.5
shot edit-tour-preview
keys Return
sleep 0.8

# The help window with its Close button.
focus; keys F1
sleep 1.5
shot edit-tour-help
keys Escape
sleep 0.5
echo "screenshots in $out"
