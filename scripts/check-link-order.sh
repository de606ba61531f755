#!/bin/sh
# Checks that static libraries link one way: given the libraries lowest first, fails (exit 1) when one of them
# uses a symbol that only a library above it defines, and prints each such use ("scene -> menus: TitleMenu::...").
# CMake runs it over the game's folder libraries (the GameLibraries.LinkOneWay test).
set -eu
[ "$#" -gt 0 ] || { echo "usage: $0 LOWEST.a ... HIGHEST.a" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rank=0
for lib in "$@"; do
  rank=$((rank + 1))
  name=$(basename "$lib" .a | sed 's/^lib//')
  echo "$rank $name" >>"$work/names"
  nm -g --defined-only "$lib" 2>/dev/null |
    awk -v r="$rank" 'NF == 3 && $2 ~ /^[TDBRVWu]$/ { print $3, r }' >>"$work/defined"
  nm -u "$lib" 2>/dev/null | awk -v r="$rank" '$1 == "U" { print $2, r }' >>"$work/used"
done
status=0
awk -v names="$work/names" '
  BEGIN { while ((getline line < names) > 0) { split(line, f, " "); name[f[1]] = f[2] } }
  FNR == NR { if (!($1 in lowest) || $2 < lowest[$1]) lowest[$1] = $2; next }
  ($1 in lowest) && lowest[$1] > $2 && !seen[$2 " " $1]++ {
    printf "%s -> %s: %s\n", name[$2], name[lowest[$1]], $1; bad = 1
  }
  END { exit bad }
' "$work/defined" "$work/used" >"$work/upward" || status=$?
c++filt <"$work/upward"
exit "$status"
