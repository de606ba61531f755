#pragma once
// Places rectangles on a sheet of fixed width, lowest position first (skyline bottom-left), so that tall frames
// go in first and small ones fill the gaps. Deterministic: equal inputs give equal layouts.
#include <optional>
#include <vector>

namespace artgen {

struct PackItem {
  int width = 0;
  int height = 0;
};

struct PackPlace {
  int x = 0;
  int y = 0;
};

struct PackResult {
  std::vector<PackPlace> places;  // one per item, in input order
  int usedWidth = 0;
  int usedHeight = 0;
};

// Packs the items into a sheet at most maxWidth × maxHeight; none when they do not fit.
std::optional<PackResult> packRects(const std::vector<PackItem>& items, int maxWidth, int maxHeight);

}  // namespace artgen
