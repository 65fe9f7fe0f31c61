#!/usr/bin/env bash
# Compares the defined dynamic symbols of a deliverable with its exports file.
# Usage: check_exports.sh <shared object> <exports file> [extra allowed name ...]
set -euo pipefail
so=$1; list=$2; shift 2
want=$( { grep -E '^[A-Za-z_][A-Za-z0-9_]*$' "$list"; for n in "$@"; do echo "$n"; done; } | sort -u)
have=$(nm -D --defined-only "$so" | awk '{print $NF}' | grep -vE '^(_init|_fini|_edata|_end|__bss_start)$' | sort -u)
if [ "$want" != "$have" ]; then
  echo "exports of $so differ from $list"
  diff <(echo "$want") <(echo "$have") || true
  exit 1
fi
echo "exports of $(basename "$so") match ($(echo "$have" | wc -l) names)"
