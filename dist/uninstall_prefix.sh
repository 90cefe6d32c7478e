#!/bin/sh
# Removes what install_prefix.sh put into a prefix, from the manifest it left there:
#
#   uninstall_prefix.sh BUILD PREFIX     (DESTDIR as for the installation)
#
# BUILD holds the uninstaller (tools/uninstaller/plamen-uninstall), which walks the prefix one
# name at a time and never through a link: a link in the way of a listed path is left alone
# and reported. Files go first, then the folders the installation made, deepest first, each
# only if empty. A line that is absolute or climbs with .. is not followed.
set -eu
build=$1 prefix=$2
exec "$build/tools/uninstaller/plamen-uninstall" "${DESTDIR:-}$prefix"
