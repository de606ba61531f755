// The Blocks board in the game scene, played through touches: where a dropped piece goes, taking pieces off the
// board, undo through the back key, the hint, the tray, the level end and the theme.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

#include "engine/core/Director.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "game/boards/DaDMap.h"
#include "game/boards/DragableTileCont.h"
#include "game/boards/ModeBoards.h"
#include "game/data/GameDB.h"
#include "game/grid/GameMap.h"
#include "game/grid/GameTile.h"
#include "game/host/QVInterface.h"
#include "game/menus/TitleMenu.h"
#include "tests/game/scene/SceneTestSupport.h"

namespace {

constexpr int kBlocksBeginner = 45;
constexpr int kBlocksMedium = 46;

class BlocksScene : public SceneTest {
 public:
  void SetUp() override {
    SceneTest::SetUp();
    registerModeBoards();
  }

  DaDMap* board() const { return map() ? dynamic_cast<DaDMap*>(map()->getModeBoard()) : nullptr; }

  // The finger point that brings the piece's top-left cell over board cell (col, row) (the piece rides beside
  // the finger, its lower-left corner half a piece to the left of it and a third of a cell above).
  tl::Vec2 fingerFor(DragableTileCont* piece, int col, int row) const {
    const tl::Size& cell = GameTile::getTileSize();
    const tl::Vec2 finger = piece->convertToWorldSpace(tl::Vec2(0.0f, 0.0f));
    const tl::Vec2 lift = piece->convertToWorldSpace(piece->dragOriginFor(finger)) - finger;
    const tl::Vec2 corner = board()->getMapContainer()->convertToWorldSpace(tl::Vec2(
        cell.width * static_cast<float>(col), cell.height * static_cast<float>(map()->rows - row - piece->sizeRows())));
    return corner - lift;
  }

  // Drags from the middle of the piece's tray picture (or from `from`) to the point that lays it at (col, row).
  void dragPiece(DragableTileCont* piece, int col, int row) {
    app_->drag(board()->getAbsPathOfItem(piece->getTag()), fingerFor(piece, col, row), 6);
    app_->step(30);
  }
  void layAtSolution(DragableTileCont* piece) { dragPiece(piece, piece->originCol(), piece->originRow()); }

  // The world centre of one of a placed piece's cells.
  tl::Vec2 placedCellCentre(DragableTileCont* piece) const {
    GameTile* tile = piece->getTiles().front();
    const int index = board()->xyToIdx(tile->col + piece->placedCol() - piece->originCol(),
                                       tile->row + piece->placedRow() - piece->originRow());
    GameTile* placed = board()->getPlacedAt(index);
    return board()->getMapContainer()->convertToWorldSpace(placed->getPosition());
  }

  bool backInTray(DragableTileCont* piece) const {
    return !piece->isPlaced() && !piece->isDragging() && piece->getPreviewPicture()->isVisible() &&
           !piece->getDragPicture()->isVisible();
  }

  DragableTileCont* widestPiece() const {
    DragableTileCont* widest = nullptr;
    for (DragableTileCont* p : board()->getPieces()) {
      if (!widest || p->sizeCols() > widest->sizeCols()) widest = p;
    }
    return widest;
  }
};

// --- Drops that do not fit -----------------------------------------------------------------------------------

struct RefusedDrop {
  const char* what;
  // Prepares the board and answers the piece to drop and the cell its top-left corner goes to; false to skip.
  std::function<bool(BlocksScene&, DaDMap&, DragableTileCont*&, int&, int&)> setUp;
};

void PrintTo(const RefusedDrop& c, std::ostream* out) { *out << c.what; }

class BlocksRefusedDrops : public BlocksScene, public ::testing::WithParamInterface<RefusedDrop> {};

const RefusedDrop kRefusedDrops[] = {
    {"half off the board",
     [](BlocksScene&, DaDMap& board, DragableTileCont*& piece, int& col, int& row) {
       piece = nullptr;
       for (DragableTileCont* p : board.getPieces()) {
         if (!piece || p->sizeCols() > piece->sizeCols()) piece = p;
       }
       col = board.columns() - 1;
       row = 0;
       return piece->sizeCols() >= 2;
     }},
    {"onto a piece already on the board",
     [](BlocksScene& t, DaDMap& board, DragableTileCont*& piece, int& col, int& row) {
       DragableTileCont* first = board.getPieces().front();
       t.layAtSolution(first);
       piece = board.getPieces().back();
       col = first->originCol();
       row = first->originRow();
       return first->isPlaced();
     }},
    {"onto free cells whose lines do not match the piece's",
     [](BlocksScene&, DaDMap& board, DragableTileCont*& piece, int& col, int& row) {
       // A place where every cell is a free board cell but some line of the piece has no line under it.
       for (DragableTileCont* p : board.getPieces()) {
         for (int dy = -board.rowCount(); dy <= board.rowCount(); ++dy) {
           for (int dx = -board.columns(); dx <= board.columns(); ++dx) {
             bool allFree = true;
             for (GameTile* tile : p->getTiles()) {
               const int i = board.xyToIdx(tile->col + dx, tile->row + dy);
               allFree = allFree && i >= 0 && board.getTargetAt(i) && !board.getPlacedAt(i);
             }
             if (allFree && !board.canPlaceSet(p->getTiles(), dx, dy)) {
               piece = p;
               col = p->originCol() + dx;
               row = p->originRow() + dy;
               return true;
             }
           }
         }
       }
       return false;
     }},
};

TEST_P(BlocksRefusedDrops, SendThePieceBackToTheTray) {
  openLevel(kBlocksMedium, 1);
  ASSERT_NE(board(), nullptr);
  DragableTileCont* piece = nullptr;
  int col = 0, row = 0;
  ASSERT_TRUE(GetParam().setUp(*this, *board(), piece, col, row)) << "no such drop on this level";
  const size_t placedBefore = board()->getUsageStack().size();
  dragPiece(piece, col, row);
  EXPECT_TRUE(backInTray(piece));
  EXPECT_EQ(board()->getUsageStack().size(), placedBefore);
  EXPECT_FALSE(board()->isSolved());
}

INSTANTIATE_TEST_SUITE_P(Cases, BlocksRefusedDrops, ::testing::ValuesIn(kRefusedDrops));

// --- Placing, taking off, undo --------------------------------------------------------------------------------

TEST_F(BlocksScene, EveryPieceDroppedOnItsCellsSolvesTheLevelAndThePiecesJumpInTurn) {
  openLevel(kBlocksMedium, 1);
  ASSERT_NE(board(), nullptr);
  const std::vector<DragableTileCont*> pieces = board()->getPieces();
  ASSERT_GE(pieces.size(), 3u);
  for (size_t k = 0; k + 1 < pieces.size(); ++k) {
    layAtSolution(pieces[k]);
    ASSERT_TRUE(pieces[k]->isPlaced()) << "piece " << pieces[k]->getTag();
    EXPECT_FALSE(scene()->flags().levelEndAnimationRunning) << "solved before the last piece";
  }
  DragableTileCont* last = pieces.back();
  app_->drag(board()->getAbsPathOfItem(last->getTag()), fingerFor(last, last->originCol(), last->originRow()), 6);
  ASSERT_TRUE(last->isPlaced());
  // Each piece jumps as one, one piece after the other in tray order.
  const std::vector<std::vector<GameTile*>> sets = board()->getLevelEndSets();
  ASSERT_EQ(sets.size(), pieces.size());
  std::vector<int> liftFrame(sets.size(), -1);
  for (int frame = 0; frame < 120; ++frame) {
    app_->step(1);
    for (size_t d = 0; d < sets.size(); ++d) {
      GameTile* tile = sets[d].front();
      const float rest = GameTile::cellCentre(tile->col, tile->row, map()->rows).y;
      if (liftFrame[d] < 0 && tile->getPositionY() > rest + 1.0f) liftFrame[d] = frame;
    }
  }
  for (size_t d = 0; d < sets.size(); ++d) {
    ASSERT_GE(liftFrame[d], 0) << "piece " << d << " never jumped";
    if (d > 0) {
      EXPECT_GT(liftFrame[d], liftFrame[d - 1]) << "piece " << d;
    }
  }
  EXPECT_TRUE(waitForLevelEnd());
  shot("blocks_solved");
}

TEST_F(BlocksScene, ATapOfTenPointsOrLessPutsThePieceBackEvenWhereItWouldFit) {
  openLevel(kBlocksMedium, 1);
  DragableTileCont* piece = board()->getPieces().front();
  const tl::Vec2 at = board()->getAbsPathOfItem(piece->getTag());
  app_->touchBegan(at);
  app_->step(2);
  ASSERT_TRUE(piece->isDragging());
  app_->touchMoved(at + tl::Vec2(6.0f, 8.0f));
  app_->touchEnded(at + tl::Vec2(6.0f, 8.0f));
  app_->step(30);
  EXPECT_TRUE(backInTray(piece));
}

TEST_F(BlocksScene, APlacedPieceTouchedOnItsCellsComesOffAndUndoSkipsIt) {
  openLevel(kBlocksMedium, 1);
  const std::vector<DragableTileCont*> pieces = board()->getPieces();
  ASSERT_GE(pieces.size(), 2u);
  DragableTileCont* a = pieces[0];
  DragableTileCont* b = pieces[1];
  layAtSolution(a);
  layAtSolution(b);
  ASSERT_TRUE(a->isPlaced() && b->isPlaced());
  // A tap on a's cell takes it off the board and back into the tray.
  app_->tap(placedCellCentre(a));
  app_->step(30);
  EXPECT_TRUE(backInTray(a));
  EXPECT_TRUE(b->isPlaced());
  // The back key undoes the last placed piece still on the board (b; a is already back) ...
  app_->pressBack();
  app_->step(30);
  EXPECT_TRUE(backInTray(b));
  EXPECT_TRUE(scene()->flags().noMoveSinceLoad) << "nothing left to undo";
  // ... and then, with nothing left, leaves the level.
  app_->pressBack();
  app_->step(5);
  EXPECT_NE(TitleMenu::getSharedInstance(), nullptr);
}

// Opaque pixels in each cell row of a picture `rows` cells high, top row first.
std::vector<int> inkPerCellRow(const tl::FrameImage& image, int rows) {
  std::vector<int> ink(static_cast<size_t>(rows), 0);
  for (int y = 0; y < image.height; ++y) {
    const int row = std::min(rows - 1, y * rows / image.height);
    for (int x = 0; x < image.width; ++x) ink[static_cast<size_t>(row)] += image.pixel(x, y).a > 64 ? 1 : 0;
  }
  return ink;
}

TEST_F(BlocksScene, TheTutorialHandsPictureOfAPieceIsItsBoardSizeAndRightWayUpWhenFlipped) {
  openLevel(kBlocksMedium, 1);
  const tl::Size& cell = GameTile::getTileSize();
  const tl::Vec2 o = board()->getMapContainer()->convertToWorldSpace(tl::Vec2(0.0f, 0.0f));
  const tl::Vec2 c = board()->getMapContainer()->convertToWorldSpace(tl::Vec2(cell.width, cell.height));
  // A piece whose top and bottom rows hold different numbers of cells tells up from down.
  DragableTileCont* piece = nullptr;
  std::vector<int> cellsPerRow;
  for (DragableTileCont* p : board()->getPieces()) {
    std::vector<int> count(static_cast<size_t>(p->sizeRows()), 0);
    for (GameTile* t : p->getTiles()) ++count[static_cast<size_t>(t->row - p->originRow())];
    if (count.size() >= 2 && count.front() != count.back()) {
      piece = p;
      cellsPerRow = count;
      break;
    }
  }
  ASSERT_NE(piece, nullptr) << "no piece with unequal top and bottom rows";
  tl::Sprite* sprite = board()->getRenderNodeSprite(piece->getTag());
  ASSERT_NE(sprite, nullptr);
  EXPECT_NE(board()->getRenderNodeSprite(piece->getTag()), sprite) << "made anew on every call";
  EXPECT_EQ(board()->getRenderNodeSprite(99), nullptr);
  const tl::Size size = sprite->getContentSize();
  EXPECT_NEAR(size.width, (c.x - o.x) * static_cast<float>(piece->sizeCols()), 1.0f);
  EXPECT_NEAR(size.height, (c.y - o.y) * static_cast<float>(piece->sizeRows()), 1.0f);

  // Shown as the hand shows it (flipped), the fuller of the two end rows is drawn with more ink.
  sprite->setFlippedY(true);
  sprite->setAnchorPoint(tl::Vec2(0.0f, 0.0f));
  sprite->setPosition(0.0f, 0.0f);
  tl::RenderTexture* shown = tl::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
  ASSERT_NE(shown, nullptr);
  shown->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
  shown->render(sprite);
  shown->end();
  const std::vector<int> ink = inkPerCellRow(shown->readPixels(), piece->sizeRows());
  EXPECT_EQ(ink.front() > ink.back(), cellsPerRow.front() > cellsPerRow.back())
      << "top row ink " << ink.front() << ", bottom row ink " << ink.back();
}

TEST_F(BlocksScene, TheTutorialHandSetsTheFadedPieceDownExactlyOnItsCells) {
  openLevel(kBlocksBeginner, 0);
  ASSERT_TRUE(scene()->flags().tutorialActive);
  const tl::Sprite* hand = scene()->getTutorialHand().sprite();
  ASSERT_NE(hand, nullptr);
  ASSERT_NE(hand->getScale(), 1.0f) << "the board must be zoomed for the copy's size to tell";
  const tl::Size& cell = GameTile::getTileSize();
  int carried = 0;
  while (!scene()->flags().solvedLatch && carried < 10) {
    DragableTileCont* piece = board()->getPiece(scene()->getTutorialTarget() - 1);
    ASSERT_NE(piece, nullptr);
    SCOPED_TRACE("piece " + std::to_string(piece->getTag()));
    // The end of the gesture: pressed, the copy shown, the hand resting on the drop point.
    const tl::Node* copy = nullptr;
    tl::Vec2 last = hand->getPosition();
    int still = 0;
    bool carriedAlong = false;
    for (int frame = 0; frame < 600 && still < 10; ++frame) {
      app_->step();
      copy = hand->getChildByTag(TutorialHand::kCarriedTag);
      const bool pressed = scene()->getTutorialHand().isPressed() && copy && copy->isVisible();
      const tl::Vec2 at = hand->getPosition();
      const bool moved = at.x != last.x || at.y != last.y;
      last = at;
      carriedAlong = pressed && (carriedAlong || moved);
      still = carriedAlong && !moved ? still + 1 : 0;
    }
    ASSERT_EQ(still, 10) << "the hand never came to rest carrying the piece";
    const tl::Vec2 low = copy->convertToWorldSpace(tl::Vec2(0.0f, 0.0f));
    const tl::Size size = copy->getContentSize();
    const tl::Vec2 high = copy->convertToWorldSpace(tl::Vec2(size.width, size.height));
    tl::Node* container = board()->getMapContainer();
    const float bottom = static_cast<float>(map()->rows - piece->originRow() - piece->sizeRows());
    const tl::Vec2 cellsLow = container->convertToWorldSpace(
        tl::Vec2(cell.width * static_cast<float>(piece->originCol()), cell.height * bottom));
    const tl::Vec2 cellsHigh =
        container->convertToWorldSpace(tl::Vec2(cell.width * static_cast<float>(piece->originCol() + piece->sizeCols()),
                                                cell.height * (bottom + static_cast<float>(piece->sizeRows()))));
    EXPECT_NEAR(std::min(low.x, high.x), cellsLow.x, 2.0f);
    EXPECT_NEAR(std::max(low.x, high.x), cellsHigh.x, 2.0f);
    EXPECT_NEAR(std::min(low.y, high.y), cellsLow.y, 2.0f);
    EXPECT_NEAR(std::max(low.y, high.y), cellsHigh.y, 2.0f);
    layAtSolution(piece);
    ASSERT_TRUE(piece->isPlaced());
    ++carried;
  }
  EXPECT_EQ(carried, 3) << "the first map's three pieces, one after another";
  EXPECT_TRUE(scene()->flags().solvedLatch);
}

TEST_F(BlocksScene, AHintLaysAPieceForGoodAndDoesNotLowerTheHintStock) {
  openLevel(kBlocksMedium, 1);
  GameDB* db = GameDB::getInstance();
  const int hintsBefore = db->getHints();
  // The player lays the first piece; the hint then goes to the next one in the tray.
  const std::vector<DragableTileCont*> pieces = board()->getPieces();
  ASSERT_GE(pieces.size(), 3u);
  layAtSolution(pieces[0]);
  ASSERT_TRUE(pieces[0]->isPlaced());
  press(SceneButton::Hint);
  app_->step(60);
  pressDialogButton(scene()->getUseHintDialog(), 601);
  app_->step(30);
  int locked = 0;
  for (DragableTileCont* p : pieces) {
    if (!p->isHinted()) continue;
    ++locked;
    EXPECT_EQ(p, pieces[1]);
    EXPECT_TRUE(p->isPlaced());
    EXPECT_FALSE(p->isTakingTouches());
    EXPECT_EQ(p->placedCol(), p->originCol());
    EXPECT_EQ(p->placedRow(), p->originRow());
    // A touch on it finds nothing to pick up.
    app_->tap(placedCellCentre(p));
    app_->step(10);
    EXPECT_TRUE(p->isPlaced());
  }
  EXPECT_EQ(locked, 1);
  // Kept as the board's rule: the board lays the piece and the stock is not charged for it.
  EXPECT_EQ(db->getHints(), hintsBefore) << "a Blocks hint is free, as the board lays it";
  // The bar's back button undoes the player's piece and leaves the hinted one; nothing is left to undo then.
  press(SceneButton::Back);
  app_->step(30);
  EXPECT_TRUE(backInTray(pieces[0]));
  EXPECT_TRUE(pieces[1]->isPlaced());
  EXPECT_TRUE(scene()->flags().noMoveSinceLoad);
}

TEST_F(BlocksScene, AHintTakesOffAWrongPieceLyingOnItsCells) {
  openLevel(kBlocksMedium, 1);
  // Lay some piece where it fits but is not its place, if the level has such a place.
  for (DragableTileCont* p : board()->getPieces()) {
    for (int dy = -3; dy <= 3; ++dy) {
      for (int dx = -3; dx <= 3; ++dx) {
        if ((dx || dy) && board()->canPlaceSet(p->getTiles(), dx, dy)) {
          dragPiece(p, p->originCol() + dx, p->originRow() + dy);
          if (p->isPlaced()) goto placed;
        }
      }
    }
  }
  GTEST_SKIP() << "no piece of this level fits anywhere but its own place";
placed:
  while (board()->canGetHint() != 0) {
    const int next = board()->canGetHint() - 1;
    board()->getHint();
    app_->step(30);
    ASSERT_TRUE(board()->getPiece(next)->isHinted());
  }
  EXPECT_TRUE(board()->isSolved());
}

// --- The tray -------------------------------------------------------------------------------------------------

TEST_F(BlocksScene, ATouchOnAPiecesPictureTakesThatPieceNotANeighbourReachingOverIt) {
  // Master boards hold up to twelve pieces in two tray rows, where the touch margins reach over the pictures of
  // the row above; these two maps with these shuffles put a larger piece under a smaller one.
  for (int m : {89, 91}) {
    srand48(1000 + m);  // the tray's shuffle
    openLevel(48, m);
    for (DragableTileCont* piece : board()->getPieces()) {
      const tl::Vec2 at = board()->getAbsPathOfItem(piece->getTag());
      app_->touchBegan(at);
      app_->step(1);
      EXPECT_TRUE(piece->isDragging()) << "map " << m << " piece " << piece->getTag();
      app_->touchEnded(at);
      app_->step(20);
    }
  }
}

TEST_F(BlocksScene, TrayRowsHoldSixPiecesAtMostAndNeverEnlargeThem) {
  openLevel(48, 99);
  const std::vector<DragableTileCont*> pieces = board()->getPieces();
  ASSERT_GT(pieces.size(), 6u);
  float firstRowY = pieces.front()->getPositionY() +
                    pieces.front()->sizeRows() * GameTile::getTileSize().height * pieces.front()->getBaseScale();
  int inFirstRow = 0;
  for (DragableTileCont* p : pieces) {
    EXPECT_LE(p->getBaseScale(), 1.0f);
    const float top = p->getPositionY() + p->sizeRows() * GameTile::getTileSize().height * p->getBaseScale();
    if (std::abs(top - firstRowY) < 0.5f) ++inFirstRow;
  }
  EXPECT_EQ(inFirstRow, 6);
  // The tray fits on the screen above the button bar.
  for (DragableTileCont* p : pieces) EXPECT_GT(p->getPreviewPicture()->convertToWorldSpace(tl::Vec2(0, 0)).y, 0.0f);
  shot("blocks_tray_full");
}

TEST_F(BlocksScene, EveryTrayRowIsCentredByItsOwnPieceCount) {
  // A Master board whose last tray row is not full.
  for (int m = 0; m < 100; ++m) {
    openLevel(48, m);
    const std::vector<DragableTileCont*> pieces = board()->getPieces();
    if (pieces.size() <= 6 || pieces.size() % 6 == 0) continue;
    const float slot = GameTile::getTileSize().width * static_cast<float>(map()->cols + 2) / 6.0f;
    for (size_t first = 0; first < pieces.size(); first += 6) {
      const size_t last = std::min(pieces.size(), first + 6) - 1;
      // Slots start at the left of their piece: a centred row of n slots spans -n/2 .. n/2 slots.
      EXPECT_NEAR(pieces[first]->getPositionX() + pieces[last]->getPositionX() + slot, 0.0f, 0.5f)
          << "map " << m << ", the row from piece " << first;
    }
    return;
  }
  FAIL() << "no Master board with a part-filled tray row";
}

TEST_F(BlocksScene, TheDarkThemeRecoloursTheOutlineAndThePieces) {
  openLevel(kBlocksMedium, 1);
  GameDB* db = GameDB::getInstance();
  ASSERT_TRUE(db->lightsOn);
  press(SceneButton::LightOn);
  app_->step(5);
  ASSERT_FALSE(db->lightsOn);
  int outlines = 0;
  for (tl::Node* outline : board()->getMapContainer()->getChildren()) {
    if (outline->getTag() != DaDMap::kLayerTag) continue;
    ++outlines;
    for (tl::Node* child : outline->getChildren()) {
      EXPECT_EQ(child->getColor(), db->getDaDColor(child->getTag() == 1 ? 0 : 1));
    }
  }
  EXPECT_GT(outlines, 0);
  shot("blocks_dark");
}

// The tray's lowest piece stands on the scene's base line, and the tray is centred on the screen.
void expectTrayOnTheBaseLine(DaDMap& board, const MainScene& scene, const char* when) {
  float lowest = 1e9f;
  for (DragableTileCont* p : board.getPieces()) {
    lowest = std::min(lowest, p->getPreviewPicture()->convertToWorldSpace(tl::Vec2(0.0f, 0.0f)).y);
  }
  EXPECT_NEAR(lowest, scene.getBaseLineY(), 1.0f) << when;
  EXPECT_NEAR(board.getTray()->convertToWorldSpace(tl::Vec2(0.0f, 0.0f)).x,
              tl::Director::getInstance().getVisibleSize().width / 2, 1.0f)
      << when;
}

class BlocksRelayout : public BlocksScene {
 public:
  void SetUp() override {
    appOptions_.width = 720;
    appOptions_.height = 960;
    appOptions_.roomWidth = 720;
    appOptions_.roomHeight = 960;
    BlocksScene::SetUp();
  }
};

TEST_F(BlocksRelayout, TheTrayStaysOnTheBaseLineWhenABannerArrivesAndWhenTheWindowNarrows) {
  openLevel(48, 99);
  ASSERT_NE(board(), nullptr);
  expectTrayOnTheBaseLine(*board(), *scene(), "after loading");
  const float scale = board()->getParent()->getScale();
  host_->answer(QVInterface::kHostClass, "getBannerHeight", "()I", 150);
  app_->step(3);
  expectTrayOnTheBaseLine(*board(), *scene(), "after the banner arrived");
  ASSERT_TRUE(app_->resize(400, 960));
  app_->step(3);
  EXPECT_LT(board()->getParent()->getScale(), scale) << "the narrower window shrinks the board";
  expectTrayOnTheBaseLine(*board(), *scene(), "after the window narrowed");
}

// --- Screens --------------------------------------------------------------------------------------------------

struct Screen {
  const char* name;
  int width, height;
};

void PrintTo(const Screen& s, std::ostream* out) { *out << s.name; }

class BlocksScreens : public BlocksScene, public ::testing::WithParamInterface<Screen> {
 public:
  void SetUp() override {
    appOptions_.width = GetParam().width;
    appOptions_.height = GetParam().height;
    BlocksScene::SetUp();
  }
};

// Two tray rows of a Master board between the board and the button bar; the pictures (with TL_SCENE_SHOTS) show
// the tray full, a piece dragged over the board with its highlight, and the board solved, light and dark.
TEST_P(BlocksScreens, TheBoardAndBothTrayRowsFitAndTheStagesOfALevelShow) {
  const std::string screen = GetParam().name;
  for (const bool dark : {false, true}) {
    srand48(1099);
    openLevel(48, 99);
    if (dark) {
      press(SceneButton::LightOn);
      app_->step(5);
    }
    const std::string theme = dark ? "_dark" : "_light";
    const std::vector<DragableTileCont*> pieces = board()->getPieces();
    const tl::Size& cell = GameTile::getTileSize();
    const float bar = buttonCentre(SceneButton::Menu).y;
    const float boardBottom = board()->getMapContainer()->convertToWorldSpace(tl::Vec2(0.0f, 0.0f)).y;
    for (DragableTileCont* p : pieces) {
      const tl::Vec2 low = p->getPreviewPicture()->convertToWorldSpace(tl::Vec2(0.0f, 0.0f));
      const tl::Vec2 high = p->getPreviewPicture()->convertToWorldSpace(
          tl::Vec2(p->sizeCols() * cell.width, p->sizeRows() * cell.height));
      EXPECT_GT(low.y, bar) << screen << ": piece " << p->getTag() << " sinks into the button bar";
      EXPECT_LT(high.y, boardBottom) << screen << ": piece " << p->getTag() << " reaches into the board";
      EXPECT_GE(low.x, 0.0f) << screen << ": piece " << p->getTag() << " is cut off on the left";
      EXPECT_LE(high.x, tl::Director::getInstance().getVisibleSize().width) << screen << ": piece " << p->getTag();
    }
    shot("blocks_" + screen + theme + "_tray_full");

    // Half the pieces down, then one held over its place: the highlight shows where it lands.
    for (size_t k = 0; k + 1 < pieces.size() / 2; ++k) layAtSolution(pieces[k]);
    DragableTileCont* held = pieces[pieces.size() / 2];
    const tl::Vec2 from = board()->getAbsPathOfItem(held->getTag());
    const tl::Vec2 to = fingerFor(held, held->originCol(), held->originRow());
    app_->touchBegan(from);
    for (int i = 1; i <= 6; ++i) {
      app_->touchMoved(tl::Vec2::lerp(from, to, i / 6.0f));
      app_->step(1);
    }
    app_->step(20);
    int shown = 0;
    for (tl::Node* square : board()->getHighlightLayer()->getChildren()) {
      if (!square->isVisible()) continue;
      ++shown;
      EXPECT_EQ(square->getColor(), DaDMap::kFitColor);
    }
    EXPECT_EQ(shown, static_cast<int>(held->getTiles().size()));
    shot("blocks_" + screen + theme + "_dragging");
    app_->touchEnded(to);
    app_->step(20);
    ASSERT_TRUE(held->isPlaced());

    for (DragableTileCont* p : pieces) {
      if (!p->isPlaced()) layAtSolution(p);
    }
    ASSERT_TRUE(board()->isSolved());
    app_->step(60);
    shot("blocks_" + screen + theme + "_solved");
    EXPECT_TRUE(waitForLevelEnd());
    shot("blocks_" + screen + theme + "_level_end");
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, BlocksScreens,
                         ::testing::Values(Screen{"tall", 540, 1200}, Screen{"phone", 540, 960},
                                           Screen{"short", 720, 960}, Screen{"landscape", 1280, 720}),
                         [](const ::testing::TestParamInfo<Screen>& info) { return std::string(info.param.name); });

}  // namespace
