#!/usr/bin/env bash
# Which way the includes run between the rooms of src/: the core (base, data,
# fit, graph, output, session) names no Qt code, and its plain floors (base,
# data) name none of the rooms that use them; the adapters name neither the
# program's windows nor the batch; tessel-batch's own files name no Qt code.
# The build catches most crossings by a missing symbol; a header included only
# for a constant or a type would pass it.
set -u
source_dir=$(cd "$2" && pwd)
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# files (globs below src/) | includes they must not have
rules=(
  "base data fit graph output session|^#include (<Q|\"(adapters|app|ui|batch)/)"
  "base|^#include \"(data|fit|graph|output|session)/"
  "data|^#include \"(fit|graph|output|session)/"
  "adapters|^#include (<Q(Widgets|PrintSupport|DBus)|<Q[A-Za-z]*(Widget|Dialog|Application)>|<QPrinter|\"(app|ui|batch)/)"
  "batch/*.cpp batch/*.h|^#include (<Q|\"(adapters|app|ui)/)"
)
cd "$source_dir/src" || exit 1
for rule in "${rules[@]}"; do
  places=${rule%%|*}
  pattern=${rule#*|}
  files=$(for p in $places; do if [ -d "$p" ]; then find "$p" -maxdepth 1 -type f; else echo "$p"; fi; done)
  [ -n "$files" ] || fail "no files in $places"
  # QGuiApplication is the adapters' one application class (no widgets).
  # shellcheck disable=SC2086
  hits=$(grep -EHn "$pattern" $files | grep -v '<QGuiApplication>')
  [ -z "$hits" ] || fail "$places include what they must not:"$'\n'"$hits"
done

if ((failures)); then
  echo "$failures failure(s)"
  exit 1
fi
echo "the includes run from the windows to the adapters to the core"
