#!/usr/bin/env bash
# A hostile sender cannot knock over the running program: refused sets in a
# row and refused blocks of 16 MiB and more leave it answering state(),
# taking a well-formed set afterwards, with memory that does not grow with the
# number of refusals. (bench/exchange_flood.sh runs the long version.)
set -uo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen TESSEL_NO_WELCOME=1
export XDG_RUNTIME_DIR=$work/run; mkdir -m 700 "$XDG_RUNTIME_DIR"

cat >"$work/session.sh" <<'SESSION'
build=$1 work=$2
failures=0
"$build/tessel" >"$work/tessel.log" 2>&1 &
tessel=$!
gdbus wait --session --timeout 20 org.tessel.Corvane || { echo "FAIL: Tessel never took its bus name"; exit 1; }
rss() { awk '/^VmRSS/ {print $2}' "/proc/$tessel/status"; }
flood() {  # flood WHAT ARGS...: runs the sender, checks that Tessel answered and took the set after
  local what=$1; shift
  if ! timeout 120 "$build/exchange_flood" "$@" >"$work/out" 2>&1; then
    echo "FAIL: $what"; cat "$work/out"; failures=$((failures + 1)); return
  fi
  # No timing threshold: the sender fails when state() gets no answer at all.
  local ms; ms=$(awk '/^state_ms/ {print $2}' "$work/out")
  echo "ok: $what ($(grep ^refused "$work/out"), state() in $ms ms, RSS $(rss) kB)"
}
growth() {  # growth WHAT BEFORE LIMIT_KB
  local now; now=$(rss)
  if [ $((now - $2)) -gt "$3" ]; then
    echo "FAIL: $1: memory grew by $((now - $2)) kB"; failures=$((failures + 1))
  else
    echo "ok: $1: memory grew by $((now - $2)) kB"
  fi
}
flood "200 refused sets" --refusals 200
start=$(rss)
flood "1000 more refused sets" --refusals 1000
growth "1000 refused sets" "$start" 10240
flood "3 refused blocks of 16 MiB" --big 3
after_three=$(rss)
flood "10 more refused blocks of 16 MiB" --big 10
growth "10 blocks of 16 MiB" "$after_three" 20480
growth "all refusals" "$start" 81920
flood "8 oversized blocks without waiting for replies" --burst 8
flood "a block of 63 MiB" --huge 63
flood "a block of 64 MiB" --huge 64
kill -0 "$tessel" || { echo "FAIL: Tessel ended"; cat "$work/tessel.log"; exit 1; }
if grep -q "Socket notifiers cannot be enabled" "$work/tessel.log"; then
  echo "FAIL: the bus connection was switched off"; failures=$((failures + 1))
fi
kill "$tessel"; wait "$tessel"
exit $failures
SESSION
dbus-run-session -- bash "$work/session.sh" "$build" "$work" 2>&1 | grep -v "Failed to set fd limit"
exit "${PIPESTATUS[0]}"
