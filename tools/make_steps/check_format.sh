#!/bin/sh
# Checks that every C++ source of the repository is as clang-format (the .clang-format at the
# top) writes it: one line per file that deviates, naming it and its first deviation, then one
# line of counts. Exit code 1 when a file deviates, 2 when clang-format is missing.
#
#   check_format.sh
set -u
cd "$(dirname "$0")/../.." || exit 2
if ! command -v clang-format >/dev/null; then
  echo "format: FAILED: clang-format is not installed (make deps installs it)"
  exit 2
fi
checked=0 bad=0
for file in $(git ls-files '*.cpp' '*.h'); do
  checked=$((checked + 1))
  if ! report=$(clang-format --dry-run --Werror "$file" 2>&1); then
    bad=$((bad + 1))
    echo "format: FAILED: $file: $(printf '%s\n' "$report" | head -n 1)"
  fi
done
echo "format: $((checked - bad)) files formatted, $bad files deviate (make format rewrites them)"
[ "$bad" = 0 ]
