#pragma once
// The text format of one level: single-letter keys, each followed by an optional decimal number.
//
//   x col  starts a new tile     y row      i tile ID    d direction
//   m mark value                 r solved direction (blocks: the cell's port mask)
//   e, h   flags, set on the tile that exists when the letter is met
//
// A key's number takes effect when the next non-digit is met (or at the end of the text), but a flag letter acts
// before that, so "x1e" marks the tile that came before column 1. Anything else is a key whose number is ignored.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// One tile as the level text gives it.
struct SliceTile {
  int col = 0;
  int row = 0;
  int tileID = 0;
  int dir = 0;
  int markValue = 0;
  int solutionDir = 0;
  bool hasID = false;
  bool hasDir = false;
  bool flagE = false;
  bool flagH = false;
};

struct LevelSlice {
  std::vector<SliceTile> tiles;
  // Fields or marks that had no tile to land on (the text did not start with "x").
  int strayFields = 0;
  // Tiles left out because a coordinate lies beyond kMaxSliceCoordinate.
  int droppedTiles = 0;
  // Control bytes (NUL and the like): no level text has them, a damaged file does.
  int controlBytes = 0;
  // Tile IDs above kMaxSliceTileID, which no skin of any mode has.
  int hugeTileIDs = 0;
};

// Numbers saturate here, so arithmetic on IDs and marks cannot overflow.
constexpr int kMaxSliceNumber = 99999999;
// Cells beyond this column or row are not part of any board; such tiles are left out.
constexpr int kMaxSliceCoordinate = 255;
// The largest tile ID a level file uses (family 49 and below).
constexpr int kMaxSliceTileID = 999;
// The largest board the play area still shows at a readable scale.
constexpr int kMaxBoardColumns = 9;
constexpr int kMaxBoardRows = 11;
// A slice longer than this cannot describe a board of that size (a generous 64 characters a cell): the
// registry entry is damaged.
constexpr int kMaxSliceLength = 64 * kMaxBoardColumns * kMaxBoardRows;

LevelSlice parseLevelSlice(std::string_view text);

// The part of `data` that a registry slice (first character, length) covers, clipped to the data.
struct SliceRange {
  std::size_t start = 0;
  std::size_t length = 0;
  bool complete = false;  // the whole slice lies inside the data
};
SliceRange clipSliceRange(std::size_t dataSize, int start, int length);
