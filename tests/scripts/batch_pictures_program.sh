#!/usr/bin/env bash
# tessel-batch loads no Qt, CUPS or D-Bus library; its plot command hands the
# command line to tessel-batch-pictures unchanged, found beside the program
# (also through a symbolic link and without /proc), and says so when it is
# missing.
set -u
build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
batch=$build/tessel-batch
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
data=$source_dir/tests/data/graph/damped_wave.dat

needed=$(readelf -d "$batch" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
[ -n "$needed" ] || fail "readelf lists no libraries of tessel-batch"
grep -E 'Qt|cups|dbus' <<<"$needed" && fail "tessel-batch links the libraries above"

"$batch" plot "$data" --output "$work/direct.png" || fail "plot exits $?"
[ -s "$work/direct.png" ] || fail "plot wrote no picture"

# The arguments arrive as given: a file named like an option after "--", the
# exit statuses of a refused surface (2) and of a missing file (1).
cp "$data" "$work/--wave.dat"
(cd "$work" && "$batch" plot --output dashed.png -- --wave.dat) || fail "plot -- --wave.dat exits $?"
cmp -s "$work/direct.png" "$work/dashed.png" || fail "the file after -- gave another picture"
"$batch" plot "$data" --surface nowhere --output "$work/x.png" 2>"$work/err"
status=$?
[ $status = 2 ] || fail "an unknown surface exits $status"
grep -q 'unknown surface "nowhere"' "$work/err" || fail "unknown surface said: $(cat "$work/err")"
"$batch" plot "$work/none.dat" --output "$work/x.png" 2>/dev/null
status=$?
[ $status = 1 ] || fail "a missing file exits $status"

mkdir "$work/links"
ln -s "$batch" "$work/links/tb"
"$work/links/tb" plot "$data" --output "$work/linked.png" || fail "plot through a symbolic link exits $?"
cmp -s "$work/direct.png" "$work/linked.png" || fail "plot through a symbolic link drew another picture"

if unshare --mount --propagation private true 2>/dev/null; then
  unshare --mount --propagation private bash -c 'mount -t tmpfs none /proc && "$0" plot "$1" --output "$2"' \
    "$batch" "$data" "$work/no-proc.png" || fail "plot without /proc exits $?"
  cmp -s "$work/direct.png" "$work/no-proc.png" || fail "plot without /proc drew another picture"
else
  echo "no mount namespace here: the run without /proc is left out"
fi

mkdir "$work/alone"
cp "$batch" "$work/alone/"
"$work/alone/tessel-batch" read "$data" --summary >/dev/null || fail "read without the picture program exits $?"
"$work/alone/tessel-batch" plot "$data" --output "$work/x.png" 2>"$work/err"
status=$?
[ $status = 1 ] || fail "plot without the picture program exits $status"
grep -q 'tessel-batch-pictures' "$work/err" || fail "plot without the picture program said: $(cat "$work/err")"

if ((failures)); then
  echo "$failures failure(s)"
  exit 1
fi
echo "tessel-batch and its picture program: all checks passed"
