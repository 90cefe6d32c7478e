#!/usr/bin/env bash
# Runs every built fuzz target for the given number of seconds, starting from its seed corpus
# in fuzz/corpus/<name>; new inputs go to build/fuzz/corpus/<name>, crashes to
# build/fuzz/crashes/. Prints the inputs executed per target.
set -euo pipefail
seconds=${1:-60}
top=$(cd "$(dirname "$0")/.." && pwd)
bin=$top/build/fuzz/fuzz
status=0
for target in "$bin"/fuzz_*; do
  name=$(basename "$target"); name=${name#fuzz_}
  work=$top/build/fuzz/corpus/$name
  crashes=$top/build/fuzz/crashes/$name
  mkdir -p "$work" "$crashes" "$top/fuzz/corpus/$name"
  if "$target" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$crashes/" \
       "$work" "$top/fuzz/corpus/$name" >"$work.log" 2>&1; then
    runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$work.log" | grep -o '[0-9]*$')
    echo "fuzz $name: ${seconds} s, ${runs:-?} inputs, no crash"
  else
    echo "fuzz $name: FAILED, see $work.log and $crashes" >&2
    tail -n 30 "$work.log" >&2
    status=1
  fi
done
exit $status
