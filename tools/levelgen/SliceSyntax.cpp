/*
 * Checks a level slice in one pass from left to right and describes the first departure from the
 * strict form. Within a tile the position of each key in kOrder has to rise, and an x starts the
 * next tile.
 */
#include "tools/levelgen/SliceSyntax.h"

namespace levelgen {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string sliceSyntaxError(std::string_view slice) {
  if (slice.empty()) return "the slice is empty";
  static constexpr std::string_view kOrder = "xyidmreh";
  size_t i = 0;
  int tile = 0;
  // Starts at npos, which is larger than any index, so the tests for `last < 2` stay quiet until a
  // first x has been read.
  size_t last = std::string_view::npos;  // index in kOrder of the last field of this tile
  auto where = [&](size_t at) {
    return " at character " + std::to_string(at) + " (tile " + std::to_string(tile) + ")";
  };
  while (i < slice.size()) {
    const char key = slice[i];
    const size_t order = kOrder.find(key);
    if (order == std::string_view::npos) return std::string("unexpected character '") + key + "'" + where(i);
    if (key == 'x') {
      // "x1x2" stops at character 2 and names tile 1, since the count goes up after this check.
      if (i > 0 && last < 2) return "tile without its y and i fields" + where(i);
      ++tile;
      last = 0;
    } else if (last == std::string_view::npos) {
      return "the slice does not start with x";
    } else if (order <= last) {
      // In "x0y0i5d1d2" the second d has index 3, no higher than the last one, and is refused.
      return std::string("field '") + key + "' repeated or out of order" + where(i);
    } else if (order > 2 && last < 2) {
      return std::string("field '") + key + "' before the tile's y and i" + where(i);
    } else if (order == 1 && last != 0) {
      return "field 'y' out of order" + where(i);
    } else if (order == 2 && last != 1) {
      return "field 'i' out of order" + where(i);
    }
    last = order;
    ++i;
    const size_t begin = i;
    while (i < slice.size() && isDigit(slice[i])) ++i;
    const bool mark = key == 'e' || key == 'h';
    if (mark && i != begin) return std::string("mark '") + key + "' followed by a number" + where(begin);
    if (!mark && i == begin) return std::string("field '") + key + "' without a number" + where(begin);
    // A lone 0 passes, 05 does not.
    if (!mark && i - begin > 1 && slice[begin] == '0') return "number with a leading zero" + where(begin);
    // Six digits is the limit: 999999 passes.
    if (i - begin > 6) return "number too long" + where(begin);
  }
  // Catches a slice such as "x1y2", where no further x arrives to reveal the unfinished tile.
  if (last < 2) return "last tile without its y and i fields";
  return {};
}

}  // namespace levelgen
