#!/usr/bin/env bash
# tessel-batch's command line: --help of the program and of each command,
# refused command lines (status 2 with the reason and the usage line), "--"
# ending the options, and every option the README shows listed in --help.
set -u
build=$1
source_dir=$2
batch="$(cd "$build" && pwd)/tessel-batch"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

"$batch" --help >"$work/help.txt" 2>"$work/err.txt" || fail "--help exits $?"
[ -s "$work/err.txt" ] && fail "--help wrote on standard error: $(cat "$work/err.txt")"
commands=$(sed -n '/^Commands:/,/^$/p' "$work/help.txt" | sed -n 's/^  \([a-z][a-z-]*\) .*/\1/p')
[ "$(echo "$commands" | wc -l)" -ge 4 ] || fail "--help lists too few commands: $commands"
for c in eval fit plot read; do grep -qx "$c" <<<"$commands" || fail "--help does not list $c"; done

# Each command's own help: usage line first, on standard output, status 0,
# wherever --help stands; no line wider than a terminal.
for c in $commands; do
  for args in "$c --help" "$c -h" "help $c" "$c some.dat --help"; do
    # shellcheck disable=SC2086
    out=$("$batch" $args 2>"$work/err.txt") || fail "tessel-batch $args exits $?"
    [[ $out == "Usage: tessel-batch $c "* ]] || fail "tessel-batch $args starts with: ${out%%$'\n'*}"
    [ -s "$work/err.txt" ] && fail "tessel-batch $args wrote on standard error"
  done
  "$batch" "$c" --help >>"$work/help.txt"
done
wide=$(awk 'length > 79' "$work/help.txt")
[ -z "$wide" ] || fail "help lines wider than 79 columns:"$'\n'"$wide"

# Every option the README shows with a command is in that command's --help.
perl -0777 -ne '
  s/\\\n/ /g;
  my @texts;
  while (/```[^\n]*\n(.*?)```/sg) { push @texts, split /\n/, $1 }
  s/```.*?```//sg;
  while (/`([^`]*)`/sg) { (my $t = $1) =~ s/\n/ /g; push @texts, $t }
  for (@texts) {
    s/#.*//;
    while (/tessel-batch ([a-z]+)(.*?)(?=tessel-batch|$)/g) { my $c = $1; print "$c $_\n" for $2 =~ /(--[a-z][a-z-]*)/g }
  }' "$source_dir/README.md" | sort -u >"$work/readme-options.txt"
[ "$(wc -l <"$work/readme-options.txt")" -ge 10 ] || fail "found too few options in the README"
while read -r c option; do
  "$batch" "$c" --help | grep -q -- "^  $option\b" || fail "the README shows $c $option, $c --help does not list it"
done <"$work/readme-options.txt"

# Refused command lines: status 2, the reason, then the usage line.
printf '1 2\n2 3\n3 5\n' >"$work/points.dat"
while IFS='|' read -r name want args; do
  # shellcheck disable=SC2086
  err=$(cd "$work" && "$batch" $args 2>&1 >/dev/null)
  status=$?
  [ $status -eq 2 ] || fail "$name: status $status"
  [[ $err == *"$want"* ]] || fail "$name: says \"$err\", not \"$want\""
done <<'EOF'
no command|Usage: tessel-batch COMMAND|
unknown command|unknown command "draw"|draw points.dat
unknown option|tessel-batch read: unknown option --sumary|read points.dat --sumary
value missing|tessel-batch plot: --output needs a value (OUT)|plot points.dat --output
no file|usage: tessel-batch fit FILE|fit --model 8
model and formula|give either --formula or --model|fit points.dat --model 8 --formula [a]*x
bad size|size "640" is not WIDTHxHEIGHT|plot points.dat --size 640 --output x.png
not NAME=VALUE|"a3" is not NAME=VALUE|eval [a]*x a3
EOF

# "--" ends the options: a file whose name starts with "--" can be read.
cp "$work/points.dat" "$work/--summary"
out=$(cd "$work" && "$batch" read --summary -- --summary) || fail "read -- --summary exits $?"
[ "$out" = $'points 3\nx 1 3\ny 2 5' ] || fail "read --summary -- --summary printed: $out"

version=$("$batch" --version) || fail "--version exits $?"
[[ $version =~ ^tessel-batch\ \(Tessel\)\ [0-9]+\.[0-9]+ ]] || fail "--version printed: $version"

if ((failures)); then
  echo "$failures failure(s)"
  exit 1
fi
echo "batch command line: ok"
