/*
 * Packs rectangles under a skyline, a left to right list of segments that records how far down
 * each stretch of the sheet is filled. packRects takes the items tallest first, asks fitAt for the
 * resting height at each segment's left edge, and lets place raise the skyline under the best
 * spot. The segments must stay in order and cover the full width without gaps, as fitAt walks them
 * by width alone.
 */
#include "tools/artgen/Packer.h"

#include <algorithm>
#include <numeric>

namespace artgen {

namespace {

struct Segment {
  int x, y, width;  // the skyline: from x, width wide, free from y downwards
};

// Lowest y at which a rectangle of width w fits when its left edge is at segment i, or -1.
int fitAt(const std::vector<Segment>& sky, size_t i, int w, int maxWidth) {
  if (sky[i].x + w > maxWidth) return -1;
  int y = 0;
  int remaining = w;
  for (size_t j = i; remaining > 0; ++j) {
    if (j >= sky.size()) return -1;
    // The rectangle rests on the deepest segment it spans: over {0, 20, 30} and {30, 0, 70}, a
    // width of 40 gives 20 from the first and 0 from the second.
    y = std::max(y, sky[j].y);
    remaining -= sky[j].width;
  }
  return y;
}

void place(std::vector<Segment>& sky, size_t i, int x, int y, int w, int h) {
  Segment top{x, y + h, w};
  std::vector<Segment> next(sky.begin(), sky.begin() + static_cast<long>(i));
  next.push_back(top);
  for (size_t j = i; j < sky.size(); ++j) {
    int end = sky[j].x + sky[j].width;
    if (end <= x + w) continue;
    // A segment that is only partly covered keeps its right-hand rest.
    int start = std::max(sky[j].x, x + w);
    next.push_back({start, sky[j].y, end - start});
  }
  // Merge neighbours at the same height.
  sky.clear();
  for (const auto& s : next) {
    if (!sky.empty() && sky.back().y == s.y) {
      sky.back().width += s.width;
    } else {
      sky.push_back(s);
    }
  }
}

}  // namespace

std::optional<PackResult> packRects(const std::vector<PackItem>& items, int maxWidth, int maxHeight) {
  std::vector<size_t> order(items.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    if (items[a].height != items[b].height) return items[a].height > items[b].height;
    return items[a].width > items[b].width;
  });
  PackResult result;
  result.places.resize(items.size());
  std::vector<Segment> sky{{0, 0, maxWidth}};
  for (size_t idx : order) {
    const PackItem& it = items[idx];
    int bestY = -1, bestX = 0;
    size_t bestSeg = 0;
    for (size_t i = 0; i < sky.size(); ++i) {
      int y = fitAt(sky, i, it.width, maxWidth);
      if (y < 0 || y + it.height > maxHeight) continue;
      if (bestY < 0 || y < bestY || (y == bestY && sky[i].x < bestX)) {
        bestY = y;
        bestX = sky[i].x;
        bestSeg = i;
      }
    }
    // One item without a place fails the whole packing; no partial result is returned.
    if (bestY < 0) return std::nullopt;
    place(sky, bestSeg, bestX, bestY, it.width, it.height);
    result.places[idx] = {bestX, bestY};
    result.usedWidth = std::max(result.usedWidth, bestX + it.width);
    result.usedHeight = std::max(result.usedHeight, bestY + it.height);
  }
  return result;
}

}  // namespace artgen
