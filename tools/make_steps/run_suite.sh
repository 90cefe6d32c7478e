#!/bin/sh
# Runs one test suite with its whole output in a log, and prints one line of what it found:
#
#   run_suite.sh KIND NAME LOG COMMAND...
#
# KIND says how the log counts: ctest (CTest's closing lines), fuzz (one line per target of
# fuzz/run.sh), tap (the "# pass" lines of a TAP stream) or format (the closing line of
# check_format.sh: files as clang-format writes them, files that deviate). The counts and the verdict go to
# LOG.result for summary.sh; a failed suite also shows the lines that name its failures. The
# exit code is the suite's.
set -u
kind=$1 name=$2 log=$3
shift 3
mkdir -p "$(dirname "$log")"
printf '%s (log: %s): ' "$name" "$log"
"$@" >"$log" 2>&1
status=$?

count() { grep -c "$1" "$log" || true; }
number() { sed -n "s/$1/\1/p" "$log" | tail -n 1; }
case $kind in
  ctest)
    total=$(number '.*tests failed out of \([0-9]*\).*')
    failed=$(number '.* \([0-9]*\) tests failed out of.*')
    skipped=$(count '^[[:space:]]*[0-9]* - .* (Skipped)$')
    passed=$((${total:-0} - ${failed:-0} - skipped))
    failures() { sed -n '/The following tests FAILED/,$p' "$log"; }
    ;;
  fuzz)
    passed=$(count '^fuzz .*: .*no crash$')
    failed=$(count '^fuzz .*: FAILED')
    skipped=0
    failures() { grep '^fuzz .*: FAILED' "$log"; }
    ;;
  format)
    passed=$(number '^format: \([0-9]*\) files formatted.*')
    failed=$(number '^format: [0-9]* files formatted, \([0-9]*\) files deviate.*')
    skipped=0
    failures() { grep '^format: FAILED' "$log"; }
    ;;
  tap)
    passed=$(number '^# pass \([0-9]*\)$')
    fail=$(number '^# fail \([0-9]*\)$')
    cancelled=$(number '^# cancelled \([0-9]*\)$')
    failed=$((${fail:-0} + ${cancelled:-0}))
    skipped=$(number '^# skipped \([0-9]*\)$')
    failures() { grep '^ *not ok' "$log"; }
    ;;
  *)
    echo "run_suite.sh: unknown kind $kind" >&2
    exit 2
    ;;
esac
passed=${passed:-0} failed=${failed:-0} skipped=${skipped:-0}
# A suite that failed without a failing test (a crash, a build step) counts as one failure.
[ "$status" != 0 ] && [ "$failed" = 0 ] && failed=1
verdict=passed
[ "$status" = 0 ] || verdict=FAILED
printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$name" "$passed" "$failed" "$skipped" "$verdict" "$log" >"$log.result"
echo "$verdict: $passed passed, $failed failed, $skipped skipped"
if [ "$status" != 0 ]; then
  failures | head -n 40
  echo "$name: the whole output is in $log"
fi
exit "$status"
