#!/bin/sh
# The closing summary of the suites named by their logs: one row each with the tests passed,
# failed and skipped, then one verdict line. Exit code 1 when a suite failed or did not run.
#
#   summary.sh TITLE LOG...
set -u
title=$1
shift
bad=0
printf '\n%-22s %7s %7s %8s  %s\n' suite passed failed skipped verdict
for log in "$@"; do
  if [ -f "$log.result" ]; then
    IFS='	' read -r name passed failed skipped verdict _ <"$log.result"
  else
    name=$(basename "$log" .log) passed=- failed=- skipped=- verdict="did not run"
  fi
  printf '%-22s %7s %7s %8s  %s\n' "$name" "$passed" "$failed" "$skipped" "$verdict"
  [ "$verdict" = passed ] || bad=$((bad + 1))
done
if [ "$bad" = 0 ]; then
  if [ $# = 1 ]; then echo "$title: PASSED: its suite passed"; else echo "$title: PASSED: all $# suites passed"; fi
else
  echo "$title: FAILED: $bad of $# suites failed or did not run (logs in $(dirname "$1"))"
  exit 1
fi
