#!/usr/bin/env bash
# `cmake --install` into a temporary prefix: the installed files, the desktop
# entry, metainfo and MIME types pass their validators, the icons have their
# sizes, the manual pages render without warnings and describe every command
# and option; then, with the prefix moved elsewhere and the build and source
# folders hidden, the installed programs still work.
set -u
build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

prefix=$work/root/usr
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "install"; }
id=org.tessel.Tessel
for f in bin/tessel bin/tessel-batch bin/tessel-send libexec/tessel/tessel-batch-pictures \
  share/applications/$id.desktop share/metainfo/$id.metainfo.xml share/mime/packages/$id.xml \
  share/icons/hicolor/scalable/apps/$id.svg share/icons/hicolor/48x48/apps/$id.png \
  share/icons/hicolor/256x256/apps/$id.png share/man/man1/tessel.1.gz share/man/man1/tessel-batch.1.gz \
  share/man/man1/tessel-send.1.gz share/doc/tessel/examples/decay.dat; do
  [ -s "$prefix/$f" ] || fail "not installed: $f"
done

# Validators: errors and warnings fail, hints do not.
out=$(desktop-file-validate "$prefix/share/applications/$id.desktop" 2>&1) || fail "desktop-file-validate: $out"
grep -E 'error|warning' <<<"$out" && fail "desktop-file-validate complains"
out=$(appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" 2>&1) || fail "appstreamcli: $out"
# The whole tree: the metainfo's launchable is the installed desktop entry.
out=$(appstreamcli validate-tree --no-net "$work/root" 2>&1) || fail "appstreamcli validate-tree: $out"
grep -q '@[A-Z_]*@' "$prefix/share/metainfo/$id.metainfo.xml" && fail "metainfo left unconfigured"
mkdir -p "$work/mime/packages" && cp "$prefix/share/mime/packages/$id.xml" "$work/mime/packages/"
update-mime-database "$work/mime" >/dev/null 2>"$work/mime.err" || fail "update-mime-database: $(cat "$work/mime.err")"
grep -q ':application/x-tessel-data:\*\.dat$' "$work/mime/globs2" || fail "no glob for data files"
grep -q ':application/x-tessel-session:\*\.tessel$' "$work/mime/globs2" || fail "no glob for session files"
desktop_types=$(sed -n 's/^MimeType=//p' "$prefix/share/applications/$id.desktop")
for t in application/x-tessel-data application/x-tessel-session; do
  [[ ";$desktop_types" == *";$t;"* ]] || fail "the desktop entry does not open $t"
done

png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8 }'; }
for size in 48 256; do
  got=$(png_size "$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png")
  [ "$got" = "${size}x${size}" ] || fail "the ${size}px icon is $got"
done

# Manual pages: no warnings from groff, the usual sections, and every
# command and option of the programs' help.
for program in tessel tessel-batch tessel-send; do
  page="$prefix/share/man/man1/$program.1.gz"
  text=$(MANWIDTH=100 man --warnings=w -l "$page" 2>"$work/man.err")
  [ -s "$work/man.err" ] && fail "man -l $program.1: $(cat "$work/man.err")"
  zcat "$page" | groff -ww -man -Tutf8 >/dev/null 2>"$work/groff.err"
  [ -s "$work/groff.err" ] && fail "groff -ww $program.1: $(cat "$work/groff.err")"
  for section in NAME SYNOPSIS DESCRIPTION "EXIT STATUS" EXAMPLES "SEE ALSO"; do
    grep -q "^$section\$" <<<"$text" || fail "$program(1) has no $section section"
  done
  helps=$("$build/$program" --help)
  if [ "$program" = tessel-batch ]; then
    for c in $(sed -n '/^Commands:/,/^$/p' <<<"$helps" | sed -n 's/^  \([a-z][a-z-]*\) .*/\1/p'); do
      grep -q "tessel-batch $c " <<<"$text" || fail "tessel-batch(1) does not show the command $c"
      helps+=$'\n'$("$build/$program" "$c" --help)
    done
  fi
  for option in $(grep -oE '^  -[-a-z]+' <<<"$helps" | sort -u); do
    grep -qE -- "(^|[[ ])$option([] ,]|\$)" <<<"$text" || fail "$program(1) does not show $option"
  done
done

# The installed programs on their own: the prefix moved, the build and the
# source folders hidden behind empty ones in a mount namespace of their own.
mv "$prefix" "$work/moved"
cat >"$work/run-installed.sh" <<'EOF'
set -eu
root=$1
mount -t tmpfs none "$2"
mount -t tmpfs none "$3"
cd "$4"
"$root/bin/tessel-batch" plot "$root/share/doc/tessel/examples/decay.dat" --output decay.png
"$root/bin/tessel-batch" fit "$root/share/doc/tessel/examples/misra1a.dat" --formula '[a]*(1-exp(-[b]*x))' \
  --init a=500,b=0.0001 >fit.txt
TESSEL_NO_WELCOME=1 TESSEL_QUIT_WHEN_SHOWN=1 timeout 60 "$root/bin/tessel" "$root/share/doc/tessel/examples/decay.dat"
echo started >started.txt
EOF
if unshare --mount --propagation private true 2>/dev/null; then
  unshare --mount --propagation private bash "$work/run-installed.sh" "$work/moved" "$build" "$source_dir" "$work" ||
    fail "the installed programs failed away from the build"
  [ "$(png_size "$work/decay.png")" = 640x480 ] || fail "tessel-batch plot wrote no 640x480 picture"
  grep -q '^a 238\.94' "$work/fit.txt" || fail "tessel-batch fit gave: $(cat "$work/fit.txt")"
  [ -e "$work/started.txt" ] || fail "tessel did not start"
else
  echo "no mount namespace here: the installed programs are not run"
  ((failures)) || exit 77
fi

if ((failures)); then
  echo "$failures failure(s)"
  exit 1
fi
echo "install: ok"
