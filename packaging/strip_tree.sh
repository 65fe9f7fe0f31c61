#!/usr/bin/env bash
# Strips the debug information from every ELF file below the folder (the installed tree keeps the
# symbols the bundles and modules export, which their loaders look up by name).
set -euo pipefail
folder=$1
[ -d "$folder" ] || { echo "strip_tree: no folder $folder" >&2; exit 1; }
while IFS= read -r -d '' file; do
  if [ "$(head -c 4 "$file" | od -An -c | tr -d ' ')" = '177ELF' ]; then
    strip --strip-debug --remove-section=.comment "$file"
  fi
done < <(find "$folder" -type f -print0)
