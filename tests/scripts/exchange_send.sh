#!/usr/bin/env bash
# The running program receives sets pushed by tessel-send on a private session
# bus of its own (so that parallel tests cannot hold the bus name), reports
# refusals back to the sender, and starts normally without any session bus.
set -uo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen TESSEL_NO_WELCOME=1
export XDG_RUNTIME_DIR=$work/run; mkdir -m 700 "$XDG_RUNTIME_DIR"

for i in 1 2 3 4 5; do echo "$i $((i * i))"; done >"$work/a.dat"
for i in 1 2 3 4 5; do echo "$i, -$i"; done >"$work/b.dat"
for i in 1 2 3 4; do echo "$i $i"; done >"$work/short.dat"

cat >"$work/session.sh" <<'SESSION'
build=$1 work=$2
failures=0
expect() {  # expect STATUS WHAT COMMAND...
  local want=$1 what=$2; shift 2
  "$@" >"$work/out" 2>&1
  local got=$?
  if [ "$got" != "$want" ]; then
    echo "FAIL: $what: exit $got, expected $want"; cat "$work/out"; failures=$((failures + 1))
  else
    echo "ok: $what"
  fi
}
send=$build/tessel-send
expect 1 "no Tessel running" "$send" --demo 1,10
"$build/tessel" >"$work/tessel.log" 2>&1 &
tessel=$!
gdbus wait --session --timeout 20 org.tessel.Corvane || { echo "FAIL: Tessel never took its bus name"; cat "$work/tessel.log"; exit 1; }
expect 0 "demo set of 3 x 100" "$send" --demo 3,100 --name "Bus run" --segments 40,60
grep -q 'sent "Bus run": 3 member(s) of 100 points' "$work/out" || { echo "FAIL: no report of the set"; failures=$((failures + 1)); }
expect 0 "two files as members" "$send" --axes 0,1 --styles 1,2 "$work/a.dat" "$work/b.dat"
expect 0 "padded blocks" "$send" --pad --demo 1,30
expect 2 "members of different lengths" "$send" "$work/a.dat" "$work/short.dat"
expect 2 "unreadable file" "$send" "$work/missing.dat"
expect 3 "name of 15 characters refused" "$send" --demo 1,10 --name "fifteen chars!!"
grep -q "refused the set" "$work/out" || { echo "FAIL: refusal not reported"; failures=$((failures + 1)); }
expect 3 "segments not adding up refused" "$send" --demo 2,10 --segments 4,4
expect 2 "blocks over 16 MiB are not sent" "$send" --demo 1,4194305
expect 2 "a demo too large for one block is refused before it is made" timeout 20 "$send" --demo 15,100000000
expect 2 "a demo of 9e18 points per member is refused" timeout 20 "$send" --demo 2,9000000000000000000
expect 2 "a demo of countless empty members is refused" timeout 20 "$send" --demo 9000000000000000000,0
expect 3 "another application name" "$send" --application Excel --demo 1,10
expect 0 "a set after the refusals" "$send" --demo 2,20
kill -0 "$tessel" || { echo "FAIL: Tessel ended"; cat "$work/tessel.log"; exit 1; }
kill "$tessel"; wait "$tessel"
exit $failures
SESSION
dbus-run-session -- bash "$work/session.sh" "$build" "$work" 2>&1 | grep -v "Failed to set fd limit"
status=${PIPESTATUS[0]}

# The bus going away under a running program leaves it running.
if bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1 2>/dev/null); then
  address=$(echo "$bus" | sed -n 1p); daemon=$(echo "$bus" | sed -n 2p)
  DBUS_SESSION_BUS_ADDRESS=$address "$build/tessel" >"$work/lost.log" 2>&1 &
  tessel=$!
  if DBUS_SESSION_BUS_ADDRESS=$address gdbus wait --session --timeout 20 org.tessel.Corvane; then
    kill "$daemon"
    sleep 2
    if kill -0 "$tessel" 2>/dev/null; then
      echo "ok: keeps running when the bus goes away"
    else
      echo "FAIL: Tessel ended with the bus"; cat "$work/lost.log"; status=1
    fi
  else
    echo "FAIL: Tessel never took its bus name on its own bus"; status=1
    kill "$daemon"
  fi
  kill "$tessel" 2>/dev/null; wait "$tessel" 2>/dev/null
else
  echo "FAIL: could not start a bus daemon"; status=1
fi

# Without a session bus the program still starts and keeps running.
DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus" "$build/tessel" >"$work/nobus.log" 2>&1 &
tessel=$!
sleep 3
if kill -0 "$tessel" 2>/dev/null; then
  echo "ok: starts without a session bus"
  kill "$tessel"; wait "$tessel" 2>/dev/null
else
  echo "FAIL: Tessel did not keep running without a session bus"; cat "$work/nobus.log"; status=1
fi
exit "$status"
