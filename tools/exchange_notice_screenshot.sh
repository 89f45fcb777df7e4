#!/usr/bin/env bash
# A screenshot of the running program after a sender was refused many times
# in a row: one notice, counting the refusals, over the graph that holds the
# well-formed set sent afterwards. On an X server of its own and a private
# session bus.
#   tools/exchange_notice_screenshot.sh BUILD_DIR OUT.png [REFUSALS]
set -euo pipefail
build=$(cd "$1" && pwd)
out=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
refusals=${3:-25}

. "$(dirname "$0")/xvfb_session.sh"
start_xvfb 1024x768
cat >"$xvfb_work/session.sh" <<'SESSION'
build=$1 out=$2 refusals=$3
"$build/tessel" >/dev/null 2>&1 &
app=$!
gdbus wait --session --timeout 20 org.tessel.Corvane
sleep 1
"$build/exchange_flood" --refusals "$refusals" >/dev/null
sleep 1
import -window root "$out"
kill "$app"; wait "$app" 2>/dev/null
SESSION
dbus-run-session -- bash "$xvfb_work/session.sh" "$build" "$out" "$refusals" 2>&1 | grep -v "Failed to set fd limit" || true
stop_xvfb
rm -rf "$xvfb_work"
echo "wrote $out"
