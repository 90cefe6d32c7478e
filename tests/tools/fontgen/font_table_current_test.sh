#!/bin/bash
# The committed font tables are exactly what the generator makes from the installed VGA BIOS
# image, so a table edited by hand or left stale after a change of the generator fails here.
set -euo pipefail
source_dir=$1
bios=/usr/share/seabios/vgabios-stdvga.bin
if [ ! -e "$bios" ]; then
  echo "SKIP: $bios is missing; install Debian's seabios package (make deps does) to check the font tables"
  exit 77
fi
command -v python3 >/dev/null || { echo "FAIL: python3 is needed to run the font generator" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$source_dir/tools/fontgen/make_font_table.py" --bios "$bios" --output "$work/font_data.cpp" \
  --text-output "$work/text_font.h" >/dev/null
status=0
for table in screen/kernel/font_data.cpp host/text_font.h; do
  if ! diff -u "$source_dir/$table" "$work/$(basename "$table")"; then
    echo "FAIL: $table is not what tools/fontgen/make_font_table.py makes from $bios;" \
         "run the generator and commit the table" >&2
    status=1
  fi
done
exit $status
