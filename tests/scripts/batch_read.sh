#!/usr/bin/env bash
# tessel-batch read: points, summary, refused files and notices.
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
expect "no file named" 2 "" $'tessel-batch read: no file named\nusage: tessel-batch read FILE [--summary]' --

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

if ((failures)); then
  echo "$failures failure(s)"
  exit 1
fi
echo "all batch read checks passed"
