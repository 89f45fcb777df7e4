#!/usr/bin/env bash
# Builds the data reader's and the session reader's fuzzers with clang's libFuzzer and the address and
# undefined-behaviour sanitizers, from the widget-free sources it needs.
#   bash tools/fuzz/build.sh OUTPUT_DIR
#   OUTPUT_DIR/reader_fuzz -max_total_time=300 CORPUS_COPY tests/data/fuzz-corpus
#   OUTPUT_DIR/session_fuzz -max_total_time=300 CORPUS_COPY tests/data/session-fuzz-corpus
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:?usage: build.sh OUTPUT_DIR}
mkdir -p "$out"
# The string table as a C string, as the build embeds it.
python3 - "$root/resources/strings.txt" "$out/string_table_text.cpp" <<'PY'
import sys
text = open(sys.argv[1], encoding="utf-8").read()
escaped = "".join("\\x%02x" % b for b in text.encode("utf-8"))
open(sys.argv[2], "w").write('extern const char tessel_string_table[] = "' + escaped + '";\n')
PY
# The readers of data files and tables, which src/graph (Load file, Import table) uses.
readers=(
  "$root/src/data/curve_store.cpp"
  "$root/src/data/data_file_reader.cpp"
  "$root/src/data/data_file_text.cpp"
  "$root/src/data/data_line.cpp"
  "$root/src/data/data_line_source.cpp"
  "$root/src/data/data_stream_reader.cpp"
  "$root/src/data/table_format.cpp"
  "$root/src/data/table_reader.cpp"
)
sources=(
  "$root/tools/fuzz/reader_fuzz.cpp"
  "$root"/src/base/*.cpp
  "${readers[@]}"
  "$root"/src/graph/*.cpp
  "$out/string_table_text.cpp"
)
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root/src" "${sources[@]}" -lpthread -o "$out/reader_fuzz" &
reader=$!
session_sources=(
  "$root/tools/fuzz/session_fuzz.cpp"
  "$root"/src/session/*.cpp
  "${readers[@]}"
  "$root"/src/base/*.cpp
  "$root"/src/graph/*.cpp
  "$out/string_table_text.cpp"
)
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root/src" "${session_sources[@]}" -lpthread -o "$out/session_fuzz"
wait "$reader"
echo "built $out/reader_fuzz and $out/session_fuzz"
