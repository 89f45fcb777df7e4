#!/usr/bin/env bash
# Builds the libFuzzer harnesses of the data file reader and the session reader
# and runs every file of each seed corpus through its harness once (the harness
# checks the reader's invariants on each), plus a short fuzzing run from it.
set -euo pipefail
build=$1
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Built in the test's own directory: two runs on one build tree would
# otherwise rebuild the harness under each other's feet.
out=$work/fuzz
bash "$source_dir/tools/fuzz/build.sh" "$out" >/dev/null
mkdir "$work/reader"
cp "$source_dir"/tests/data/fuzz-corpus/* "$work/reader/"
cd "$work"
"$out/reader_fuzz" -runs=0 "$work/reader" 2>"$work/seeds.log" || { cat "$work/seeds.log"; exit 1; }
"$out/reader_fuzz" -max_total_time=20 -max_len=1000 "$work/reader" 2>"$work/fuzz.log" || { tail -40 "$work/fuzz.log"; exit 1; }
mkdir "$work/session"
cp "$source_dir"/tests/data/session-fuzz-corpus/* "$work/session/"
"$out/session_fuzz" -runs=0 "$work/session" 2>"$work/session-seeds.log" || { cat "$work/session-seeds.log"; exit 1; }
"$out/session_fuzz" -max_total_time=10 -max_len=4000 "$work/session" 2>"$work/session-fuzz.log" ||
  { tail -40 "$work/session-fuzz.log"; exit 1; }
echo "seed corpora and the 20- and 10-second runs passed"
