// The tray of a small Pipe Connect level: counters, picking pieces up, the drop rule, and pieces tapped back.
#include <gtest/gtest.h>

#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "game/data/GameDB.h"
#include "game/grid/GameMap.h"
#include "game/grid/GameTile.h"
#include "game/scene/DragTile.h"
#include "tests/game/scene/SceneTestSupport.h"

namespace {

constexpr int kPipeConnectBeginner = 21;
// The shipped first level: its two tray pieces go to these cells (column, row from the top).
constexpr GridCell kSolutionCells[] = {{1, 0}, {2, 1}};

// Each test starts on a freshly opened level with nothing placed yet. The helpers look pieces up
// by the cell they belong to and read the slot from that, so no test hard-codes a slot number.
class DragTray : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so without this check
    // the level would be opened on a half-built scene.
    if (HasFatalFailure()) return;
    openLevel(kPipeConnectBeginner, 0);
  }

  // The tray piece the level wants in `cell`.
  GameTile* pieceFor(const GridCell& cell) const {
    for (GameTile* tile : map()->tiles) {
      // flagH marks the pieces the player may place and take back, and the native column and row
      // give the cell a piece belongs to. A cell no such piece belongs to gives null, which
      // slotFor passes on unchecked, so ask only for cells like those in kSolutionCells.
      if (tile->flagH && tile->nativeCol == cell.col && tile->nativeRow == cell.row) return tile;
    }
    return nullptr;
  }

  int slotFor(const GridCell& cell) const { return MainScene::getDragIdxFromTile(pieceFor(cell)); }

  int piecesInTray() const {
    int total = 0;
    for (int slot = 0; slot < MainScene::kTraySlotCount; ++slot) total += scene()->getDragCounterAt(slot);
    return total;
  }

  // Drags the piece of `slot` so that it comes to rest over world point `target` (it rides above the finger).
  void dragSlotTo(int slot, const tl::Vec2& target) {
    DragTile* drag = scene()->getDragTile(slot);
    const tl::Vec2 from = drag->convertToWorldSpace(tl::Vec2(0.0f, 0.0f));
    // The piece rides 0.55 tile heights above the finger, so the finger stops that far below the
    // target: with tiles 100 high, 55 below it.
    const tl::Vec2 lift(0.0f, 0.55f * GameTile::getTileSize().height);
    app_->drag(from, target - lift, 6);
  }
};

}  // namespace

TEST_F(DragTray, CountersShowThePiecesTheLevelHoldsBack) {
  int trayPieces = 0;
  // flagH stays set once a piece is on the board, so this count equals the tray's only while
  // nothing has been placed.
  for (GameTile* tile : map()->tiles) trayPieces += tile->flagH ? 1 : 0;
  ASSERT_GT(trayPieces, 0);
  EXPECT_EQ(piecesInTray(), trayPieces);
  EXPECT_TRUE(scene()->getDragTray()->isVisible());
  for (int slot = 0; slot < MainScene::kTraySlotCount; ++slot) {
    SCOPED_TRACE(slot);
    const int count = scene()->getDragCounterAt(slot);
    // The label is padded to two digits: 3 reads "03", 12 reads "12".
    EXPECT_EQ(scene()->getTrayCounterLabel(slot)->getString(), (count < 10 ? "0" : "") + std::to_string(count));
    EXPECT_EQ(scene()->getTraySlotSprite(slot)->getOpacity(), count < 1 ? 100 : 255);
  }
}

TEST_F(DragTray, AnEmptySlotGivesNothingAndAPieceOffTheBoardGoesHome) {
  int empty = -1;
  for (int slot = 0; slot < MainScene::kTraySlotCount && empty < 0; ++slot) {
    if (scene()->getDragCounterAt(slot) == 0) empty = slot;
  }
  // Without an empty slot the index would still be -1, and the drag below would ask for a slot
  // that doesn't exist.
  ASSERT_GE(empty, 0);
  const GridCell target = kSolutionCells[0];
  dragSlotTo(empty, cellCentre(target.col, target.row));
  EXPECT_EQ(map()->getTileAt(target.col, target.row), nullptr);

  const int slot = slotFor(target);
  const int before = scene()->getDragCounterAt(slot);
  const tl::Size visible = scene()->getContentSize();
  dragSlotTo(slot, {visible.width / 2, visible.height - 100});  // far above the board
  EXPECT_EQ(scene()->getDragCounterAt(slot), before);
  DragTile* drag = scene()->getDragTile(slot);
  EXPECT_EQ(drag->getPosition(), drag->getHomePosition());
  EXPECT_FALSE(drag->isDragging());
}

TEST_F(DragTray, APieceDroppedOnAFixedTileStaysInTheTray) {
  GridCell fixed{-1, -1};
  // The break leaves only the row loop; the test on fixed.col ends the column loop once a tile is
  // found.
  for (int c = 0; c < map()->cols && fixed.col < 0; ++c) {
    for (int r = 0; r < map()->rows; ++r) {
      if (GameTile* t = map()->getTileAt(c, r); t && !t->flagH) {
        fixed = {c, r};
        break;
      }
    }
  }
  ASSERT_GE(fixed.col, 0);
  GameTile* before = map()->getTileAt(fixed.col, fixed.row);
  const int slot = slotFor(kSolutionCells[0]);
  const int count = scene()->getDragCounterAt(slot);
  dragSlotTo(slot, cellCentre(fixed.col, fixed.row));
  // Comparing pointers shows that the very same tile is still there, not an equal one put in its
  // place.
  EXPECT_EQ(map()->getTileAt(fixed.col, fixed.row), before);
  EXPECT_EQ(scene()->getDragCounterAt(slot), count);
}

TEST_F(DragTray, DropsPlacePiecesTapsTakeThemBackAndTheRightPiecesSolveTheLevel) {
  const GridCell first = kSolutionCells[0];
  const int slot = slotFor(first);
  const int count = scene()->getDragCounterAt(slot);
  shot("pipe-connect-board");
  {
    // Held over its cell: the cell previews the piece.
    const tl::Vec2 from = scene()->getDragTile(slot)->convertToWorldSpace(tl::Vec2(0.0f, 0.0f));
    // The same offset as in dragSlotTo, but the touch is driven by hand here so that the finger
    // can stay down for the screenshot and then go back.
    const tl::Vec2 to = cellCentre(first.col, first.row) - tl::Vec2(0.0f, 0.55f * GameTile::getTileSize().height);
    app_->touchBegan(from);
    app_->step(1);
    for (int i = 1; i <= 6; ++i) {
      app_->touchMoved(tl::Vec2::lerp(from, to, static_cast<float>(i) / 6));
      app_->step(1);
    }
    app_->step(30);
    shot("pipe-connect-dragging");
    app_->touchMoved(from);  // back over the tray: nothing is placed
    app_->touchEnded(from);
    app_->step(1);
    ASSERT_EQ(map()->getTileAt(first.col, first.row), nullptr);
  }
  dragSlotTo(slot, cellCentre(first.col, first.row));
  GameTile* placed = map()->getTileAt(first.col, first.row);
  ASSERT_NE(placed, nullptr);
  EXPECT_TRUE(placed->flagH) << "a placed piece can be tapped away";
  EXPECT_EQ(scene()->getDragCounterAt(slot), count - 1);
  EXPECT_EQ(scene()->getTrayCounterLabel(slot)->getString(), "0" + std::to_string(count - 1));

  // Dropping another copy on it swaps the two: one back, one down.
  if (count >= 2) {
    // With a count of 2, the first drop leaves 1 in the slot; the swap takes that one and returns
    // the other, so the counter still reads 1. With a count of 1 the slot would be empty and there
    // would be nothing to drag.
    dragSlotTo(slot, cellCentre(first.col, first.row));
    EXPECT_EQ(scene()->getDragCounterAt(slot), count - 1);
    ASSERT_NE(map()->getTileAt(first.col, first.row), nullptr);
  }

  // The tap also clears the cell again, so the solving drops below start from a full tray.
  app_->tap(cellCentre(first.col, first.row));
  EXPECT_EQ(map()->getTileAt(first.col, first.row), nullptr);
  EXPECT_EQ(scene()->getDragCounterAt(slot), count);

  for (const GridCell& cell : kSolutionCells) dragSlotTo(slotFor(cell), cellCentre(cell.col, cell.row));
  EXPECT_TRUE(scene()->flags().solvedLatch);
  EXPECT_TRUE(waitForLevelEnd());
}

TEST_F(DragTray, AHintInADragWorldTakesItsPieceOutOfTheTray) {
  openLevelPastTheTutorial(kPipeConnectBeginner, 0);
  GameDB::getInstance()->setHints(5);
  // Counted after the level is reopened, since that replaces the board SetUp opened.
  const int before = piecesInTray();
  press(SceneButton::Hint);
  app_->step(40);
  ASSERT_TRUE(scene()->getUseHintDialog()->isVisible());
  pressDialogButton(scene()->getUseHintDialog(), MainScene::kDialogConfirmTag);
  // One use may lay more than one piece, so only a lower bound is checked, while the price is
  // exactly one hint: 5 becomes 4.
  EXPECT_GE(before - piecesInTray(), 1);
  EXPECT_EQ(GameDB::getInstance()->hints, 4);
}
