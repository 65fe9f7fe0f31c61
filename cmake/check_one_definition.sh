#!/usr/bin/env bash
# check_one_definition.sh <linker map> <build dir>: each class linked into one binary has one
# definition. Reads the objects the link took from its map (the target's own,
# its object libraries' and the archive members pulled in, a thin archive's by their own paths),
# lists their strong definitions with nm, and fails when
#   - a class's constructor, destructor, virtual table or type information is defined by units of
#     two source folders (two builds of the class in one binary), or
#   - a class's members are defined by units of two source folders (a binary's own units adding
#     members to a library's class, which another binary of the same class does not see).
# A unit's folder is where its library or target is built (sdk/core for sdk_core and
# sdk_core_module_units, sdk/front for the front's libraries and the bundle itself).
set -eu
map=$1
cd "$2"
objects=$(mktemp)
trap 'rm -f "$objects"' EXIT
awk '/^Archive member included/ {a = 1; next}
     /^Discarded input sections/ {a = 0}
     a && /^[^ \t]+\.a\([^) ]*\)$/ {print}
     a && /^[^ \t]+CMakeFiles\/[^ \t]+\.o$/ {print}
     /^LOAD .*CMakeFiles\/.*\.o$/ {print $2}' "$map" | sort -u >"$objects"
[ -s "$objects" ] || { echo "no objects found in $map"; exit 1; }
# "<library> TAB <demangled name>" for every strong definition of every object taken.
while read -r entry; do
  if [[ $entry == *.a\(*\) ]]; then
    archive=${entry%%(*}; member=${entry#*(}; member=${member%)}
    library=$(dirname "$archive")
    # nm lists every member of an archive: keep the block of the member the link took.
    symbols=$(nm -C --defined-only "$archive" 2>/dev/null |
      awk -v m="$member" '/^$/ {next} /^[^ ]+:$/ {cur = substr($0, 1, length($0) - 1); next} cur == m {print}')
  else
    library=${entry%%/CMakeFiles/*}
    symbols=$(nm -C --defined-only "$entry")
  fi
  awk -v lib="$library" '$2 ~ /^[TDBR]$/ {$1 = ""; $2 = ""; sub(/^  /, ""); print lib "\t" $0}' <<<"$symbols"
done <"$objects" | awk -F'\t' '
  function strip(name,   p) { p = index(name, "("); return p ? substr(name, 1, p - 1) : name }
  function owner(name,   q) {
    if (name ~ /^(vtable|typeinfo|typeinfo name|VTT) for /) { sub(/^(vtable|typeinfo|typeinfo name|VTT) for /, "", name); return name }
    name = strip(name); q = match(name, /::[^:]*$/); return q ? substr(name, 1, q - 1) : ""
  }
  function add(list, lib) { return index(list, "|" lib "|") ? list : list "|" lib "|" }
  {
    lib = $1; name = $2; cls = owner(name)
    if (cls == "") next
    members[cls] = add(members[cls], lib)
    short = cls; sub(/.*::/, "", short); base = strip(name)
    if (name ~ /^(vtable|typeinfo) for / || base == cls "::" short || base == cls "::~" short) {
      own[cls] = add(own[cls], lib); isclass[cls] = 1
    }
  }
  function count(list,   tmp) { tmp = list; return gsub(/\|\|/, "", tmp) + 1 }
  function show(list) { gsub(/\|\|/, ", ", list); gsub(/\|/, "", list); return list }
  END {
    bad = 0; n = 0
    for (c in isclass) {
      n++
      if (count(own[c]) > 1) { print "class " c " is built in more than one folder: " show(own[c]); bad = 1 }
      else if (count(members[c]) > 1) {
        print "class " c " has members defined in more than one folder: " show(members[c]); bad = 1
      }
    }
    if (!bad) print n " classes, each defined once"
    exit bad
  }'
