#!/usr/bin/env bash
# tessel and tessel-send answer --help and --version on standard output,
# status 0, before anything needs a display or a bus; help lines fit a
# terminal (and help2man's manual pages).
set -u
build=$1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
for program in tessel tessel-send; do
  for option in --help -h --version; do
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS QT_QPA_PLATFORM=xcb \
      timeout 20 "$build/$program" "$option" 2>&1)
    status=$?
    [ $status -eq 0 ] || fail "$program $option exits $status: $out"
    case $option in
      --version) [[ $out =~ ^$program\ \(Tessel\)\ [0-9]+\.[0-9]+$ ]] || fail "$program --version: $out" ;;
      *) [[ $out == "Usage: $program "* ]] || fail "$program $option starts: ${out%%$'\n'*}"
         wide=$(awk 'length > 79' <<<"$out")
         [ -z "$wide" ] || fail "$program $option: lines over 79 columns: $wide" ;;
    esac
  done
done
if ((failures)); then
  echo "$failures failure(s)"
  exit 1
fi
echo "program help: ok"
