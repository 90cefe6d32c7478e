#!/bin/bash
# Installs the build into a fresh prefix and uses it as a reader would, through the launcher:
# the first start makes the reader's folder with the default settings, a saved setting survives
# a reinstall, a damaged driver file is put right, and XDG rules pick the folder.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

install_into() { rm -rf "$1"; cmake --install "$build" --prefix "$1" >/dev/null; }
# Runs the launcher headless with the keys given; the trace goes to $work/trace.
read_with() { XDG_DATA_HOME=$work/data "$work/prefix/bin/plamen" --headless --keys "$1" --trace "$work/trace"; }

install_into "$work/prefix"
for f in bin/plamen lib/plamen/plamen-headless lib/plamen/Pkunzip.exe share/plamen/EGAVGA.BGI \
         share/plamen/Plamen.cfg share/plamen/Attack.zip share/applications/plamen.desktop \
         share/man/man6/plamen.6.gz share/icons/hicolor/256x256/apps/plamen.png \
         share/doc/plamen/copyright; do
  [ -e "$work/prefix/$f" ] || fail "$f is not installed"
done
[ -x "$work/prefix/bin/plamen" ] || fail "the launcher is not executable"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$work/prefix/share/applications/plamen.desktop"
fi

# First start: a new folder with sound on; the intro beeps.
folder=$work/data/plamen
[ ! -e "$folder" ] || fail "the folder exists before the first start"
read_with 'k ' || fail "the first run ended with $?"
[ "$(od -An -c "$folder/Plamen.cfg" | tr -d ' ')" = '1\r\n' ] || fail "default Plamen.cfg is not 1 CR LF"
grep -q ' tone ' "$work/trace" || fail "sound was not on at the first start"
[ -x "$folder/C/DEKOMP/Pkunzip.exe" ] || fail "the unpacker is not in the folder"

# Sound off, saved in the settings dialog, survives a reinstall.
read_with 'n0+ 9k ' || fail "the run that saves ended with $?"
[ "$(od -An -c "$folder/Plamen.cfg" | tr -d ' ')" = '0\r\n' ] || fail "sound off was not saved"
install_into "$work/prefix"
read_with 'k ' || fail "the run after reinstalling ended with $?"
[ "$(od -An -c "$folder/Plamen.cfg" | tr -d ' ')" = '0\r\n' ] || fail "the reinstall lost the setting"
! grep -q ' tone ' "$work/trace" || fail "sound is on again after the reinstall"

# A damaged driver file in the folder is replaced from the installation at the next start.
printf 'broken' > "$folder/EGAVGA.BGI"
read_with 'k ' || fail "a damaged driver file was not replaced (exit $?)"

# A relative XDG_DATA_HOME is not valid and falls back to HOME.
[ "$(XDG_DATA_HOME=rel HOME=$work/home "$work/prefix/bin/plamen" --folder)" = "$work/home/.local/share/plamen" ] ||
  fail "a relative XDG_DATA_HOME was used"
status=0
"$work/prefix/bin/plamen" --no-such-option 2>"$work/err" || status=$?
[ "$status" = 64 ] || fail "an unknown option gave exit code $status"
[ "$(head -n 1 "$work/err")" = "plamen: unknown option --no-such-option" ] ||
  fail "an unknown option was not named: $(cat "$work/err")"
for help in --help -h; do
  "$work/prefix/bin/plamen" "$help" | grep -q '^usage: plamen ' || fail "$help gave no usage"
done
# Without a display the launcher says so in one line on standard error, with what runs without
# a window, and ends with the program's exit code for it.
status=0
out=$(env -u DISPLAY -u WAYLAND_DISPLAY XDG_DATA_HOME=$work/data "$work/prefix/bin/plamen" 2>"$work/err") ||
  status=$?
[ "$status" = 1 ] || fail "without a display the launcher ended with $status"
[ -z "$out" ] || fail "without a display the launcher wrote to standard output: $out"
[ "$(wc -l <"$work/err")" = 1 ] && grep -q '^plamen: no display for the window .* plamen --headless' "$work/err" ||
  fail "without a display the launcher said: $(cat "$work/err")"
# make install and make uninstall: the manifest left in the prefix names every file installed
# (and no staging path), the programs are stripped, and the uninstall leaves the prefix as it
# was, a folder and a file of its own and an empty folder the installation also uses included.
src=$(cd "$(dirname "$0")/../.." && pwd)
prefix=$work/usr-local
mkdir -p "$prefix/share/man/man6" "$prefix/bin"
echo theirs >"$prefix/bin/other"
listing() { (cd "$prefix" && find . -printf '%p %y %m\n' | sort); }
before=$(listing)
"$src/dist/install_prefix.sh" "$build" "$prefix" >/dev/null
manifest=$prefix/share/plamen/install_manifest.txt
[ -f "$manifest" ] || fail "no manifest in the prefix"
files=$(grep -v '/$' "$manifest" | sort)
[ "$files" = "$(cd "$prefix" && find . -type f ! -path ./bin/other | sed 's|^\./||' | sort)" ] ||
  fail "the manifest does not name what was installed: $files"
for f in lib/plamen/plamen-headless lib/plamen/Pkunzip.exe; do
  file "$prefix/$f" | grep -q ', stripped' || fail "$f is not stripped: $(file "$prefix/$f")"
done
"$src/dist/install_prefix.sh" "$build" "$prefix" >/dev/null
"$src/dist/uninstall_prefix.sh" "$build" "$prefix" >/dev/null
[ "$(listing)" = "$before" ] || fail "the uninstall left the prefix changed: $(diff <(echo "$before") <(listing))"
status=0
"$src/dist/uninstall_prefix.sh" "$build" "$prefix" 2>/dev/null || status=$?
[ "$status" = 1 ] || fail "an uninstall without a manifest ended with $status"

# A link planted in the prefix is not followed: with lib a link to a folder elsewhere, the
# uninstall removes nothing there, says what it left alone, and removes the rest.
"$src/dist/install_prefix.sh" "$build" "$prefix" >/dev/null
mv "$prefix/lib" "$work/elsewhere"
ln -s "$work/elsewhere" "$prefix/lib"
elsewhere() { (cd "$work/elsewhere" && find . -printf '%p %y %m\n' | sort); }
there=$(elsewhere)
status=0
"$src/dist/uninstall_prefix.sh" "$build" "$prefix" >/dev/null 2>"$work/err" || status=$?
[ "$status" = 2 ] || fail "an uninstall past a planted link ended with $status"
[ "$(elsewhere)" = "$there" ] || fail "the uninstall removed files through a link: $(diff <(echo "$there") <(elsewhere))"
grep -q "^uninstall: left alone $prefix/lib/plamen/plamen-headless: a folder on its way is a link$" "$work/err" ||
  fail "the link was not reported: $(cat "$work/err")"
[ ! -e "$prefix/bin/plamen" ] && [ ! -e "$prefix/share/plamen" ] || fail "the files beside the link stayed"
rm "$prefix/lib"
mv "$work/elsewhere" "$prefix/lib"
rm -r "$prefix/lib"

# A folder line without its closing / is a folder all the same; a folder whose name holds a
# line break cannot stand in the manifest, and the folders made beside it are listed rightly.
nl='
'
prefix=$work/fresh
manifest=$prefix/share/plamen/install_manifest.txt
mkdir -p "$prefix/odd${nl}lib"
before=$(listing)
"$src/dist/install_prefix.sh" "$build" "$prefix" >/dev/null
! grep -q '^odd' "$manifest" || fail "a name with a line break stands in the manifest"
grep -qx 'lib/' "$manifest" || fail "the folder made beside it is not listed"
sed -i 's|^share/applications/$|share/applications|' "$manifest"
"$src/dist/uninstall_prefix.sh" "$build" "$prefix" >/dev/null
[ "$(listing)" = "$before" ] || fail "the uninstall left the prefix changed: $(diff <(echo "$before") <(listing))"
echo "install test passed"
