#!/bin/bash
# Makes the Debian package, checks what it holds and needs, unpacks it with dpkg -x into a
# temporary folder and reads the magazine from there, headless, through its launcher.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >/dev/null
deb=$(echo "$work"/out/plamen_*.deb)
[ -f "$deb" ] || fail "no package was made"

contents=$(dpkg-deb -c "$deb")
for f in ./usr/bin/plamen ./usr/lib/plamen/plamen ./usr/lib/plamen/plamen-headless \
         ./usr/lib/plamen/Pkunzip.exe ./usr/share/plamen/EGAVGA.BGI ./usr/share/plamen/Plamen.cfg \
         ./usr/share/applications/plamen.desktop ./usr/share/man/man6/plamen.6.gz \
         ./usr/share/icons/hicolor/256x256/apps/plamen.png ./usr/share/doc/plamen/copyright; do
  grep -q " $f\$" <<<"$contents" || fail "$f is not in the package"
done
owners=$(awk '{print $2}' <<<"$contents" | sort -u)
[ "$owners" = root/root ] || fail "files are owned by $owners, not root/root"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2 libpng16 libarchive13 libc6 libstdc++6; do
  grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done

dpkg -x "$deb" "$work/root"
XDG_DATA_HOME=$work/data "$work/root/usr/bin/plamen" --headless --keys 'k ' --screenshot "$work/end.png" ||
  fail "the unpacked program ended with $?"
[ -s "$work/end.png" ] || fail "no screenshot"
[ -f "$work/data/plamen/Plamen.cfg" ] || fail "the launcher made no settings file"
echo "package test passed"
