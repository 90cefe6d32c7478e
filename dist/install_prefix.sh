#!/bin/sh
# Installs a build into a prefix, stripped, and keeps in the prefix a manifest of what this
# installation put there, for uninstall_prefix.sh:
#
#   install_prefix.sh BUILD PREFIX       (DESTDIR, when set, stages it as CMake does)
#
# The manifest, share/plamen/install_manifest.txt, names paths relative to the prefix: every
# file installed, then every folder that did not exist before (ending in /), so that an
# uninstall leaves the prefix as it was. Folders that an earlier installation made and that
# still exist stay listed.
set -eu
export LC_ALL=C
build=$1 prefix=$2
root=${DESTDIR:-}$prefix
manifest_name=share/plamen/install_manifest.txt
manifest=$root/$manifest_name
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A manifest line is a path: a folder whose name holds a line break cannot stand in one, so it
# (and what is below it) is left out.
nl='
'
folders() {
  if [ -d "$root" ]; then
    (cd "$root" && find . -path "*$nl*" -prune -o -type d -print | sed 's|^\./||; /^\.$/d') | sort
  fi
}

folders >"$work/before"
: >"$work/made"
[ -d "$root" ] || echo . >"$work/made"
[ -f "$manifest" ] && grep '/$' "$manifest" | sed 's|/$||' >"$work/earlier" || : >"$work/earlier"
if ! cmake --install "$build" --prefix "$prefix" --strip >"$work/log" 2>&1; then
  cat "$work/log" >&2
  echo "install: cmake --install failed" >&2
  exit 1
fi
# The folders this installation and the earlier ones made, the prefix itself when it was new.
folders | comm -13 "$work/before" - >>"$work/made"
while IFS= read -r d; do
  if [ -d "$root/$d" ]; then echo "$d"; fi
done <"$work/earlier" >>"$work/made"

{
  # CMake's list ends without a line break.
  while IFS= read -r file || [ -n "$file" ]; do echo "${file#"$root"/}"; done <"$build/install_manifest.txt"
  echo "$manifest_name"
  sort -u "$work/made" | sed 's|$|/|'
} >"$work/manifest"
mv "$work/manifest" "$manifest"
echo "Installed $(grep -vc '/$' "$manifest") files into $root (stripped); the list is in $manifest"
