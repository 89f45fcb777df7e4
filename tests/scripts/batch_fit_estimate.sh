#!/bin/bash
# tessel-batch fit --estimate: fits that start from values estimated from the data.
set -u
BUILD="$1"
SOURCE="$2"
BATCH="$BUILD/tessel-batch"
DATA="$SOURCE/tests/data/nist"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# value NAME OUTPUT: the value printed for NAME.
value() { echo "$2" | awk -v n="$1" '$1 == n { print $2 }'; }
# close A B DIGITS: A and B agree to DIGITS significant digits.
close() { awk -v a="$1" -v b="$2" -v d="$3" 'BEGIN { e = a - b; if (e < 0) e = -e; m = b < 0 ? -b : b;
  exit !(a != "" && e <= m * 10 ^ -d) }'; }

# No starting values at all: the certified values of NIST problems.
check_certified() {  # file formula name=value...
  local file="$1" formula="$2"; shift 2
  local out
  out=$("$BATCH" fit "$DATA/$file" --formula "$formula" --estimate --precision 1e-15 2>&1) || fail "$file: $out"
  for pair in "$@"; do
    close "$(value "${pair%%=*}" "$out")" "${pair#*=}" 6 || fail "$file ${pair%%=*}: $out"
  done
}
check_certified Misra1a.xy "[a]*(1-exp(-[b]*x))" a=238.94212918 b=0.00055015643181
check_certified Rat42.xy "[a]/(1+exp([b]-[c]*x))" a=72.462237576 b=2.6180768402 c=0.067359200066
check_certified MGH10.xy "[a]*exp([b]/(x+[c]))" a=0.005609636471 b=6181.3463463 c=345.22363462
check_certified Bennett5.xy "[a]*([b]+x)^(-1/[c])" a=-2523.5058043 b=46.736564644 c=0.93218483193

# A catalogue model: the example decay fits as from the values the user would type.
typed=$("$BATCH" fit "$SOURCE/examples/decay.dat" --model 3 --init a=40,b=1000,c=-0.4 --precision 1e-12)
estimated=$("$BATCH" fit "$SOURCE/examples/decay.dat" --model 3 --estimate --precision 1e-12)
for p in a b c; do
  close "$(value $p "$estimated")" "$(value $p "$typed")" 6 || fail "decay $p: '$estimated' against '$typed'"
done
# From zeros the same fit ends in a singular matrix.
"$BATCH" fit "$SOURCE/examples/decay.dat" --model 3 >/dev/null 2>&1 && fail "decay from zeros fitted"

# A value given with --init is not estimated: fixed at it, the rest follows.
out=$("$BATCH" fit "$DATA/Misra1a.xy" --model 8 --init a=5 --fixed a --estimate)
[ "$(value a "$out")" = 5 ] || fail "held value moved: $out"
slope=$(awk '{ sxy += $1 * ($2 - 5); sxx += $1 * $1 } END { printf "%.12g", sxy / sxx }' "$DATA/Misra1a.xy")
close "$(value b "$out")" "$slope" 8 || fail "slope with the intercept held: $out (expected $slope)"

# Every run gives the same numbers.
first=$("$BATCH" fit "$DATA/Eckerle4.xy" --formula "([a]/[b])*exp(-0.5*((x-[c])/[b])^2)" --estimate)
second=$("$BATCH" fit "$DATA/Eckerle4.xy" --formula "([a]/[b])*exp(-0.5*((x-[c])/[b])^2)" --estimate)
[ -n "$first" ] && [ "$first" = "$second" ] || fail "two runs differ: '$first' and '$second'"

[ $failures -eq 0 ] && echo "all passed"
exit $failures
