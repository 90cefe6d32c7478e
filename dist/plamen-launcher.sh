#!/bin/sh
# plamen: starts the magazine from the reader's own folder.
#
# The program finds Plamen.cfg and EGAVGA.BGI in its current folder, as it always did, so each
# reader gets a folder of their own under the XDG data home. The first start puts a default
# Plamen.cfg there (sound effects on); later starts keep it, so a saved setting survives runs,
# upgrades and reinstalls. The driver file, the unpacker of the CD items and the sample archive
# are refreshed from the installation at every start.
set -eu

usage() {
  cat <<'TEXT'
usage: plamen                 start the magazine in a window
       plamen --terminal      read it in this terminal, as text in its colours
       plamen --headless ARGS run it without a window (options of plamen-headless)
       plamen --folder        print the reader's folder (Plamen.cfg, installed CD items)
       plamen --help          this text
TEXT
}

self=$(readlink -f "$0")
prefix=$(dirname "$(dirname "$self")")
lib="$prefix/lib/plamen"
share="$prefix/share/plamen"

# XDG: a relative XDG_DATA_HOME is invalid and is ignored.
case "${XDG_DATA_HOME:-}" in
  /*) data_home=$XDG_DATA_HOME ;;
  *)
    if [ -z "${HOME:-}" ]; then
      echo "plamen: neither XDG_DATA_HOME nor HOME is set" >&2
      exit 1
    fi
    data_home=$HOME/.local/share
    ;;
esac
folder=$data_home/plamen

case "${1:-}" in
  "" | --headless | --terminal) ;;
  --folder) echo "$folder"; exit 0 ;;
  --help | -h) usage; exit 0 ;;
  *) echo "plamen: unknown option $1" >&2; usage >&2; exit 64 ;;
esac

# Copies a file of the installation into the folder unless it is there already, replacing it
# whole so that a failed copy never leaves half a file.
refresh() {
  if ! cmp -s "$1" "$2"; then
    cp "$1" "$2.new"
    mv -f "$2.new" "$2"
  fi
}

mkdir -p "$folder/C/DEKOMP"
# The program opens the settings file case-insensitively; any spelling of it counts.
if [ -z "$(find "$folder" -maxdepth 1 -iname plamen.cfg -print -quit)" ]; then
  cp "$share/Plamen.cfg" "$folder/Plamen.cfg"
fi
refresh "$share/EGAVGA.BGI" "$folder/EGAVGA.BGI"
refresh "$share/Attack.zip" "$folder/Attack.zip"
refresh "$lib/Pkunzip.exe" "$folder/C/DEKOMP/Pkunzip.exe"

if [ "${1:-}" = --headless ]; then
  shift
  # Output files named on the command line stay relative to where the reader is.
  exec "$lib/plamen-headless" --dir "$folder" "$@"
fi
if [ "${1:-}" = --terminal ]; then
  cd "$folder"
  exec "$lib/plamen-terminal"
fi
# The program only ends with exit code 1 where it finds no display (its driver file was just
# refreshed); say so, and what runs without one.
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "plamen: no display for the window (neither DISPLAY nor WAYLAND_DISPLAY is set);" \
    "without a window: plamen --headless --keys 0 --screenshot screen.png" >&2
  exit 1
fi
cd "$folder"
status=0
"$lib/plamen" || status=$?
# Exit code 1 with a display named: the window could not be opened there.
if [ "$status" = 1 ]; then
  echo "plamen: no window could be opened on ${DISPLAY:-}${WAYLAND_DISPLAY:-};" \
    "without a window: plamen --headless --keys 0 --screenshot screen.png" >&2
fi
exit "$status"
