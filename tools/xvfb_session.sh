# Sourced by the screenshot tools: the program on an X server of its own,
# without a window manager.
#   start_xvfb WxH   starts Xvfb on a free display and exports DISPLAY
#   stop_xvfb        ends it (and the program started as $app, if any)
#   start_tessel BUILD_DIR [ARG...]
#                    starts the program there and waits for its main window:
#                    sets $app (its process) and $wid (the window)
xvfb_work=$(mktemp -d)
export XDG_RUNTIME_DIR=$xvfb_work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export TESSEL_NO_WELCOME=1
unset QT_QPA_PLATFORM

start_xvfb() {
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$xvfb_work/display" 2>/dev/null &
  xvfb=$!
  for _ in $(seq 300); do [ -s "$xvfb_work/display" ] && break; sleep 0.1; done
  export DISPLAY=:$(cat "$xvfb_work/display")
}

stop_xvfb() {
  for pid in ${app:-} ${xvfb:-}; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  app= xvfb=
  rm -f "$xvfb_work/display"
}

start_tessel() {
  local build=$1
  shift
  "$build/tessel" "$@" >/dev/null 2>&1 &
  app=$!
  wid=$(xdotool search --sync --name '^Tessel 1.8$' | head -1)
}
