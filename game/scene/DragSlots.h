#pragma once
// The twelve slots of the drag tray: which piece each holds, its image and how the image is turned, and the
// arithmetic that maps pieces and screen points to slots and cells.
#include <array>
#include <string>

#include "engine/base/Geometry.h"
#include "game/grid/GameTile.h"

struct DragSlot {
  int kind;  // tile id modulo 20
  int dir;
  const char* brightImage;
  const char* darkImage;
  float rotation;  // degrees, of the slot image
};

constexpr int kDragSlotCount = 12;
extern const std::array<DragSlot, kDragSlotCount> kDragSlots;

// The slot of a piece of `kind` (tile id modulo 20) turned to `dir`.
int dragSlotFor(int kind, int dir);
// A counter as the tray shows it: at least two digits ("03", "12"); negative counts show as "00".
std::string dragCounterText(int count);

// The board cell under a dragged piece at world point `piece`, with the board's origin at world point
// `boardOrigin`, scaled by `zoom`, cells of `tile` size and `mapRows` rows. The row counts from the top; the
// cell may lie outside the board.
GridCell cellUnderPiece(const tl::Vec2& piece, const tl::Vec2& boardOrigin, float zoom, const tl::Size& tile,
                        int mapRows);
