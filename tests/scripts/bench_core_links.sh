#!/usr/bin/env bash
# The benchmarks and tools link no widget, printing or bus library, so that
# they time the core and the adapters alone; only those that work the
# program's windows (below) link the whole program.
set -u
build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

windows=" bench_curves_box_refresh bench_view_frames exchange_flood output_samples render_icon tessel-send "

checked=0
for src in "$source_dir"/bench/*.cpp "$source_dir"/tools/*.cpp; do
  name=$(basename "$src" .cpp)
  [[ $src == "$source_dir"/bench/* ]] && name=bench_$name
  [[ $windows == *" $name "* ]] && continue
  program=$build/$name
  [ -x "$program" ] || { fail "$name was not built"; continue; }
  needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
  [ -n "$needed" ] || fail "readelf lists no libraries of $name"
  hits=$(grep -E 'Qt6(Widgets|PrintSupport|DBus)|cups|dbus' <<<"$needed")
  [ -z "$hits" ] || fail "$name links "$hits
  checked=$((checked + 1))
done
[ "$checked" -gt 10 ] || fail "only $checked programs checked"

if ((failures)); then
  echo "$failures failure(s)"
  exit 1
fi
echo "$checked benchmarks and tools link the core and the adapters only"
