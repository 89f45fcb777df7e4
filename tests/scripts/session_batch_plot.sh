#!/bin/bash
# tessel-batch plot draws a session file (known by its first line, whatever
# its name) exactly as it draws the graph the session was made from, writes
# the same session again from it, and refuses a damaged one.
set -u
BUILD=$1
SOURCE=$2
BATCH="$BUILD/tessel-batch"
DATA="$SOURCE/tests/data/graph"
OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

fit=(--formula '[a]*exp(-[b]*x)+[c]' --init a=1000,b=0.5,c=10)
"$BATCH" plot "$DATA/damped_wave.dat" "$DATA/growth.dat" --round-ticks --size 800x600 --output "$OUT/direct.png" ||
  fail "plot the data"
"$BATCH" plot "$DATA/damped_wave.dat" "$DATA/growth.dat" --round-ticks --surface session --output "$OUT/graph.tessel" ||
  fail "write the session"
[ "$(head -n 1 "$OUT/graph.tessel")" = "TESSEL-SESSION" ] || fail "no magic line"
cp "$OUT/graph.tessel" "$OUT/graph-without-extension"
"$BATCH" plot "$OUT/graph-without-extension" --size 800x600 --output "$OUT/from-session.png" || fail "plot the session"
cmp -s "$OUT/direct.png" "$OUT/from-session.png" || fail "the session draws another picture"
"$BATCH" plot "$OUT/graph.tessel" --surface session --output "$OUT/again.tessel" || fail "write the session again"
cmp -s "$OUT/graph.tessel" "$OUT/again.tessel" || fail "the session written again differs"
"$BATCH" plot "$OUT/graph.tessel" --surface page --output "$OUT/page.svg" || fail "page picture of the session"

# With a fit: the fitted curve and the model are in the session too.
"$BATCH" plot "$SOURCE/examples/decay.dat" "${fit[@]}" --output "$OUT/fit-direct.png" || fail "plot with a fit"
"$BATCH" plot "$SOURCE/examples/decay.dat" "${fit[@]}" --surface session --output "$OUT/fit.tessel" ||
  fail "session with a fit"
grep -aq '^formula=\[a\]\*exp(-\[b\]\*x)+\[c\]$' "$OUT/fit.tessel" || fail "the model is not in the session"
"$BATCH" plot "$OUT/fit.tessel" --output "$OUT/fit-session.png" || fail "plot the fitted session"
cmp -s "$OUT/fit-direct.png" "$OUT/fit-session.png" || fail "the fitted session draws another picture"

# A damaged session is refused with its reason and status 1; no picture is written.
python3 - "$OUT/graph.tessel" "$OUT/damaged.tessel" <<'PY'
import sys
data = bytearray(open(sys.argv[1], "rb").read())
data[len(data) // 2] ^= 0x40
open(sys.argv[2], "wb").write(data)
PY
"$BATCH" plot "$OUT/damaged.tessel" --output "$OUT/damaged.png" 2>"$OUT/err"
[ $? -eq 1 ] || fail "a damaged session did not give status 1"
grep -q "The session file is damaged" "$OUT/err" || fail "no reason for the damaged session: $(cat "$OUT/err")"
[ -e "$OUT/damaged.png" ] && fail "a picture was written for a damaged session"
head -c 300 "$OUT/graph.tessel" >"$OUT/cut.tessel"
"$BATCH" plot "$OUT/cut.tessel" --output "$OUT/cut.png" 2>"$OUT/err" && fail "a cut session was drawn"
grep -q "The session file is incomplete" "$OUT/err" || fail "no reason for the cut session: $(cat "$OUT/err")"
echo "sessions drawn, written again and refused as expected"
