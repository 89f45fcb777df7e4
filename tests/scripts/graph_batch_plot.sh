#!/bin/bash
# tessel-batch plot writes PNG pictures of the size asked for, the same
# picture for the same data, a different one for different data, and
# refuses bad arguments and unreadable files with a non-zero status.
set -u
BUILD=$1
SOURCE=$2
BATCH="$BUILD/tessel-batch"
DATA="$SOURCE/tests/data/graph"
OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Width and height from the PNG header (big-endian at bytes 16..23).
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{printf "%dx%d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}'; }

for size in 640x480 1280x960 650x490 333x211; do
  "$BATCH" plot "$DATA/damped_wave.dat" "$DATA/growth.dat" --surface window --size $size --output "$OUT/a-$size.png" || fail "plot $size"
  [ "$(head -c 8 "$OUT/a-$size.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "not a PNG ($size)"
  [ "$(png_size "$OUT/a-$size.png")" = "$size" ] || fail "size $(png_size "$OUT/a-$size.png") instead of $size"
done

"$BATCH" plot "$DATA/damped_wave.dat" "$DATA/growth.dat" --size 640x480 --output "$OUT/again.png" || fail "plot again"
cmp -s "$OUT/a-640x480.png" "$OUT/again.png" || fail "the same data gave a different picture"
"$BATCH" plot "$DATA/damped_wave.dat" --size 640x480 --output "$OUT/one.png" || fail "plot one file"
cmp -s "$OUT/a-640x480.png" "$OUT/one.png" && fail "one curve drew the same picture as two"
"$BATCH" plot --size 640x480 --output "$OUT/empty.png" || fail "plot without files"
cmp -s "$OUT/one.png" "$OUT/empty.png" && fail "the empty window drew the curve"

# Round numbers change the scales of the window and of the page picture.
"$BATCH" plot "$DATA/damped_wave.dat" --size 640x480 --round-ticks --output "$OUT/round.png" || fail "plot --round-ticks"
cmp -s "$OUT/one.png" "$OUT/round.png" && fail "--round-ticks drew the same window picture"
"$BATCH" plot "$DATA/damped_wave.dat" --surface page --output "$OUT/whole.svg" || fail "page picture"
"$BATCH" plot "$DATA/damped_wave.dat" --surface page --round-ticks --output "$OUT/round.svg" || fail "page --round-ticks"
cmp -s "$OUT/whole.svg" "$OUT/round.svg" && fail "--round-ticks drew the same page picture"

"$BATCH" plot "$DATA/damped_wave.dat" --size 640 --output "$OUT/x.png" 2>/dev/null && fail "accepted a bad size"
"$BATCH" plot "$DATA/damped_wave.dat" --output "$OUT/x.wmf" 2>/dev/null
[ $? -eq 2 ] || fail "the window surface accepted a name that is not .png"
[ -e "$OUT/x.wmf" ] && fail "the window surface wrote a PNG under a .wmf name"
"$BATCH" plot "$DATA/damped_wave.dat" --size 640x480 2>/dev/null && fail "accepted a missing output"
"$BATCH" plot "$DATA/damped_wave.dat" --surface nowhere --output "$OUT/x.png" 2>/dev/null && fail "accepted an unknown surface"
"$BATCH" plot "$OUT/no-such-file.dat" --output "$OUT/x.png" 2>/dev/null && fail "plotted a missing file"
[ -e "$OUT/x.png" ] && fail "wrote a picture after an error"
# A picture that cannot be written completely leaves the old file as it was,
# says why and exits 1: under a file size limit, and on a really full disk
# (a tiny tmpfs, where mounting is allowed).
printf 'old picture\n' > "$OUT/kept.png"
(trap '' XFSZ; ulimit -f 4; "$BATCH" plot "$DATA/damped_wave.dat" --size 640x480 --output "$OUT/kept.png" 2>"$OUT/err")
[ $? -eq 1 ] || fail "a short write did not exit 1"
[ "$(cat "$OUT/kept.png")" = "old picture" ] || fail "a short write changed the old picture"
grep -q "cannot write $OUT/kept.png: " "$OUT/err" || fail "no reason for the short write: $(cat "$OUT/err")"
[ "$(ls "$OUT" | grep -c kept)" = 1 ] || fail "a short write left a file beside the old one"
mkdir "$OUT/full"
if mount -t tmpfs -o size=16k tmpfs "$OUT/full" 2>/dev/null; then
  printf 'old picture\n' > "$OUT/full/kept.png"
  dd if=/dev/zero of="$OUT/full/filler" bs=1k 2>/dev/null
  "$BATCH" plot "$DATA/damped_wave.dat" --size 640x480 --output "$OUT/full/kept.png" 2>"$OUT/err"
  status=$?
  old=$(cat "$OUT/full/kept.png")
  umount "$OUT/full"
  [ $status -eq 1 ] || fail "a full disk did not exit 1"
  [ "$old" = "old picture" ] || fail "a full disk changed the old picture"
  grep -q "No space left on device" "$OUT/err" || fail "no reason for the full disk: $(cat "$OUT/err")"
else
  echo "skip: no tmpfs can be mounted here"
fi
echo "PASS"
