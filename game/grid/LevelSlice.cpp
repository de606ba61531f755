/*
 * Reads level text into tiles and clips a registry slice to its data. Digits build up a pending
 * number; a non-digit first applies the previous key with that number, then becomes the pending
 * key, so each value lands one step late and end() must flush the last one before finish(). Damage
 * is counted instead of stopping the parse.
 */
#include "game/grid/LevelSlice.h"

#include <algorithm>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

class SliceReader {
 public:
  LevelSlice finish() { return std::move(slice_); }

  void digit(char c) {
    const long long next = static_cast<long long>(number_) * 10 + (c - '0');
    // Saturates on every digit, so however long the run is, the value before clamping is at most
    // 999999999.
    number_ = static_cast<int>(std::min<long long>(next, kMaxSliceNumber));
  }

  // A non-digit: flags land on the tile as it stands, then the previous key takes its number.
  void key(char c) {
    // In "x1y2e" the y has already created the tile of column 1, so e marks that tile.
    if (c == 'e' || c == 'h') mark(c);
    apply();
    key_ = c;
    number_ = 0;
  }

  void end() { apply(); }

 private:
  SliceTile* current() {
    if (!inTile_) return nullptr;
    return &slice_.tiles.back();
  }

  void mark(char c) {
    SliceTile* tile = current();
    if (!tile) {
      if (!skippingTile_) ++slice_.strayFields;
      return;
    }
    (c == 'e' ? tile->flagE : tile->flagH) = true;
  }

  void apply() {
    if (key_ == 'x') {
      startTile();
      return;
    }
    SliceTile* tile = current();
    const bool field = key_ == 'y' || key_ == 'i' || key_ == 'd' || key_ == 'm' || key_ == 'r';
    if (!field) return;
    if (!tile) {
      // Fields of a dropped tile are expected; only fields before any "x" are stray.
      if (!skippingTile_) ++slice_.strayFields;
      return;
    }
    switch (key_) {
      case 'y':
        // The tile was pushed when its x was applied, so a bad row has to remove it again.
        // "x3y300i5" leaves no tile, one dropped tile and no stray field.
        if (number_ > kMaxSliceCoordinate) {
          dropCurrent();
          return;
        }
        tile->row = number_;
        break;
      case 'i':
        tile->tileID = number_;
        tile->hasID = true;
        if (number_ > kMaxSliceTileID) ++slice_.hugeTileIDs;
        break;
      case 'd':
        // Wraps into 0..3: d6 gives 2. The number is never negative, because '-' is itself a key:
        // "d-1" gives 0.
        tile->dir = number_ % 4;
        tile->hasDir = true;
        break;
      case 'm': tile->markValue = number_; break;
      case 'r': tile->solutionDir = number_; break;
      default: break;
    }
  }

  void startTile() {
    if (number_ > kMaxSliceCoordinate) {
      ++slice_.droppedTiles;
      inTile_ = false;
      skippingTile_ = true;
      return;
    }
    SliceTile tile;
    tile.col = number_;
    slice_.tiles.push_back(tile);
    inTile_ = true;
    skippingTile_ = false;
  }

  void dropCurrent() {
    slice_.tiles.pop_back();
    ++slice_.droppedTiles;
    inTile_ = false;
    skippingTile_ = true;
  }

  LevelSlice slice_;
  char key_ = '-';
  int number_ = 0;
  bool inTile_ = false;
  bool skippingTile_ = false;
};

}  // namespace

LevelSlice parseLevelSlice(std::string_view text) {
  SliceReader reader;
  int controlBytes = 0;
  for (const char c : text) {
    if (isDigit(c)) {
      reader.digit(c);
    } else {
      // Where char is signed, bytes from 0x80 up would compare as below 0x20 and be miscounted.
      const auto byte = static_cast<unsigned char>(c);
      if ((byte < 0x20 && c != '\n' && c != '\r' && c != '\t') || byte == 0x7F) ++controlBytes;
      reader.key(c);
    }
  }
  reader.end();
  LevelSlice slice = reader.finish();
  slice.controlBytes = controlBytes;
  return slice;
}

SliceRange clipSliceRange(std::size_t dataSize, int start, int length) {
  SliceRange range;
  if (start < 0 || length <= 0 || static_cast<std::size_t>(start) >= dataSize) return range;
  range.start = static_cast<std::size_t>(start);
  const std::size_t wanted = static_cast<std::size_t>(length);
  // Compares with what remains, so no sum can overflow: 100 bytes, start 90, length 20 gives
  // length 10, incomplete.
  range.length = std::min(wanted, dataSize - range.start);
  range.complete = range.length == wanted;
  return range;
}
