#!/bin/sh
# Installs the Debian packages named that are not installed yet, quietly: one line per step on
# the terminal, apt's whole output in LOG, which the message names when apt fails. Recommended
# packages are left out; everything the build and the tests use is named.
#
#   install_packages.sh LOG PACKAGE...
set -u

log=$1
shift
missing=
for p in "$@"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

sudo=
[ "$(id -u)" = 0 ] || sudo=sudo
mkdir -p "$(dirname "$log")"
: >"$log"

step() {
  echo "$1"
  shift
  if ! $sudo env DEBIAN_FRONTEND=noninteractive "$@" >>"$log" 2>&1; then
    echo "make deps: apt-get failed; its output is in $log" >&2
    exit 1
  fi
}

step "Updating the package lists (log: $log)" apt-get update
# shellcheck disable=SC2086
step "Installing Debian packages:$missing" \
  apt-get install -y --no-install-recommends $missing
