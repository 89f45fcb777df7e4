#!/bin/bash
# tessel-batch fit and eval: output format, values and failure status.
set -u
BUILD="$1"
SOURCE="$2"
BATCH="$BUILD/tessel-batch"
DATA="$SOURCE/tests/data/nist"
failures=0
TMPDIR_FIT=$(mktemp -d)
trap 'rm -rf "$TMPDIR_FIT"' EXIT
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

expect_output() {  # expected-text command...
  local expected="$1"; shift
  local got
  got=$("$@" 2>/dev/null)
  [ "$got" = "$expected" ] || fail "$* gave '$got', expected '$expected'"
}

expect_output $'-5\nmath_error 0' "$BATCH" eval "2*-3+1"
expect_output $'10\nmath_error 0' "$BATCH" eval "2x" x=5
expect_output $'14\nmath_error 0' "$BATCH" eval "[a]+[b]*x" x=4 a=2 b=3
expect_output $'64\nmath_error 0' "$BATCH" eval "2^3^2"
expect_output $'0\nmath_error 1' "$BATCH" eval "x/(x-1)" x=1
expect_output $'1\nmath_error 1' "$BATCH" eval "exp(x)" x=800

# Refused formulas: the notice on standard error, status 1.
err=$("$BATCH" eval "y+1" 2>&1 >/dev/null); status=$?
[ $status -eq 1 ] || fail "eval of a refused formula exits $status"
[ "$err" = "Equation contains illegal characters" ] || fail "eval notice was '$err'"
err=$("$BATCH" eval "2+" 2>&1 >/dev/null); status=$?
[ $status -eq 1 ] && [ "$err" = $'Syntax error detected\nat character 3' ] || fail "syntax error gave $status '$err'"

# Long formulas (a command-line argument holds at most 128 KiB): they compile
# without a deep stack; nesting past 1000 levels is refused with its position.
long=$(printf 'x%.0s' $(seq 1 60000))
expect_output $'1\nmath_error 0' "$BATCH" eval "$long" x=1
expect_output $'-2\nmath_error 0' "$BATCH" eval -- "$(printf -- '-%.0s' $(seq 1 60001))x" x=2
expect_output $'120000\nmath_error 0' "$BATCH" eval "$(printf 'x+%.0s' $(seq 1 59999))x" x=2
deep="$(printf '(%.0s' $(seq 1 50000))x$(printf ')%.0s' $(seq 1 50000))"
err=$("$BATCH" eval "$deep" x=1 2>&1 >/dev/null); status=$?
[ $status -eq 1 ] && [ "$err" = $'Formula nested too deeply (at most 1000 levels)\nat character 1001' ] ||
  fail "50,000 nested parentheses gave $status '$err'"

# A fit: one line per parameter, then chi2 and iterations.
out=$("$BATCH" fit "$DATA/Misra1a.xy" --formula "[a]*(1-exp(-[b]*x))" --init a=500,b=1e-4 --precision 1e-10)
status=$?
[ $status -eq 0 ] || fail "fit exits $status"
lines=$(echo "$out" | wc -l)
[ "$lines" -eq 4 ] || fail "fit printed $lines lines"
echo "$out" | awk '
  $1 == "a" { ok_a = ($2 > 238.942128 && $2 < 238.942131 && $3 > 2.70700 && $3 < 2.70701) }
  $1 == "b" { ok_b = ($2 > 5.50156e-4 && $2 < 5.50157e-4) }
  $1 == "chi2" { ok_c = ($2 > 1.24e13 && $2 < 1.25e13) }
  $1 == "iterations" { ok_i = ($2 > 0) }
  END { exit !(ok_a && ok_b && ok_c && ok_i) }' || fail "fit results: $out"

# --timing adds the time of the fit alone as a last line; the results stay.
timed=$("$BATCH" fit "$DATA/Misra1a.xy" --formula "[a]*(1-exp(-[b]*x))" --init a=500,b=1e-4 --precision 1e-10 --timing)
[ "$(echo "$timed" | head -n 4)" = "$out" ] || fail "--timing changed the results: $timed"
echo "$timed" | awk 'NR == 5 { ok = ($1 == "fit_seconds" && $2 ~ /^[0-9]+\.[0-9]+$/ && NF == 2) } END { exit !(ok && NR == 5) }' ||
  fail "--timing printed: $timed"

# A catalogue model with a fixed parameter keeps it.
out=$("$BATCH" fit "$DATA/Misra1a.xy" --model 6 --degree 2 --init a=1.5 --fixed a)
echo "$out" | awk '$1 == "a" { exit !($2 == 1.5 && $3 == 0) }' || fail "fixed parameter: $out"

# Parameters the data do not determine: the fit is reported, their deviations
# print as nan and one line on standard error names them.
printf '1 1\n1 2\n1 3\n1 5\n' > "$TMPDIR_FIT/same-x.dat"
check_undetermined() {  # names data formula init
  local names="$1" data="$2" formula="$3" init="$4" out err status
  out=$("$BATCH" fit "$data" --formula "$formula" --init "$init" 2>"$TMPDIR_FIT/err"); status=$?
  err=$(cat "$TMPDIR_FIT/err")
  [ $status -eq 0 ] || fail "$formula on $data from $init exits $status ($err)"
  echo "$out" | awk '$1 == "a" || $1 == "b" { if ($3 != "nan") bad = 1; n++ } END { exit bad || n != 2 }' ||
    fail "$formula on $data from $init printed: $out"
  [ "$(grep -c 'standard deviation' <<<"$err")" -eq 1 ] &&
    grep -qx "standard deviation not determined by the data: $names" <<<"$err" ||
    fail "$formula on $data from $init said '$err'"
}
check_undetermined "a, b" "$SOURCE/examples/decay.dat" "[a]*[b]" a=1,b=1
check_undetermined "a, b" "$SOURCE/examples/decay.dat" "[a]*[b]" a=100,b=1
check_undetermined "a, b" "$TMPDIR_FIT/same-x.dat" "[a]*exp([b]*x)" a=1,b=0.1
# A well-posed fit says nothing on standard error.
err=$("$BATCH" fit "$DATA/Misra1a.xy" --formula "[a]*(1-exp(-[b]*x))" --init a=500,b=1e-4 2>&1 >/dev/null)
[ -z "$err" ] || fail "a determined fit said '$err'"

# Failures.
"$BATCH" fit "$DATA/Misra1a.xy" --model 6 --degree 12 >/dev/null 2>&1 && fail "degree 12 accepted"

# Refused fits print the refusing notice once on standard error, status 1;
# plot prints it again as its reason.
printf '1 2\n2 3\n3 5\n' > "$TMPDIR_FIT/three.dat"
for i in $(seq 1 12); do echo "$i 1"; done > "$TMPDIR_FIT/ones.dat"
refusals=(
  # notice | file | fit options (one word each)
  "Non valid parameter|$DATA/Misra1a.xy|--model 6 --degree 12"
  "Non valid parameter|$DATA/Misra1a.xy|--model 10 --exponentials 1"
  "Equation contains illegal characters|$DATA/Misra1a.xy|--formula [a]*x;"
  $'Syntax error detected\nat character 8'"|$DATA/Misra1a.xy|--formula [a]*(x+"
  "Too many fitting parameters (at most 10)|$DATA/Misra1a.xy|--formula [a]+[b]+[c]+[d]+[e]+[f]+[g]+[h]+[i]+[j]+[k]"
  "Function contains no fitting parameters|$DATA/Misra1a.xy|--formula 2*x"
  "Too many fitting parameters|$TMPDIR_FIT/three.dat|--formula [a]+[b]*x+[c]*x^2"
  "Non valid parameter|$DATA/Misra1a.xy|--formula [a]*x+[b] --precision 0"
  "Function contains no fitting parameters|$DATA/Misra1a.xy|--formula [a]*x+[b] --fixed a,b"
  # The matrix becomes singular after the first iteration.
  $'Singular matrix\nSelect different initial values.'"|$TMPDIR_FIT/ones.dat|--formula [a]/([b]-x) --init a=-1,b=1"
)
for refusal in "${refusals[@]}"; do
  IFS='|' read -r -d '' notice file options <<<"$refusal"
  options=${options%$'\n'}
  read -r -a words <<<"$options"
  err=$("$BATCH" fit "$file" "${words[@]}" 2>&1 >/dev/null); status=$?
  [ $status -eq 1 ] && [ "$err" = "$notice" ] || fail "fit $options gave $status '$err'"
  "$BATCH" plot "$file" "${words[@]}" --output "$TMPDIR_FIT/refused.png" >/dev/null 2>"$TMPDIR_FIT/err"; status=$?
  err=$(grep -v '^QStandardPaths' "$TMPDIR_FIT/err")
  [ $status -eq 1 ] && [ "$err" = "$notice"$'\n'"tessel-batch plot: $notice" ] || fail "plot $options gave $status '$err'"
done
err=$("$BATCH" fit "$DATA/Misra1a.xy" --formula "[a]*x+[b]-[b]" 2>&1 >/dev/null); status=$?
[ $status -eq 1 ] || fail "singular fit exits $status"
case "$err" in *"Singular matrix"*"Cannot solve"*) ;; *) fail "singular fit said '$err'" ;; esac
"$BATCH" fit "$DATA/no-such-file.xy" --model 8 >/dev/null 2>&1 && fail "missing file accepted"

[ $failures -eq 0 ] && echo "all passed"
exit $failures
