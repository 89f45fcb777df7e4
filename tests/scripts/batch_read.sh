#!/usr/bin/env bash
# tessel-batch read: points, summary, refused files and notices; tables with
# --columns, also for fit and plot.
set -u
build=$1
batch="$build/tessel-batch"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# expect NAME STATUS STDOUT STDERR -- ARGS...
expect() {
  local name=$1 want_status=$2 want_out=$3 want_err=$4
  shift 5
  local out err status
  out=$("$batch" read "$@" 2>"$work/stderr")
  status=$?
  err=$(cat "$work/stderr")
  if [[ $status != "$want_status" || "$out" != "$want_out" || "$err" != "$want_err" ]]; then
    echo "FAIL $name: status $status (want $want_status)"
    echo "  stdout: $(printf %q "$out") want $(printf %q "$want_out")"
    echo "  stderr: $(printf %q "$err") want $(printf %q "$want_err")"
    failures=$((failures + 1))
  fi
}

printf '1 2\n2,3.5\n3\t-4e-3\n' > "$work/plain.dat"
expect "points" 0 $'1 2\n2 3.5\n3 -0.0040000000000000001' "" -- "$work/plain.dat"
expect "summary" 0 $'points 3\nx 1 3\ny -0.0040000000000000001 3.5' "" -- "$work/plain.dat" --summary

printf '3 30\n2 20\n1 10\n' > "$work/falling x.dat"
expect "falling x is reversed" 0 $'1 10\n2 20\n3 30' "" -- "$work/falling x.dat"

printf 'time volts\n1 2\n' > "$work/\$(touch pwned) 'q' ;&.dat"
expect "skipped line, shell characters in the name" 0 "1 2" "Lines skipped: 1 (line 1)" -- "$work/\$(touch pwned) 'q' ;&.dat"
[[ -e pwned || -e "$work/pwned" ]] && { echo "FAIL: a file name was run by a shell"; failures=$((failures + 1)); }

printf '1 2\n3 4 5\n' > "$work/three.dat"
expect "three columns on the last line" 1 "" "Error reading file" -- "$work/three.dat"
head -c 300 /dev/zero | tr '\0' 7 > "$work/long.dat"
expect "line too long" 1 "" "Too many columns on file" -- "$work/long.dat"
printf '1 2\r3 4\r5 6\r' > "$work/cr.dat"
expect "carriage returns alone" 1 "" "Error reading file" -- "$work/cr.dat"
head -c 20000 /dev/urandom > "$work/random.bin"
"$batch" read "$work/random.bin" >/dev/null 2>&1
status=$?
[[ $status == 1 ]] || { echo "FAIL random bytes: status $status"; failures=$((failures + 1)); }
expect "missing file" 1 "" "Error opening file" -- "$work/missing.dat"
expect "no file named" 2 "" $'tessel-batch read: no file named\nusage: tessel-batch read FILE [--summary] [--columns X,Y[,S] [OPTION...]]' --

# A named pipe is read once as a stream; a silent one is given up.
mkfifo "$work/pipe"
printf '1 2\nx y\n3 4\n' > "$work/pipe" &
expect "named pipe" 0 $'1 2\n3 4' "Lines skipped: 1 (line 2)" -- "$work/pipe"
wait
sleep 30 > "$work/pipe" &
silent=$!
expect "silent named pipe" 1 "" "Error reading file" -- "$work/pipe"
kill "$silent" 2>/dev/null; wait "$silent" 2>/dev/null

# A file without line breaks is decided from its first line, however large
# (sparse files of 16 GiB; the timeout only guards against a hang).
printf '1 2\n' > "$work/sparse-after-a-line.dat"
sparse=(sparse.dat sparse-after-a-line.dat)
truncate -s 16G "$work/sparse.dat" "$work/sparse-after-a-line.dat" || { echo "skip: no sparse files here"; sparse=(); }
for f in "${sparse[@]}"; do
  out=$(timeout 60 "$batch" read "$work/$f" 2>&1)
  status=$?
  [[ $status == 1 && $out == "Too many columns on file" ]] || {
    echo "FAIL $f: status $status, $(printf %q "$out")"; failures=$((failures + 1)); }
done

# Tables: --columns, --delimiter and --decimal-comma (fit and plot take them too).
printf '\xEF\xBB\xBF# logger 2\ntime;"U mV";err\n0,5;1,5;0,1\n1;2,5;0,2\n1,5;;0,1\n' > "$work/lab.csv"
expect "names, decimal commas, sigma" 0 $'0.5 1.5 0.10000000000000001\n1 2.5 0.20000000000000001' \
  "Lines skipped: 1 (line 5)" -- "$work/lab.csv" --columns 'time,U mV,err'
expect "numbers from 1" 0 $'1.5 0.5\n2.5 1' "Lines skipped: 1 (line 5)" -- "$work/lab.csv" --columns 2,1
expect "summary" 0 $'points 2\nx 0.5 1\ny 1.5 2.5' "Lines skipped: 1 (line 5)" -- "$work/lab.csv" --columns 1,2 --summary

printf '0,5\t1,5\n1,5\t2,5\n' > "$work/tabs.txt"
expect "tab and decimal comma detected" 0 $'0.5 1.5\n1.5 2.5' "" -- "$work/tabs.txt" --columns 1,2
printf '1,5 2,5\n3,5 4\n' > "$work/spaces.txt"
expect "decimal comma given" 0 $'1.5 2.5\n3.5 4' "" -- "$work/spaces.txt" --columns 1,2 --decimal-comma
printf '1;2,5\n' > "$work/semi.txt"
expect "delimiter given" 0 "1 2.5" "" -- "$work/semi.txt" --columns 1,2 --delimiter semicolon
expect "Load file's rules without --columns" 1 "" "Error reading file" -- "$work/lab.csv"

printf 'x y s\n1 2 0.5\n2 3 0\n' > "$work/zero.txt"
expect "sigma of zero" 1 "" $'The error column holds a value that is not positive:\nthe table was not imported' \
  -- "$work/zero.txt" --columns 1,2,3
expect "unknown column" 2 "" $'tessel-batch read: no column "volts" in '"$work/zero.txt"$'\nusage: tessel-batch read FILE [--summary] [--columns X,Y[,S] [OPTION...]]' \
  -- "$work/zero.txt" --columns x,volts
expect "one column" 2 "" $'tessel-batch read: --columns takes X,Y or X,Y,S\nusage: tessel-batch read FILE [--summary] [--columns X,Y[,S] [OPTION...]]' \
  -- "$work/zero.txt" --columns 1
expect "unknown delimiter" 2 "" $'tessel-batch read: unknown delimiter "pipe" (whitespace, tab, comma or semicolon)\nusage: tessel-batch read FILE [--summary] [--columns X,Y[,S] [OPTION...]]' \
  -- "$work/zero.txt" --columns 1,2 --delimiter pipe
expect "delimiter without columns" 2 "" $'tessel-batch read: --delimiter and --decimal-comma need --columns\nusage: tessel-batch read FILE [--summary] [--columns X,Y[,S] [OPTION...]]' \
  -- "$work/zero.txt" --delimiter tab

# fit and plot take the same options: y = 1 + 2x in the third column.
printf 'n,junk,y\n0,a,1\n1,b,3\n2,c,5\n3,d,7\n' > "$work/line.csv"
out=$("$batch" fit "$work/line.csv" --columns n,y --formula '[a]+[b]*x' 2>&1)
status=$?
awk '$1 == "a" { a = $2 } $1 == "b" { b = $2 } END { exit !(a > 0.999999 && a < 1.000001 && b > 1.999999 && b < 2.000001) }' <<<"$out" ||
  { echo "FAIL fit --columns: status $status, $(printf %q "$out")"; failures=$((failures + 1)); }
# A third column weights the fit.
printf 'x,y,s\n0,1.1,0.1\n1,2.9,0.2\n2,5.2,0.1\n3,7.1,1\n4,8.7,2\n' > "$work/errors.csv"
weighted=$("$batch" fit "$work/errors.csv" --columns 1,2,3 --formula '[a]+[b]*x' --json 2>&1)
plain=$("$batch" fit "$work/errors.csv" --columns 1,2 --formula '[a]+[b]*x' --json 2>&1)
[[ $weighted == *'"weighted": true'* && $plain == *'"weighted": false'* ]] ||
  { echo "FAIL fit --columns X,Y,S is not weighted: $(printf %q "$weighted")"; failures=$((failures + 1)); }
"$batch" plot "$work/line.csv" --columns 1,3 --output "$work/line.png" 2>"$work/stderr"
status=$?
[[ $status == 0 && -s "$work/line.png" ]] || { echo "FAIL plot --columns: status $status, $(cat "$work/stderr")"; failures=$((failures + 1)); }

if ((failures)); then
  echo "$failures failure(s)"
  exit 1
fi
echo "all batch read checks passed"
