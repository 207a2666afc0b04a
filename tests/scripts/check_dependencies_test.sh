#!/usr/bin/env bash
# The dependency check must fail on a tree with back-includes planted in it,
# naming each one (file:line and the two folders), and must pass over the
# allowed includes around them.
#   check_dependencies_test.sh CHECKER ORDER_FILE FIXTURE_DIR
set -uo pipefail
checker="$1" order="$2" fixture="$3"
output="$("$checker" --order "$order" "$fixture" 2>&1)"
status=$?
if [ $status -ne 1 ]; then
  echo "expected the check to fail with status 1 on $fixture, it returned $status:"
  echo "$output"
  exit 1
fi
if ! diff -u "$fixture/expected.txt" <(echo "$output"); then
  echo "the check's report on $fixture differs from $fixture/expected.txt (above)"
  exit 1
fi
echo "the check failed on every planted back-include and on nothing else"
