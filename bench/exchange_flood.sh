#!/usr/bin/env bash
# The long version of tests/scripts/exchange_hostile.sh: the running program
# against 10,000 refused sets in a row, 50 refused 16 MiB blocks and single
# blocks of 63 and 64 MiB, on a private session bus. Prints the time each run
# took, the slowest state() answer after it and the program's memory.
#   bash bench/exchange_flood.sh BUILD_DIR [REFUSALS] [BIG_BLOCKS]
set -uo pipefail
build=$(cd "${1:?usage: exchange_flood.sh BUILD_DIR [REFUSALS] [BIG_BLOCKS]}" && pwd)
refusals=${2:-10000}
big=${3:-50}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen TESSEL_NO_WELCOME=1
export XDG_RUNTIME_DIR=$work/run; mkdir -m 700 "$XDG_RUNTIME_DIR"
cat >"$work/session.sh" <<'SESSION'
build=$1 refusals=$2 big=$3
"$build/tessel" >/dev/null 2>&1 &
tessel=$!
gdbus wait --session --timeout 20 org.tessel.Corvane || { echo "Tessel never took its bus name"; exit 1; }
sleep 0.5
rss() { awk '/^VmRSS/ {print $2}' "/proc/$tessel/status"; }
echo "RSS at start: $(rss) kB"
run() {
  local what=$1; shift
  local t0; t0=$(date +%s.%N)
  local out; out=$(timeout 600 "$build/exchange_flood" "$@" 2>&1 | tr '\n' ' ')
  local t1; t1=$(date +%s.%N)
  printf '%-28s %6.2f s   %s  RSS %s kB\n' "$what" "$(echo "$t1 - $t0" | bc)" "$out" "$(rss)"
}
run "$refusals refused sets" --refusals "$refusals"
run "$big refused 16 MiB blocks" --big "$big"
run "a block of 63 MiB" --huge 63
run "a block of 64 MiB" --huge 64
kill -0 "$tessel" && echo "Tessel still running" || echo "Tessel ENDED"
kill "$tessel"; wait "$tessel" 2>/dev/null
SESSION
dbus-run-session -- bash "$work/session.sh" "$build" "$refusals" "$big" 2>&1 | grep -v "Failed to set fd limit"
