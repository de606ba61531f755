// Drawing on the path board: which cells a stroke may enter, how it extends, cuts and joins lines, and the
// clean-up at the end of a stroke that removes pieces cut off from their dots and re-ends the lines.
#include <bit>

#include "engine/actions/Actions.h"
#include "game/boards/TouchControlledMap.h"
#include "game/data/GameDB.h"
#include "game/grid/GameMap.h"
#include "game/grid/GridContext.h"
#include "game/grid/GridWorlds.h"
#include "game/grid/TileTables.h"

namespace {

constexpr int kShapeDot = 0;
constexpr int kShapeStraight = 1;
constexpr int kShapeCorner = 8;
constexpr int kShapeLineEnd = 15;
constexpr int kShapeHintFill = 3;
// Colour tag of a drawn piece that belongs to no colour's line. Such a piece is dropped at once
// when cut, makes no sound, and is cleared by cleanupTheMap.
constexpr int kNeutralTag = 16;
constexpr SoundEffect kDrawSound = SoundEffect::FlowConnect;
constexpr float kKillStepSeconds = 0.035f;
constexpr float kKillSeconds = 0.65f;

bool isDrawnPiece(const GameTile* tile) {
  const int shape = tile->shape();
  return shape == kShapeStraight || shape == kShapeCorner || shape == kShapeLineEnd;
}

// The side of cell `from` that faces the side-neighbouring cell `to`, or -1.
int sideToward(const GridCell& from, const GridCell& to) {
  for (int side = 0; side < 4; ++side) {
    if (from.col + TileTables::sideColumnOffset(side) == to.col && from.row + TileTables::sideRowOffset(side) == to.row)
      return side;
  }
  return -1;
}

// East, south, west and north give 1, 2, 4 and 8. Cells that are not side neighbours give 0, so
// they add nothing to a sum.
int sideBit(const GridCell& from, const GridCell& to) {
  const int side = sideToward(from, to);
  return side < 0 ? 0 : 1 << side;
}

GridCell cellOf(const GameTile* tile) { return {tile->col, tile->row}; }

// The turn that points the single open side of a dot or line end (south when unturned) at a neighbour.
int facingDir(const GridCell& from, const GridCell& to) {
  switch (sideToward(from, to)) {
    case 3: return 2;
    case 1: return 0;
    case 0: return 3;
    case 2: return 1;
    default: return 0;
  }
}

// The drawn piece that joins two sides, by the sum of their direction bits.
struct PieceFor {
  int bits;
  int shape;
  int dir;
};
// A piece open to the east (1) and west (4) has the sum 5 and is an unturned straight; south (2)
// and west (4) make 6, an unturned corner.
constexpr PieceFor kPieces[] = {
    {3, kShapeCorner, 3}, {5, kShapeStraight, 0},  {6, kShapeCorner, 0},
    {9, kShapeCorner, 2}, {10, kShapeStraight, 1}, {12, kShapeCorner, 1},
};

// Null for a single side, and also for one side added twice: 1 + 1 = 2 is again a single bit. This
// is how stepping back onto the predecessor is recognised.
const PieceFor* pieceForBits(int bits) {
  for (const PieceFor& piece : kPieces) {
    if (piece.bits == bits) return &piece;
  }
  return nullptr;
}

int colourBase(const GameTile* tile) { return tile->family() * TileTables::kShapeCount; }

}  // namespace

// --- Shared steps --------------------------------------------------------------------------------------------

void TouchControlledMap::rebuild(GameTile* tile) {
  // Changes to a tile's ID or turn by the helpers below are not redrawn by them; this throws the
  // old content away and builds it anew.
  tile->removeAllChildren();
  tile->createTileContent(rows());
}

void TouchControlledMap::faceToward(GameTile* tile, const GridCell& cell) {
  tile->setDir(facingDir(cellOf(tile), cell));
}

// Keeps the tile's colour family and changes just the shape part of its ID. The caller has to
// rebuild the tile afterwards.
void TouchControlledMap::makeLineEnd(GameTile* tile, const GridCell& cell) {
  const int dir = facingDir(cellOf(tile), cell);
  tile->setID(colourBase(tile) + kShapeLineEnd);
  tile->setDir(dir);
  tile->loadDir = dir;
  tile->solutionDir = dir;
}

// The extra retain keeps the tile alive between leaving the grid and leaving its parent, as the
// grid's hold may go first. originTile is cleared so that the stroke keeps no pointer to a removed
// tile.
void TouchControlledMap::dropNow(GameTile* tile) {
  tile->retain();
  map_->removeTileFromGrid(tile);
  if (tile == originTile) originTile = nullptr;
  tile->removeFromParent();
  tile->release();
}

// Takes the tile off the screen only; callers remove it from the grid first, so its cell is free
// while it still shrinks. At speed 1, a delay index of 4 waits 0.14 s.
void TouchControlledMap::runKillAnimation(GameTile* tile, int delayIndex, float speed) {
  if (!tile) return;
  if (tile == originTile) originTile = nullptr;
  tile->runAction(tl::Sequence::create(
      {tl::DelayTime::create(static_cast<float>(delayIndex) * kKillStepSeconds * speed),
       tl::EaseExponentialOut::create(tl::ScaleTo::create(kKillSeconds * speed, 0.0f)), tl::RemoveSelf::create()}));
}

// Locked pieces and dots stay. The far end shrinks first: in a line of 5, position 4 waits one
// step and position 1 waits four.
bool TouchControlledMap::killLine(GameTile* dot) {
  const Path path(dot);
  bool removed = false;
  for (int i = 1; i < path.size(); ++i) {
    GameTile* tile = path.at(i);
    if (tile->gotHint || !isDrawnPiece(tile)) continue;
    map_->removeTileFromGrid(tile);
    runKillAnimation(tile, path.size() - i, 1.0f);
    removed = true;
  }
  return removed;
}

// Searches each line of the code for the tile and adds the side of its predecessor until two
// different sides are found. With toward in the west (4) and the predecessor in the north (8), the
// sum is 12, a corner. If both are the same cell, the sum keeps one bit and the search goes on.
int TouchControlledMap::joinBits(GameTile* tile, const GameTile* toward, int code, GameTile** owner) {
  int bits = toward ? sideBit(cellOf(tile), cellOf(toward)) : 0;
  for (GameTile* dot : dotsWithCode(code)) {
    const Path path(dot);
    for (int i = 0; i + 1 < path.size(); ++i) {
      if (path.at(i + 1) != tile) continue;
      bits += sideBit(cellOf(tile), cellOf(path.at(i)));
      if (owner) *owner = dot;
      if (std::popcount(static_cast<unsigned>(bits)) != 1) return bits;
    }
  }
  return bits;
}

// Changes nothing when it returns false. The colour is assigned after setID, because setting the
// ID resets the colour tag, and before the content is built.
bool TouchControlledMap::reshapeInto(GameTile* tile, int bits) {
  const PieceFor* piece = pieceForBits(bits);
  if (!piece || !originTile) return false;
  tile->setDir(piece->dir);
  tile->setID(colourBase(originTile) + piece->shape);
  tile->removeAllChildren();
  tile->assignToColor(originTile->colorTags[0], 0);
  tile->createTileContent(rows());
  return true;
}

// --- Entering cells --------------------------------------------------------------------------------------------

bool TouchControlledMap::canEnterTile(int col, int row) {
  if (!map_) return true;
  if (inNumberWorld()) {
    const int number = getNMValueAt(col, row);
    if (number == -1) return true;
    GameTile* dot = firstLevelDot();
    if (!dot) return number == 1;
    const Path path(dot);
    const GameTile* last = path.at(path.size() - 1);
    // A numbered cell in the same column or row as the line's end must be right next to it.
    if (last->col == col && last->row != row - 1 && last->row != row + 1) return false;
    if (last->row == row && last->col != col - 1 && last->col != col + 1) return false;
    // The numbers after the start must run 1, 2, 3 without a gap. A line that has passed 1 and 2
    // ends with counter 3, so it may enter 3 but not 4.
    int counter = 1;
    for (int i = 1; i < path.size(); ++i) {
      const int n = numberAt(path.at(i));
      if (n == -1) continue;
      if (n != counter) return false;
      ++counter;
    }
    return number == counter;
  }
  if (inColorWorld() && originTile) {
    // Only a dot's cell is restricted: it opens to a stroke of its own colour family.
    for (const GameTile* tile : map_->tiles) {
      if (tile->shape() == kShapeDot && tile->col == col && tile->row == row)
        return tile->family() == originTile->family();
    }
  }
  return true;
}

// Frees a cell held by another colour's line: the piece itself is dropped at once so the stroke
// can use the cell, and the tail behind it shrinks away. Locked pieces and the stroke's own colour
// are left alone. The final cleanup gives the shortened line a proper end.
void TouchControlledMap::cutLineTill(GameTile* piece) {
  if (!piece || piece->gotHint || !originTile || !map_) return;
  const int tag = piece->colorTags[0];
  if (tag == -1 || tag == originTile->colorTags[0]) return;
  if (tag == kNeutralTag) {
    dropNow(piece);
    return;
  }
  bool cut = false;
  for (GameTile* dot : dotsWithCode(tag)) {
    const Path path(dot);
    const int at = path.indexOf(piece);
    if (at < 0) continue;
    GameTile* newOrigin = nullptr;
    for (int i = at; i < path.size(); ++i) {
      GameTile* tile = path.at(i);
      if (tile->gotHint) continue;
      if (i > at && !isDrawnPiece(tile)) continue;
      // Has to be read before the removal below, which clears originTile. The stroke then
      // continues from the predecessor, and the head moves there too.
      if (tile == originTile) newOrigin = path.at(i - 1 >= 0 ? i - 1 : 0);
      if (i == at) {
        dropNow(tile);
      } else {
        map_->removeTileFromGrid(tile);
        runKillAnimation(tile, path.size() - i, 1.0f);
      }
      cut = true;
    }
    if (newOrigin) {
      originTile = newOrigin;
      headCol = static_cast<float>(newOrigin->col);
      headRow = static_cast<float>(newOrigin->row);
    }
    notify(nullptr);
    break;
  }
  if (cut) cleanupTheMap(true);
}

// Joins the head cell to a new cell in two steps: first the head is turned or reshaped, then the
// target gets a piece or is joined. headCol and headRow are read but not advanced here.
void TouchControlledMap::placeTileAt(int col, int row) {
  if (!originTile || !map_) return;
  const GridCell headCell = getHead();
  GameTile* head = map_->getTileAt(headCell.col, headCell.row);
  if (!head) return;
  const GridCell target{col, row};

  // Step A: the head turns toward the new cell.
  if (head->shape() == kShapeDot) {
    faceToward(head, target);
    head->setPathVisible(true);
    notify(head);
  } else if (isDrawnPiece(head)) {
    // A target in the east (1) and a predecessor in the west (4) give 5, so the old line end
    // becomes a straight piece.
    int bits = sideBit(headCell, target);
    for (GameTile* dot : dotsWithCode(head->colorTags[0])) {
      const Path path(dot);
      bool done = false;
      for (int i = 0; i + 1 < path.size(); ++i) {
        if (path.at(i + 1) != head) continue;
        bits += sideBit(headCell, cellOf(path.at(i)));
        if (std::popcount(static_cast<unsigned>(bits)) != 1) {
          done = true;
          break;
        }
      }
      if (done) break;
    }
    // Back onto its own predecessor, or a head on no line: the board stays as it is.
    if (!reshapeInto(head, bits)) return;
    notify(head);
  }

  // Step B: the new cell.
  GameTile* entered = map_->getTileAt(col, row);
  if (!entered) {
    if (!originTile) {
      reskin1Fix();
      return;
    }
    GameTile* piece = GameTile::create();
    if (!piece) return;
    // The new end opens back toward the head, which is what connects the two.
    const int dir = facingDir(target, headCell);
    piece->setID(colourBase(originTile) + kShapeLineEnd);
    piece->setDir(dir);
    piece->loadDir = dir;
    piece->solutionDir = dir;
    piece->col = piece->nativeCol = col;
    piece->row = piece->nativeRow = row;
    piece->setMap(map_);
    piece->assignToColor(originTile->colorTags[0], 0);
    map_->setGameTileAt(piece, col, map_->rows - 1 - row);
    notify(piece);
    playSEForTile(piece);
    reskin1Fix();
    return;
  }
  if (entered->shape() == kShapeDot) {
    faceToward(entered, headCell);
    entered->setPathVisible(true);
    notify(entered);
    playSEForTile(entered);
    reskin1Fix();
    return;
  }
  const int enteredTag = entered->colorTags[0];
  if (isDrawnPiece(entered) && (enteredTag == head->colorTags[0] || enteredTag == kNeutralTag)) {
    // The entered piece joins the head and its own predecessor on the line it lies on: retracing a line changes
    // nothing, and running into the partner's line joins it.
    GameTile* owner = nullptr;
    const int bits = joinBits(entered, head, enteredTag, &owner);
    if (!reshapeInto(entered, bits)) return;
    notify(entered);
    if (owner) {
      bool removed = false;
      for (GameTile* dot : dotsOnGrid()) {
        if (dot == owner || dot->family() != owner->family()) continue;
        dot->setPathVisible(true);
        // A line that now runs through the entered piece is the one just joined; it stays.
        if (Path(dot).indexOf(entered) >= 0) continue;
        // killLine stands first so that it still runs once removed is true; the other order would
        // skip the remaining dots.
        removed = killLine(dot) || removed;
      }
      if (removed) notify(owner);
    }
    reskin1Fix();
    return;
  }
  // A piece of another colour is not joined or replaced here; taking it out is the work of
  // cutLineTill.
  reskin1Fix();
}

void TouchControlledMap::playSEForTile(GameTile* tile) {
  // The solved check has to run first, because it gives the colour tag that is read next.
  notify(nullptr);
  if (!tile || tile->colorTags[0] == kNeutralTag) return;
  for (GameTile* dot : dotsWithCode(tile->colorTags[0])) {
    const Path path(dot);
    for (int i = path.size() - 1; i >= 1; --i) {
      if (path.at(i) != tile) continue;
      // The pitch rises along the line: position 3 plays at 1.3, and from position 10 on it stays
      // at 2.0.
      const float pitch = std::min(1.0f + 0.1f * static_cast<float>(i), 2.0f);
      GameDB::getInstance()->playSE(kDrawSound, pitch);
      return;
    }
  }
}

void TouchControlledMap::reskin1Fix() {
  if (!inColorWorld() || !map_) return;
  for (GameTile* dot : dotsOnGrid()) rebuild(dot);
}

// Leaves a colour with one line, the one from the given dot: lines from other dots of its family
// lose their unlocked pieces, and those dots hide their path.
void TouchControlledMap::removeTheOtherPath(GameTile* dot) {
  if (!dot || dot->shape() != kShapeDot || !map_) return;
  notify(dot);
  bool removed = false;
  for (GameTile* other : dotsOnGrid()) {
    if (other == dot || other->family() != dot->family()) continue;
    other->setPathVisible(false);
    removed = killLine(other) || removed;
  }
  if (removed) notify(dot);
}

// --- End of a stroke ---------------------------------------------------------------------------------------------

void TouchControlledMap::cleanupTheMap(bool notifyScene) {
  if (!map_) return;
  // Refreshes the colour tags, since the loop below decides by them which pieces have lost their
  // dot.
  if (notifyScene) notify(nullptr);
  bool changed = false;
  for (int i = 0; i < map_->cellCount(); ++i) {
    GameTile* tile = map_->getTileAtIndex(i);
    if (!tile || tile->gotHint || !isDrawnPiece(tile) || tile->colorTags[0] != kNeutralTag) continue;
    // The removal spreads from the top left corner: cell (0, 0) starts at once, cell (2, 3) after
    // five steps.
    const int delay = tile->col + tile->row;
    map_->removeTileFromGrid(tile);
    runKillAnimation(tile, delay, 1.0f);
    changed = true;
  }
  for (GameTile* dot : dotsOnGrid()) {
    if (dot->gotHint) continue;
    const Path path(dot);
    if (path.size() <= 1) {
      dot->setPathVisible(dot->numberOfOpenConnections() == 0);
      continue;
    }
    dot->setPathVisible(dot->colorTags[0] == path.at(1)->colorTags[0]);
    GameTile* last = path.at(path.size() - 1);
    if (!isDrawnPiece(last) || last->gotHint) continue;
    // Looks backward for the nearest earlier tile that is a side neighbour, so that the end faces
    // the cell the line came from.
    for (int k = path.size() - 2; k >= 0; --k) {
      const GridCell cell = cellOf(path.at(k));
      if (sideToward(cellOf(last), cell) < 0) continue;
      // Re-setting the ID would also reset the piece's colour tag, which only the next solved check gives back:
      // a line end that already faces the right way is left alone.
      if (last->tileID != colourBase(last) + kShapeLineEnd || last->dir != facingDir(cellOf(last), cell)) {
        makeLineEnd(last, cell);
        rebuild(last);
        changed = true;
      }
      break;
    }
  }
  if (notifyScene && changed) notify(nullptr);
}

// Joins an open dot to an unlocked line end of its family in a neighbouring cell, without a
// stroke. It needs originTile, as reshapeInto takes the colour from there.
void TouchControlledMap::runAutocompletion() {
  if (!originTile || !map_) return;
  bool joined = false;
  GameTile* remembered = nullptr;
  static constexpr int kLookOrder[4] = {2, 0, 3, 1};  // west, east, north, south
  for (int i = 0; i < map_->cellCount(); ++i) {
    GameTile* dot = map_->getTileAtIndex(i);
    if (!dot || dot->gotHint) continue;
    if (dot->shape() == kShapeDot && dot->isConnectionWrong()) dot->resetWrongConnections();
    // canEnterTile also keeps the number order here: a numbered dot is joined only when its number
    // is the next one.
    if (dot->shape() != kShapeDot || dot->numberOfOpenConnections() < 1 || !canEnterTile(dot->col, dot->row)) continue;
    for (const int side : kLookOrder) {
      GameTile* next =
          map_->getTileAt(dot->col + TileTables::sideColumnOffset(side), dot->row + TileTables::sideRowOffset(side));
      if (!next || next->gotHint || next->shape() != kShapeLineEnd || next->family() != dot->family()) continue;
      faceToward(dot, cellOf(next));
      // With the dot east of the line end (1) and the predecessor north of it (8), the sum 9 turns
      // the end into a corner.
      const int bits = joinBits(next, dot, dot->colorTags[0]);
      if (reshapeInto(next, bits)) remembered = next;
      dot->setPathVisible(true);
      joined = true;
      break;
    }
  }
  if (!joined) return;
  notify(nullptr);
  // Played once after the whole pass, for the last piece reshaped, however many dots were joined.
  if (remembered) playSEForTile(remembered);
}
