#!/bin/sh
# Removes what install_prefix.sh put into a prefix, from the manifest it left there:
#
#   uninstall_prefix.sh PREFIX           (DESTDIR as for the installation)
#
# Files go first, then the folders the installation made, deepest first, each only if empty.
# A line that is absolute or climbs with .. is not followed.
set -eu
export LC_ALL=C
prefix=$1
root=${DESTDIR:-}$prefix
manifest=$root/share/plamen/install_manifest.txt
if [ ! -f "$manifest" ]; then
  echo "uninstall: nothing of make install in $root (no $manifest); give the PREFIX (and DESTDIR) it was installed with" >&2
  exit 1
fi
# Read whole first: the manifest is one of the files removed.
list=$(cat "$manifest")
removed=0
while IFS= read -r path; do
  case $path in
    "" | /* | .. | ../* | */../* | */.. | */) continue ;;
  esac
  if [ -e "$root/$path" ] || [ -L "$root/$path" ]; then
    rm -f "$root/$path"
    removed=$((removed + 1))
  fi
done <<EOF_LIST
$list
EOF_LIST
echo "$list" | grep '/$' | sort -r | while IFS= read -r folder; do
  case $folder in
    /* | ../* | */../* | */..) continue ;;
  esac
  folder=${folder%/}
  if [ "$folder" = . ]; then folder=$root; else folder=$root/$folder; fi
  rmdir "$folder" 2>/dev/null || :
done
echo "Removed $removed files from $root"
