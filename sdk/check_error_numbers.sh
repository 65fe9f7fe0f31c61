#!/usr/bin/env bash
# check_error_numbers.sh <folder>: no C++ source under the folder returns or raises a bare error
# number. SDK errors and public error numbers come by name from core/sdk_errors.h, other result
# codes from a named constant beside their function. Allowed as numbers: 0 and -1 (success, and
# the exported functions' failure), and hexadecimal codes (properties, operations, formats).
# Flags, outside comments:
#   - return N;                 and a decimal branch of a conditional in a return (? N : / : N;)
#   - Raise(N), RaiseIf(N)
#   - the error-reporting calls SdkApiReturnValue, RecordError, GetFunc_ReturnValue and
#     GetCapsFunc_ReturnValue with a decimal error as their last argument
set -eu
root=${1:?usage: check_error_numbers.sh <folder>}
found=$(find "$root" \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z | xargs -0 perl -ne '
  s{//.*$}{};
  my $n = qr/\(?(?!(?:0|-1)[uUlL]*\b)-?\d+[uUlL]*\)?/;
  my $bad = /\breturn\s+$n\s*;/
         || /\breturn\b[^;]*\?\s*$n\s*:/ || /\breturn\b[^;]*[^:]:\s*$n\s*;/
         || /\bRaise(?:If)?\(\s*-?\d/
         || /\b(?:SdkApiReturnValue|RecordError|GetFunc_ReturnValue|GetCapsFunc_ReturnValue)\((?:[^()]*,\s*)?[1-9]\d*[uUlL]*\)/;
  print "$ARGV:$.: $_" if $bad;
  close ARGV if eof;')
if [ -n "$found" ]; then
  echo "bare error numbers (name them in core/sdk_errors.h or beside their function):"
  echo "$found"
  exit 1
fi
echo "no bare error numbers under $root"
