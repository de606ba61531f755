// Any bytes read as one level's slice must parse into tiles whose numbers stay inside their limits, and a
// registry range must stay inside the level data.
#include <cstdlib>

#include "game/grid/LevelSlice.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const LevelSlice slice = parseLevelSlice(fuzz::text(data, size));
  for (const SliceTile& tile : slice.tiles) {
    if (tile.col < 0 || tile.col > kMaxSliceCoordinate || tile.row < 0 || tile.row > kMaxSliceCoordinate) std::abort();
    if (tile.tileID < 0 || tile.tileID > kMaxSliceNumber || tile.dir < 0 || tile.dir > 3) std::abort();
  }
  if (size >= 8) {
    int start = 0;
    int length = 0;
    __builtin_memcpy(&start, data, 4);
    __builtin_memcpy(&length, data + 4, 4);
    const SliceRange range = clipSliceRange(size, start, length);
    if (range.start + range.length > size) std::abort();
  }
  return 0;
}
