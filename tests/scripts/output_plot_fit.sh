#!/usr/bin/env bash
# tessel-batch plot with a fit: the fitted curve is drawn on the page picture
# (read back by libwmf), and a fit that cannot be made writes no picture.
set -euo pipefail
build=$1
source_dir=$2
batch="$build/tessel-batch"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export QT_QPA_PLATFORM=offscreen
fail() { echo "FAIL: $*" >&2; exit 1; }
data=$source_dir/examples/decay.dat

"$batch" plot "$data" --surface page --output plain.wmf 2>/dev/null || fail "plain plot"
"$batch" plot "$data" --formula '[a]*exp(-[b]*x)+[c]' --init a=1000,b=0.5,c=10 \
  --surface page --output fitted.wmf 2>/dev/null || fail "plot with a fit"
wmf2svg -o plain.svg plain.wmf || fail "libwmf: plain"
wmf2svg -o fitted.svg fitted.wmf || fail "libwmf: fitted"
lines() { grep -o '<line' "$1" | wc -l; }
added=$(( $(lines fitted.svg) - $(lines plain.svg) ))
# The fitted curve: 300 steps across the data, one line per step that moves
# to another device unit; the data symbols are the same in both.
[ "$added" -ge 250 ] && [ "$added" -le 300 ] || fail "the fitted curve added $added lines"
[ "$(grep -o '<polygon' fitted.svg | wc -l)" -eq "$(grep -o '<polygon' plain.svg | wc -l)" ] || fail "symbols differ"

# The window picture takes the same options.
"$batch" plot "$data" --formula '[a]*exp(-[b]*x)+[c]' --init a=1000,b=0.5,c=10 --output window.png 2>/dev/null ||
  fail "window picture with a fit"
[ -s window.png ] || fail "no window picture"

# Refused fits write nothing and fail.
for opts in "--formula [a]*exp(-[b]*x)+[c] --init q=1" "--model 99" "--formula x*2" "--model 1 --init a=0,b=0"; do
  # shellcheck disable=SC2086
  if "$batch" plot "$data" $opts --surface page --output refused.wmf 2>err.txt; then fail "accepted: $opts"; fi
  [ ! -e refused.wmf ] || fail "picture written for: $opts"
  [ -s err.txt ] || fail "no reason given for: $opts"
done
echo "plot with fit: ok"
