#!/usr/bin/env bash
# The Debian package on a clean Debian 12: a minimal root made with
# debootstrap from Debian's archive, `apt-get install ./tessel_*.deb` in it
# (which must bring every dependency), then the installed programs run there:
# tessel-batch reads, fits and plots an example, tessel starts offscreen.
# Needs root and the archive; without them it is skipped (status 77), and
# TESSEL_SKIP_CLEAN_ROOT=1 skips it too. Each step is bounded in time.
set -u
build=$(cd "$1" && pwd)
mirror=${TESSEL_DEBIAN_MIRROR:-http://deb.debian.org/debian}
skip() { echo "SKIP: $*"; exit 77; }
[ -z "${TESSEL_SKIP_CLEAN_ROOT:-}" ] || skip "TESSEL_SKIP_CLEAN_ROOT is set"
[ "$(id -u)" -eq 0 ] || skip "debootstrap needs root"
command -v debootstrap >/dev/null || skip "no debootstrap"
[ "$(dpkg --print-architecture)" = amd64 ] || skip "not amd64"

work=$(mktemp -d)
root=$work/root
cleanup() {
  # A step cut short may leave the root's /proc or /sys mounted.
  for m in $(awk -v r="$root" 'index($2, r) == 1 { print $2 }' /proc/mounts | sort -r); do umount -l "$m"; done
  rm -rf --one-file-system "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/pkg" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/pkg/tessel_*_amd64.deb | head -1)

start=$SECONDS
if ! timeout 300 debootstrap --variant=minbase bookworm "$root" "$mirror" >"$work/debootstrap.log" 2>&1; then
  tail -5 "$work/debootstrap.log"
  skip "debootstrap could not make a root from $mirror"
fi
echo "debootstrap: $((SECONDS - start)) s"
cp "$deb" "$root/tmp/"
mkdir -m 700 "$root/tmp/run"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/tmp LANG=C.UTF-8 XDG_RUNTIME_DIR=/tmp/run "$@"; }
name=/tmp/$(basename "$deb")
# First without downloading: the dependencies resolve in Debian's archive.
in_root apt-get install --simulate --no-install-recommends -q "$name" >"$work/simulate.log" 2>&1 ||
  { tail -20 "$work/simulate.log"; fail "apt-get cannot resolve the package's dependencies"; }
start=$SECONDS
if ((failures == 0)); then
  if ! DEBIAN_FRONTEND=noninteractive timeout 300 chroot "$root" apt-get install -y -q --no-install-recommends "$name" \
    >"$work/apt.log" 2>&1; then
    tail -20 "$work/apt.log"
    grep -qE '^(E: Failed to fetch|Err:)' "$work/apt.log" && skip "the archive could not be reached"
    fail "apt-get install in the clean root"
  fi
  echo "apt-get install: $((SECONDS - start)) s, $(grep -c '^Get:' "$work/apt.log") packages"
fi

if ((failures == 0)); then
  examples=/usr/share/doc/tessel/examples
  in_root tessel-batch read $examples/decay.dat --summary | grep -q '^points ' || fail "tessel-batch read in the clean root"
  in_root tessel-batch fit $examples/misra1a.dat --formula '[a]*(1-exp(-[b]*x))' --init a=500,b=0.0001 |
    grep -q '^a 238\.94' || fail "tessel-batch fit in the clean root"
  in_root tessel-batch plot $examples/decay.dat --output /tmp/decay.png || fail "tessel-batch plot in the clean root"
  [ "$(od -An -tx1 -N4 "$root/tmp/decay.png" 2>/dev/null | tr -d ' ')" = 89504e47 ] || fail "no PNG written"
  # The graph's faces come from the fonts the package depends on.
  in_root fc-match "Liberation Serif" | grep -q '^LiberationSerif' || fail "Liberation Serif is not there"
  in_root fc-match "DejaVu Sans Mono" | grep -q '^DejaVuSansMono' || fail "DejaVu Sans Mono is not there"
  in_root QT_QPA_PLATFORM=offscreen TESSEL_NO_WELCOME=1 TESSEL_QUIT_WHEN_SHOWN=1 \
    timeout 60 tessel $examples/decay.dat >"$work/tessel.log" 2>&1 || { cat "$work/tessel.log"; fail "tessel did not start"; }
fi

if ((failures)); then
  echo "$failures failure(s)"
  exit 1
fi
echo "clean Debian 12 root: ok"
