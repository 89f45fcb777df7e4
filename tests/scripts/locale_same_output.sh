#!/usr/bin/env bash
# Under a comma-decimal locale tessel-batch reads and writes numbers as under
# "C": the same points, fit, value and byte-identical PNG, SVG and WMF pictures
# of a fitted formula with a decimal point in it.
set -uo pipefail
build=$1
source_dir=$2
batch="$build/tessel-batch"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

comma=de_DE.UTF-8
[ "$(LC_ALL=$comma locale decimal_point 2>/dev/null)" = "," ] ||
  { echo "FAIL: the $comma locale is missing (scripts/setup generates it)"; exit 1; }

data=$source_dir/examples/decay.dat
printf '0.5 7.5e-400\n1.5 2.25\n1e999 3\n2.5 -4.75e-3\n' > "$work/odd.dat"
formula='[a]*exp(-[b]*x)+0.5*[c]'
init=a=1000,b=0.5,c=20

run_all() {  # LOCALE DIR
  local dir=$work/$2
  mkdir -p "$dir"
  export LC_ALL=$1
  "$batch" plot "$data" --formula "$formula" --init $init --size 800x600 --output "$dir/window.png" 2>>"$dir/err" ||
    fail "$1: window picture"
  "$batch" plot "$data" --formula "$formula" --init $init --surface page --output "$dir/page.svg" 2>>"$dir/err" ||
    fail "$1: SVG page"
  "$batch" plot "$data" --formula "$formula" --init $init --surface page --output "$dir/page.wmf" 2>>"$dir/err" ||
    fail "$1: WMF page"
  "$batch" fit "$data" --formula "$formula" --init $init > "$dir/fit.txt" 2>>"$dir/err" || fail "$1: fit"
  "$batch" fit "$data" --formula "$formula" --init $init --json > "$dir/fit.json" 2>>"$dir/err" || fail "$1: fit --json"
  "$batch" read "$work/odd.dat" > "$dir/read.txt" 2>>"$dir/err" || fail "$1: read"
  "$batch" eval "[a]*x+0.5" x=2.5 a=1.5 > "$dir/eval.txt" 2>>"$dir/err" || fail "$1: eval"
  unset LC_ALL
}
run_all C c
run_all "$comma" comma

for f in window.png page.svg page.wmf fit.txt fit.json read.txt eval.txt err; do
  cmp -s "$work/c/$f" "$work/comma/$f" || fail "$f differs between C and $comma"
done
[ "$(head -1 "$work/c/eval.txt")" = "4.25" ] || fail "eval gave $(head -1 "$work/c/eval.txt")"
grep -qx '0.5 0' "$work/c/read.txt" && grep -qx '2.5 -0.0047499999999999999' "$work/c/read.txt" ||
  fail "read gave $(cat "$work/c/read.txt")"

[ $failures -eq 0 ] && echo "all passed"
exit $failures
