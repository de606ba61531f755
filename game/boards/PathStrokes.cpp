#include "game/boards/PathStrokes.h"

#include "game/grid/GameMap.h"

std::vector<PathStroke> solutionStrokes(const GameMap& map) {
  std::vector<PathStroke> strokes;
  int dots = 0;
  for (const GameTile* tile : map.tiles) {
    // A dot after a closed line (or the first tile) starts the next stroke.
    if (strokes.empty() || (tile->shape() == 0 && dots == 2)) {
      strokes.emplace_back();
      dots = 0;
    }
    if (tile->shape() == 0) ++dots;
    strokes.back().push_back({tile->col, tile->row});
  }
  return strokes;
}
