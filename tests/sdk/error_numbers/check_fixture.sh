#!/usr/bin/env bash
# The error-number check reports exactly the fixture's lines marked "flagged", and fails.
set -u
here=$(dirname "$0")
check=${1:?usage: check_fixture.sh <check_error_numbers.sh>}
if output=$(bash "$check" "$here"); then
  echo "the check passed a folder with bare error numbers"; exit 1
fi
reported=$(sed -n 's/^[^:]*bare_numbers\.cpp:\([0-9]*\):.*/\1/p' <<<"$output" | sort -n | tr '\n' ' ')
expected=$(grep -n '// flagged' "$here/bare_numbers.cpp" | cut -d: -f1 | sort -n | tr '\n' ' ')
[ "$reported" = "$expected" ] || { echo "reported lines: $reported"; echo "expected lines: $expected"; exit 1; }
echo "reported lines $reported"
