/*
 * Ties each tray piece to its slot and image, and turns a point on the screen into a board cell.
 * The table and dragSlotFor() describe the same order from two sides and must change together.
 */
#include "game/scene/DragSlots.h"

#include <cmath>

const std::array<DragSlot, kDragSlotCount> kDragSlots = {{
    {1, 0, "ddBright1.png", "ddDark1.png", 0.0f},
    {1, 1, "ddBright1.png", "ddDark1.png", 90.0f},
    {8, 3, "ddBright2.png", "ddDark2.png", 0.0f},
    {8, 0, "ddBright2.png", "ddDark2.png", 90.0f},
    {10, 3, "ddBright3.png", "ddDark3.png", 0.0f},
    {10, 0, "ddBright3.png", "ddDark3.png", 90.0f},
    {14, 0, "ddBright4.png", "ddDark4.png", 0.0f},
    {13, 0, "ddBright5.png", "ddDark5.png", 0.0f},
    {8, 2, "ddBright2.png", "ddDark2.png", 270.0f},
    {8, 1, "ddBright2.png", "ddDark2.png", 180.0f},
    {10, 2, "ddBright3.png", "ddDark3.png", 270.0f},
    {10, 1, "ddBright3.png", "ddDark3.png", 180.0f},
}};

// Returns an index into kDragSlots: kind 8 with dir 3 gives 2, the entry {8, 3}. Kinds 13 and 14
// ignore dir, and the default case treats opposite directions as one.
int dragSlotFor(int kind, int dir) {
  switch (kind) {
    case 8: return dir == 0 ? 3 : dir == 1 ? 9 : dir == 2 ? 8 : 2;
    case 10: return dir == 0 ? 5 : dir == 1 ? 11 : dir == 2 ? 10 : 4;
    case 13: return 7;
    case 14: return 6;
    default: return dir == 1 || dir == 3 ? 1 : 0;
  }
}

std::string dragCounterText(int count) {
  if (count < 0) count = 0;
  return (count <= 9 ? "0" : "") + std::to_string(count);
}

GridCell cellUnderPiece(const tl::Vec2& piece, const tl::Vec2& boardOrigin, float zoom, const tl::Size& tile,
                        int mapRows) {
  if (zoom <= 0.0f || tile.width <= 0.0f || tile.height <= 0.0f) return {};
  // With zoom 0.5 and tiles 100 wide, an offset of 130 gives 2.6 - 0.5, rounded to column 2.
  const float col = std::round((piece.x - boardOrigin.x) / (zoom * tile.width) - 0.5f);
  const float rowFromBottom = std::round((piece.y - boardOrigin.y) / (zoom * tile.height) - 0.5f);
  // Points far off the board must not overflow the int conversion.
  if (std::fabs(col) > 1e6f || std::fabs(rowFromBottom) > 1e6f) return {};
  // With 8 rows, row 2 from the bottom becomes row 5.
  return {static_cast<int>(col), mapRows - static_cast<int>(rowFromBottom) - 1};
}
