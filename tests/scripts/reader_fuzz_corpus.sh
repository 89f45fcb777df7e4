#!/usr/bin/env bash
# Builds the reader's libFuzzer harness and runs every file of the seed corpus
# through it once (the harness checks the reader's invariants on each), plus a
# short fuzzing run from that corpus.
set -euo pipefail
build=$1
source_dir=$2
out="$(cd "$build" && pwd)/fuzz"
bash "$source_dir/tools/fuzz/build.sh" "$out" >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$source_dir"/tests/data/fuzz-corpus/* "$work/"
cd "$work"
"$out/reader_fuzz" -runs=0 "$work" 2>"$work/seeds.log" || { cat "$work/seeds.log"; exit 1; }
"$out/reader_fuzz" -max_total_time=20 -max_len=1000 "$work" 2>"$work/fuzz.log" || { tail -40 "$work/fuzz.log"; exit 1; }
echo "seed corpus and a 20-second run passed"
