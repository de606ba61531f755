/*
 * Gathers the distinct end codes a tile set offers and hands them out to the lines of a net.
 * colourLines first records which lines touch, then colours them one by one in random order, and
 * last writes each line's colour onto its end cells.
 */
#include "tools/levelgen/modes/Lines.h"

#include <algorithm>
#include <set>

namespace levelgen {

std::vector<int> endPalette(const TileRules& rules) {
  std::vector<int> codes;
  for (int shape = 0; shape < 20; ++shape) {
    const int code = rules.endCode(shape);
    if (code >= 0 && std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
  }
  return codes;
}

void colourLines(Net& net, const std::vector<int>& palette, int colours, Rng& rng) {
  const std::vector<int> ids = net.lineIds();
  int lines = 0;
  for (int id : ids) lines = std::max(lines, id + 1);
  // Which lines touch: two lines touch when cells of theirs are neighbours on the grid.
  std::vector<std::set<int>> touching(static_cast<size_t>(lines));
  auto linesOf = [&](int cell) {
    std::set<int> out;
    for (int k = 0; k < 2; ++k)
      if (ids[cell * 2 + k] >= 0) out.insert(ids[cell * 2 + k]);
    return out;
  };
  // Sides 0 and 1 are enough, because the neighbour pairs on the other two sides are met from the
  // other cell and `touching` is filled both ways.
  for (int i = 0; i < net.size(); ++i)
    for (int s = 0; s < 2; ++s) {
      const int j = net.neighbour(i, s);
      if (j < 0) continue;
      for (int a : linesOf(i))
        for (int b : linesOf(j))
          if (a != b) {
            touching[a].insert(b);
            touching[b].insert(a);
          }
    }
  const int used = std::clamp(colours, 1, static_cast<int>(palette.size()));
  std::vector<int> colourOf(static_cast<size_t>(lines), -1);
  std::vector<int> order(static_cast<size_t>(lines));
  for (int k = 0; k < lines; ++k) order[k] = k;
  rng.shuffle(order);
  for (int line : order) {
    std::vector<int> free;
    for (int c = 0; c < used; ++c) {
      bool clash = false;
      // Lines not yet coloured hold -1, which matches no palette index, so only earlier choices
      // can clash.
      for (int other : touching[line]) clash |= colourOf[other] == c;
      if (!clash) free.push_back(c);
    }
    // With every colour taken by a neighbour, a random one is used and touching lines may match.
    colourOf[line] = free.empty() ? rng.below(used) : rng.pick(free);
  }
  for (int i = 0; i < net.size(); ++i) {
    if (!net.present(i) || net.degree(i) != 1) continue;
    int side = 0;
    while (!net.open(i, side)) ++side;
    // A cell can carry two lines, so its one open side decides which id applies.
    const int line = ids[i * 2 + net.segment(i, side)];
    net.setEndCode(i, palette[colourOf[line]]);
  }
}

}  // namespace levelgen
