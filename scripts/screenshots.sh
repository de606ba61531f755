#!/usr/bin/env bash
# Pictures of the game, drawn headless by the end-to-end tests.
#
#   scripts/screenshots.sh                    every mode's first level into docs/modes/ and the README's mode table
#   scripts/screenshots.sh --window-sizes DIR the title menu, difficulty menu, level grid, a level, the help layer
#                                             and a dialog at each tested window size and after live resizes, in DIR
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-deps.sh >/dev/null
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target e2e_tests
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

if [ "${1:-}" = "--window-sizes" ]; then
  [ -n "${2:-}" ] || { echo "usage: $0 --window-sizes DIR" >&2; exit 2; }
  mkdir -p "$2"
  TL_SCREENSHOT_DIR="$(realpath "$2")" ctest --test-dir build -R 'EveryWindowSize|LiveResize' --output-on-failure
  echo "Wrote $(ls "$2"/*.png | wc -l) pictures into $2"
  exit 0
fi

rm -f docs/modes/mode_*.png
mkdir -p docs/modes
TL_SCREENSHOT_DIR="$(realpath docs/modes)" ctest --test-dir build -R 'ModeTour' --output-on-failure >/dev/null

# The README's table between its two markers: one picture per mode, in the title menu's page order.
table=$(mktemp)
{
  echo "<!-- mode pictures: written by scripts/screenshots.sh -->"
  for file in docs/modes/mode_*.png; do
    name=$(basename "$file" .png | sed -E 's/^mode_[0-9]+_//; s/_/ /g; s/\b(.)/\u\1/g')
    echo "<img src=\"$file\" width=\"180\" alt=\"$name\" title=\"$name\">"
  done
  echo "<!-- end of mode pictures -->"
} >"$table"
awk -v table="$table" '
  /^<!-- mode pictures:/ { while ((getline line < table) > 0) print line; skipping = 1; next }
  /^<!-- end of mode pictures -->/ { skipping = 0; next }
  !skipping { print }
' README.md >README.md.new
mv README.md.new README.md
rm -f "$table"
echo "Wrote $(ls docs/modes/mode_*.png | wc -l) mode pictures into docs/modes and their table into README.md"
