#!/bin/sh
# One step of a make target as one line on the terminal, the tool's whole output in a log:
#
#   quiet_step.sh MESSAGE LOG COMMAND...
#
# When the command fails, its output is shown (build progress lines left out) and the log named.
set -u
message=$1 log=$2
shift 2
mkdir -p "$(dirname "$log")"
echo "$message (log: $log)"
if ! "$@" >"$log" 2>&1; then
  grep -v '^\[ *[0-9]*%\]' "$log" | tail -n 60 >&2
  echo "failed: $message; the whole output is in $log" >&2
  exit 1
fi
