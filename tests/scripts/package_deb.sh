#!/usr/bin/env bash
# The Debian package: its control data (dependencies from the shared
# libraries plus the fonts and Qt's platform plugins), its file list, that
# Debian 12 can satisfy its dependencies, and the programs installed from it
# with dpkg --root into an empty root (run there with this machine's
# libraries).
set -u
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/pkg" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/pkg/tessel_*_amd64.deb 2>/dev/null | head -1)
[ -n "$deb" ] || { echo "FAIL: no package made"; ls "$work/pkg"; exit 1; }

[ "$(dpkg-deb -f "$deb" Package)" = tessel ] || fail "package name $(dpkg-deb -f "$deb" Package)"
version=$("$build/tessel-batch" --version | awk '{ print $3 }')
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version $(dpkg-deb -f "$deb" Version), not $version"
depends=$(dpkg-deb -f "$deb" Depends)
for p in fonts-liberation2 fonts-dejavu-core qt6-qpa-plugins libc6 libstdc++6 libqt6core6 libqt6gui6 \
  libqt6widgets6 libqt6printsupport6 libqt6svg6 libqt6dbus6 libcups2; do
  [[ ", $depends," == *", $p"[\ ,]* ]] || fail "Depends lacks $p: $depends"
done

dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\./|/|' >"$work/files.txt"
for f in /usr/bin/tessel /usr/bin/tessel-batch /usr/bin/tessel-send /usr/libexec/tessel/tessel-batch-pictures \
  /usr/share/applications/org.tessel.Tessel.desktop \
  /usr/share/metainfo/org.tessel.Tessel.metainfo.xml /usr/share/mime/packages/org.tessel.Tessel.xml \
  /usr/share/icons/hicolor/scalable/apps/org.tessel.Tessel.svg /usr/share/icons/hicolor/48x48/apps/org.tessel.Tessel.png \
  /usr/share/icons/hicolor/256x256/apps/org.tessel.Tessel.png /usr/share/man/man1/tessel.1.gz \
  /usr/share/man/man1/tessel-batch.1.gz /usr/share/man/man1/tessel-send.1.gz; do
  grep -qx "$f" "$work/files.txt" || fail "the package lacks $f"
done
grep -vE '^/usr/(bin|share|libexec/tessel)/' "$work/files.txt" | grep -vxE '/usr/(libexec/)?' &&
  fail "files outside /usr/bin, /usr/libexec/tessel and /usr/share"
for program in bin/tessel bin/tessel-batch bin/tessel-send libexec/tessel/tessel-batch-pictures; do
  dpkg-deb --fsys-tarfile "$deb" | tar -xO "./usr/$program" >"$work/${program##*/}"
  readelf -S "$work/${program##*/}" | grep -qE '\.(symtab|debug_info)' && fail "$program is not stripped"
done

# Debian 12 (this machine) can satisfy every dependency.
apt-get install --simulate --no-install-recommends "$deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt-get cannot install the package"; }

# Installed into an empty root: the programs work there, by this machine's libraries.
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
dpkg --root="$root" --log=/dev/null --force-depends -i "$deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg -i"; }
dpkg --root="$root" -s tessel 2>/dev/null | grep -q '^Status: install ok installed' || fail "not installed in the root"
cd "$work"
"$root/usr/bin/tessel-batch" plot "$root/usr/share/doc/tessel/examples/decay.dat" --surface page --output page.svg ||
  fail "installed tessel-batch plot"
grep -q '<svg' page.svg 2>/dev/null || fail "no SVG page written"
TESSEL_NO_WELCOME=1 TESSEL_QUIT_WHEN_SHOWN=1 timeout 60 "$root/usr/bin/tessel" || fail "installed tessel did not start"

if ((failures)); then
  echo "$failures failure(s)"
  exit 1
fi
echo "package: ok ($(basename "$deb"), $(stat -c %s "$deb") bytes)"
