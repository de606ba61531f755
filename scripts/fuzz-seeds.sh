#!/usr/bin/env bash
# Writes the seed corpora of the slice fuzzers from the shipped levels: the first and the last map of every world
# that has maps. level_slice gets the slice itself; map_loading the slice after one byte naming the world and map
# as its target reads it (the world number for the first map, world + 53 for the last, a later map).
# Run it after a mode's levels are added or regenerated, then commit tests/fuzz/corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
registry=assets/levels/mapsreg.mdata
data=assets/levels/mapsdat
corpus=tests/fuzz/corpus
world_count=53
rm -f "$corpus"/level_slice/w* "$corpus"/map_loading/w*
mkdir -p "$corpus/level_slice" "$corpus/map_loading"
# One line per world with maps: world number, first map's name, start, length, last map's name, start, length.
awk '
  /<world / { w++; first[w - 1] = "" }
  /<map / {
    match($0, /name="[^"]*"/); name = substr($0, RSTART + 6, RLENGTH - 7)
    match($0, / s="[0-9]*"/); start = substr($0, RSTART + 4, RLENGTH - 5)
    match($0, / l="[0-9]*"/); length_ = substr($0, RSTART + 4, RLENGTH - 5)
    if (first[w - 1] == "") first[w - 1] = name " " start " " length_
    last[w - 1] = name " " start " " length_
  }
  END { for (i = 0; i < w; i++) if (first[i] != "") print i, first[i], last[i] }
' "$registry" | while read -r world first_name first_start first_length last_name last_start last_length; do
  for which in first last; do
    if [ "$which" = first ]; then
      name=$first_name start=$first_start length=$first_length selector=$world
    else
      name=$last_name start=$last_start length=$last_length selector=$((world + world_count))
    fi
    file=$(printf 'w%02d_%s' "$world" "$name")
    dd if="$data" of="$corpus/level_slice/$file" iflag=skip_bytes,count_bytes skip="$start" count="$length" status=none
    { printf "\\$(printf '%03o' "$selector")"; cat "$corpus/level_slice/$file"; } >"$corpus/map_loading/$file"
  done
done
echo "$(ls "$corpus/level_slice" | wc -l) slices in $corpus/level_slice and $corpus/map_loading"
