/*
 * Simulates dragging a piece onto a blocks board by sending a touch through the piece's own
 * handlers, then reads the outcome from the piece. The constructor swaps in its own log sink and
 * current scene before it asks the map for a board, and the destructor puts the earlier ones back.
 * A drop aimed at a cell is first converted into a world point for the finger, and both kinds of
 * drop then share one drag routine.
 */
#include "tools/levelgen/BoardDrop.h"

#include <cstdio>

#include "engine/core/Touch.h"
#include "game/boards/DaDMap.h"
#include "game/boards/DragableTileCont.h"
#include "game/boards/ModeBoards.h"
#include "game/data/GameType.h"
#include "game/grid/GameMap.h"
#include "game/grid/GameTile.h"
#include "game/grid/TileSceneDelegate.h"

namespace levelgen {
namespace {

constexpr int kDragSteps = 4;

// The scene as far as a board asks it: pieces may always move; a board change needs no answer here.
class QuietScene : public TileSceneDelegate {
 public:
  bool tileEnabled(GameTile*) override { return false; }
  void onTileTouched(GameTile*) override {}
  void onTileUpdated(GameTile*) override {}
  void returnDragData(GameTile*) override {}
  int getDragCounter(GameTile*) override { return 0; }
  void updateDragCounterLabel() override {}
  void showNotConnectedError(bool) override {}
  float getCameraZoom() override { return 1.0f; }
};

}  // namespace

BoardDrop::BoardDrop(GameMap& map) : map_(map), scene_(std::make_unique<QuietScene>()) {
  // A tool loads no sprite sheets: the board's pictures are placeholders, which only matter when drawn.
  previousSink_ = tl::setLogSink([this](tl::LogLevel level, const std::string& message) {
    // rfind with position 0 can match only at the start, so this is a prefix test; other messages
    // still go through.
    if (message.rfind("missing sprite frame", 0) == 0) return;
    if (previousSink_) {
      previousSink_(level, message);
    } else {
      std::fprintf(stderr, "tubelinker: %s\n", message.c_str());
    }
  });
  previousScene_ = TileSceneDelegate::current();
  TileSceneDelegate::setCurrent(scene_.get());
  registerModeBoards();
  board_ = dynamic_cast<DaDMap*>(map.getBatchedMap(GameType::Blocks, false));
  // Holds a reference of its own, which the destructor releases after clearing the map's temporary
  // state and the board's children.
  if (board_) board_->retain();
}

BoardDrop::~BoardDrop() {
  if (board_) {
    map_.clearTMP();
    board_->removeAllChildren();
    board_->release();
  }
  TileSceneDelegate::setCurrent(previousScene_);
  tl::setLogSink(previousSink_);
}

BoardDrop::Result BoardDrop::drop(DragableTileCont* piece, int col, int row) {
  tl::Node* container = board_ ? board_->getMapContainer() : nullptr;
  if (!piece || !container) return Result::NotPickedUp;
  // The piece's lower-left corner rides beside the finger (the offset is fixed in the piece's own space): aim
  // with the corner.
  const tl::Size& cell = GameTile::getTileSize();
  // The finger is taken at the piece's own origin only to measure the lift, the world-space gap
  // between finger and dragged corner. Subtracting it from the target corner gives the release
  // point.
  const tl::Vec2 finger = piece->convertToWorldSpace(tl::Vec2(0.0f, 0.0f));
  const tl::Vec2 lift = piece->convertToWorldSpace(piece->dragOriginFor(finger)) - finger;
  // Rows count from the top but y grows upward, so the lower-left corner is flipped: with 10 rows,
  // a 3-row piece at row 2 has its corner 10 - 2 - 3 = 5 cells up.
  const tl::Vec2 corner = container->convertToWorldSpace(tl::Vec2(
      cell.width * static_cast<float>(col), cell.height * static_cast<float>(map_.rows - row - piece->sizeRows())));
  return dropWithTouchAt(piece, corner - lift, col, row);
}

BoardDrop::Result BoardDrop::dropWithTouchAt(DragableTileCont* piece, const tl::Vec2& release, int col, int row) {
  if (!piece || !board_) return Result::NotPickedUp;
  const tl::Vec2 from = board_->getAbsPathOfItem(piece->getTag());
  auto* touch = new tl::Touch(0, from);
  if (!piece->handleTouchBegan(touch) || !piece->isDragging()) {
    touch->release();
    return Result::NotPickedUp;
  }
  for (int i = 1; i <= kDragSteps; ++i) {
    // The fractions run 0.25, 0.5, 0.75 and 1, so the last move lands exactly on the release point
    // before the drag ends.
    touch->setLocation(tl::Vec2::lerp(from, release, static_cast<float>(i) / kDragSteps));
    piece->handleTouchMoved(touch);
  }
  piece->endDrag(touch);
  touch->release();
  if (!piece->isPlaced()) return Result::Refused;
  // A piece the board accepted on cells other than the requested ones counts as Elsewhere, not as
  // Refused.
  return piece->placedCol() == col && piece->placedRow() == row ? Result::Placed : Result::Elsewhere;
}

BoardDrop::Result BoardDrop::dropAtSolution(DragableTileCont* piece) {
  return drop(piece, piece->originCol(), piece->originRow());
}

}  // namespace levelgen
