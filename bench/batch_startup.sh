#!/usr/bin/env bash
# Times the start of tessel-batch (`--help`, RUNS runs in a row, interleaved
# in ROUNDS rounds) against tessel-batch-pictures, the same commands with Qt
# loaded, and against any other tessel-batch named (an older build), and
# prints each one's milliseconds per run (median of the rounds) and the
# ratios to tessel-batch.
#   bash bench/batch_startup.sh BUILD_DIR [RUNS [ROUNDS [OTHER_BATCH...]]]
set -euo pipefail
build=${1:?usage: batch_startup.sh BUILD_DIR [RUNS [ROUNDS [OTHER_BATCH...]]]}
runs=${2:-100}
rounds=${3:-5}
shift $(($# < 3 ? $# : 3))
programs=("$build/tessel-batch" "$build/tessel-batch-pictures" "$@")

per_run_ms() {  # PROGRAM: milliseconds per run of RUNS runs
  local start end
  start=$(date +%s%N)
  for ((i = 0; i < runs; i++)); do "$1" --help >/dev/null; done
  end=$(date +%s%N)
  echo $(((end - start) / runs / 1000))  # microseconds
}

declare -A times
for ((r = 0; r < rounds; r++)); do
  for p in "${programs[@]}"; do times[$p]+="$(per_run_ms "$p") "; done
done
median() { tr ' ' '\n' | grep . | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
base=$(median <<<"${times[${programs[0]}]}")
for p in "${programs[@]}"; do
  m=$(median <<<"${times[$p]}")
  awk -v p="$p" -v m="$m" -v b="$base" 'BEGIN { printf "%-50s %7.2f ms per run  ratio %.2f\n", p, m / 1000, m / b }'
done
