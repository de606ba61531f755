// Building a board node: its size, which shadows it can afford, what each game type puts on it, the pop-in
// animation, and the seam through which the mode boards are made.
#include <algorithm>

#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "game/grid/GridModeBoard.h"
#include "game/grid/ModeBoardFactory.h"
#include "game/grid/TileSpriteTag.h"
#include "tests/game/grid_render/RenderTestSupport.h"

namespace {

class Boards : public RenderTest {};

TEST_F(Boards, LargeBoardsLoseWallShadowsFirstThenDropShadows) {
  // The two flags are the expected outcome for a board of this type and size.
  struct Case {
    GameType type;
    int cols, rows;
    bool tileShadows, wallShadows;
  };
  // The cost is the number of cells times a factor of the game type. Drop shadows stay while it is
  // below 105, so 37 x 2 x 1.4 = 103.6 keeps them and 15 x 5 x 1.4 = 105 does not. Wall shadows go
  // much earlier: 54 still has them, 55.8 no longer.
  const Case cases[] = {
      {GameType::Loops, 7, 8, true, false},             // 56 cells x 1.8 = 100.8
      {GameType::Loops, 8, 8, false, false},            // 115.2
      {GameType::Loops, 5, 6, true, true},              // 54
      {GameType::Loops, 1, 31, true, false},            // 55.8
      {GameType::NumberMaze, 7, 8, true, false},        // x 1.4 = 78.4
      {GameType::OneLine, 6, 6, true, true},            // 50.4
      {GameType::ColorConnect, 15, 5, false, false},    // exactly 105: not below
      {GameType::ColorConnect, 37, 2, true, false},     // 103.6
      {GameType::CrossPath, 5, 6, true, true},          // x 1.8 = 54
      {GameType::Blocks, 6, 6, true, false},            // 64.8
      {static_cast<GameType>(12), 8, 8, false, false},  // a stored number no world uses: the plain row
  };
  for (const Case& c : cases) {
    GameMap map("m", 0, 0);
    // The cost needs only the grid's size, so columns and rows are set by hand and no tiles are
    // loaded.
    map.cols = c.cols;
    map.rows = c.rows;
    // Both switches start at the opposite of the expected result, so the update has to write each
    // of them to pass.
    look.setShadowUsage(!c.tileShadows, !c.wallShadows);
    map.updateWallShadowUsage(c.type);
    EXPECT_EQ(look.tileShadowsOn(), c.tileShadows)
        << "type " << gameTypeNumber(c.type) << ", " << c.cols << " x " << c.rows;
    EXPECT_EQ(look.wallShadowsOn(), c.wallShadows)
        << "type " << gameTypeNumber(c.type) << ", " << c.cols << " x " << c.rows;
  }
}

TEST_F(Boards, APlainBoardHoldsEveryTileAtItsCellAndHasTheGridsSize) {
  ASSERT_TRUE(sheetsLoaded);
  // The world comes first: it sets the tile size and the game type that parseMap hands to the
  // loader.
  useWorld(1);
  GameMap& map = parseMap("x0y0i60d1x1y0i68x2y0i60x0y1i70x1y1i61x2y1i60");
  tl::Node* board = map.getBatchedMap(GameType::Loops, false);
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(map.board, board);
  EXPECT_EQ(map.gameType, GameType::Loops);
  EXPECT_EQ(board->getContentSize(), tl::Size(3 * 192.0f, 2 * 192.0f));
  ASSERT_EQ(board->getChildrenCount(), 6u);
  for (GameTile* tile : map.tiles) {
    EXPECT_EQ(tile->getParent(), board);
    // The row serves as z order, so a lower row is drawn over the one above it.
    EXPECT_EQ(tile->getLocalZOrder(), tile->row);
    EXPECT_EQ(tile->getPosition(), GameTile::cellCentre(tile->col, tile->row, 2));
    EXPECT_FLOAT_EQ(tile->getScale(), 1.0f) << "no pop-in without animation";
    EXPECT_EQ(tile->getNumberOfRunningActions(), 0u);
  }
}

TEST_F(Boards, AnimatedTilesPopInOneDiagonalAfterAnother) {
  ASSERT_TRUE(sheetsLoaded);
  useWorld(1);
  GameMap& map = parseMap("x0y0i60x1y0i60x0y1i60x1y1i60");
  tl::Node* board = map.getBatchedMap(GameType::Loops, true);
  tl::Scene* scene = tl::Scene::create();
  scene->addChild(board);
  // Actions advance only on nodes of a running scene, so the board has to be shown before the
  // pop-in can play.
  app.runScene(scene);
  GameTile* first = map.getTileAt(0, 0);
  GameTile* last = map.getTileAt(1, 1);
  EXPECT_LT(last->getScale(), 0.01f) << "the far corner waits for its turn";
  // The wait has a limit, so an animation that never ends fails the test instead of hanging it.
  // The tile at (1, 1) lies on the last diagonal, so by then the one at (0, 0) must be at full
  // size too.
  ASSERT_TRUE(app.runUntil(120, [&] { return last->getNumberOfRunningActions() == 0; }));
  EXPECT_FLOAT_EQ(first->getScale(), 1.0f);
  EXPECT_FLOAT_EQ(last->getScale(), 1.0f);
}

TEST_F(Boards, BuildingAgainDoesNotDoubleTheSprites) {
  ASSERT_TRUE(sheetsLoaded);
  useWorld(1);
  GameMap& map = parseMap("x0y0i69x1y0i68x0y1i64x1y1i61");
  tl::Node* first = map.getBatchedMap(GameType::Loops, false);
  // Keeps the first board alive through the second build, so that its child count can still be
  // read below.
  first->retain();
  std::vector<std::size_t> counts;
  // Child counts after one build are the reference: sprites added on top of the old ones would
  // raise them.
  for (GameTile* tile : map.tiles) counts.push_back(tile->getChildrenCount());
  // Built again while the first board still exists: the tiles move to the new board with fresh sprites.
  tl::Node* second = map.getBatchedMap(GameType::Loops, false);
  for (std::size_t i = 0; i < map.tiles.size(); ++i) {
    EXPECT_EQ(map.tiles[i]->getParent(), second);
    EXPECT_EQ(map.tiles[i]->getChildrenCount(), counts[i]);
  }
  // A node has one parent at a time, so tiles that moved to the second board must have left this
  // one.
  EXPECT_EQ(first->getChildrenCount(), 0u);
  // Balances the retain above; the first board must not be used after this.
  first->release();
}

TEST_F(Boards, DragBoardLocksItsTilesAndShadesEmptyCellsAsACheckerboard) {
  ASSERT_TRUE(sheetsLoaded);
  useWorld(21);
  // A straight and a corner start in the tray (their cells stay empty); the end pieces stay on the board.
  GameMap& map = parseMap("x0y0i1x1y0i0d2x0y1i8x1y1i0");
  tl::Node* board = map.getBatchedMap(GameType::PipeConnect, false);
  const ColorScheme& scheme = look.colorScheme();
  int squares = 0;
  for (tl::Node* child : board->getChildren()) {
    auto* square = dynamic_cast<tl::LayerColor*>(child);
    // Tiles are children of the board as well; the cast leaves only the coloured squares.
    if (!square) continue;
    ++squares;
    const int c = static_cast<int>(square->getPositionX() / 192.0f);
    // y grows upwards and rows count downwards, hence the flip for two rows. A square at y = 192
    // is in row 0, and in column 0 that makes an even cell on slot 33; at y = 0 it is in row 1, an
    // odd cell on slot 32.
    const int r = 1 - static_cast<int>(square->getPositionY() / 192.0f);
    const bool even = (c + r) % 2 == 0;
    EXPECT_EQ(map.getTileAt(c, r), nullptr) << "a shade only where the cell is empty";
    EXPECT_EQ(square->getTag(), even ? TileSpriteTag::EvenCell : TileSpriteTag::OddCell);
    EXPECT_EQ(square->getColor(), scheme[even ? 33 : 32]);
    EXPECT_EQ(square->getContentSize(), tl::Size(192, 192));
  }
  // Guards the loop above, which would pass without checking anything if the board had no squares.
  EXPECT_EQ(squares, 2);
  EXPECT_EQ(map.getTileAt(0, 0), nullptr) << "the top-left straight waits in the tray, its cell on slot 33";
  for (GameTile* tile : map.tiles) {
    // Tray pieces are still listed in map.tiles but do not hang on the board, so the lock is not
    // expected of them.
    if (tile->getParent() != board) continue;
    EXPECT_TRUE(tile->gotHint) << "placed pieces are locked";
    EXPECT_EQ(tile->getLocalZOrder(), tile->row + 1);
  }
}

TEST_F(Boards, SlideBoardLocksOnlyItsFixedTiles) {
  ASSERT_TRUE(sheetsLoaded);
  useWorld(25);
  GameMap& map = parseMap("x0y0i140hx1y0i141x2y0i155");
  tl::Node* board = map.getBatchedMap(GameType::Slide, false);
  ASSERT_EQ(board->getChildrenCount(), 3u);
  // Only the first piece carries the h mark in the level text, and it is the one expected to be
  // locked.
  EXPECT_TRUE(map.tiles[0]->gotHint);
  EXPECT_FALSE(map.tiles[1]->gotHint);
  for (GameTile* tile : map.tiles) {
    EXPECT_EQ(tile->getLocalZOrder(), 0);
    ASSERT_NE(tile->getChildByTag(TileSpriteTag::SlideBack), nullptr) << "every slide tile sits on its block";
  }
}

TEST_F(Boards, NumberBoardWithoutItsModeBoardStillFillsEveryCell) {
  // No path-drawing board is registered: the cells are laid out on a plain layer all the same.
  ASSERT_TRUE(sheetsLoaded);
  useWorld(30);
  GameMap& map = parseMap("x0y0i0m1x1y0i8x0y1i0m1");
  tl::Node* board = map.getBatchedMap(GameType::NumberMaze, false);
  ASSERT_NE(board, nullptr);
  // The plain layer is no GridModeBoard, so the map must report none although it has a board.
  EXPECT_EQ(map.getModeBoard(), nullptr);
  // (1, 0) belongs to the solution: a knot. (1, 1) belongs to nothing: a locked filler.
  const std::vector<tl::Node*> knots =
      childrenTagged(board, TileSpriteTag::EmptyCellMark, TileSpriteTag::EmptyCellMark);
  // Equal bounds in childrenTagged select a single tag, so this counts knots and nothing else.
  ASSERT_EQ(knots.size(), 1u);
  EXPECT_EQ(knots[0]->getPosition(), GameTile::cellCentre(1, 0, 2));
  GameTile* filler = map.getTileAt(1, 1);
  // The level text has no entry for this cell, so the tile found here was added to fill the gap.
  ASSERT_NE(filler, nullptr);
  EXPECT_EQ(filler->tileID, 204);
  EXPECT_TRUE(filler->gotHint);
  EXPECT_EQ(filler->getParent(), board);
  EXPECT_NE(filler->getChildByTag(0), nullptr) << "a filler shows a block";
  for (GameTile* end : {map.getTileAt(0, 0), map.getTileAt(0, 1)}) {
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->getParent(), board);
  }
}

TEST_F(Boards, OneLineBoardHasACellBackUnderEveryCellOfTheLineTheStartIncluded) {
  ASSERT_TRUE(sheetsLoaded);
  useWorld(37);
  // A line of three cells from the start dot at (1, 0); (1, 1) belongs to nothing.
  GameMap& map = parseMap("x1y0i0d0m1x0y0i15d3x0y1i15d2");
  tl::Node* board = map.getBatchedMap(GameType::OneLine, false);
  ASSERT_NE(board, nullptr);
  std::vector<tl::Vec2> backs;
  for (tl::Node* back : childrenTagged(board, TileSpriteTag::OneLineCell, TileSpriteTag::OneLineCell))
    backs.push_back(back->getPosition());
  for (const GridCell cell : {GridCell{1, 0}, GridCell{0, 0}, GridCell{0, 1}}) {
    // Positions are compared exactly, which works because both sides stand for the same cell
    // centre. A count of 1 rules out a missing back as well as a doubled one.
    EXPECT_EQ(std::count(backs.begin(), backs.end(), GameTile::cellCentre(cell.col, cell.row, 2)), 1)
        << "cell (" << cell.col << ", " << cell.row << ")";
  }
  EXPECT_EQ(backs.size(), 3u) << "the cell that belongs to nothing is a filler, without a back";
  ASSERT_NE(map.getTileAt(1, 0), nullptr);
  EXPECT_EQ(map.getTileAt(1, 0)->shape(), 0) << "the start dot is on its cell";
}

// A stand-in for the boards' folder: a board node that is a mode board, and cross tiles that are plain tiles.
class RecordingFactory : public ModeBoardFactory {
 public:
  // Being both a layer and a GridModeBoard lets the map use it as its board node and also return
  // it from getModeBoard.
  class Board : public tl::Layer, public GridModeBoard {
   public:
    static Board* create() { return tl::createNode<Board>(); }
  };

  tl::Node* createBoard(GameType type) override {
    created.push_back(type);
    return Board::create();
  }
  // Copies just the ID and the cell, and remembers the source so that a test can tell the
  // replacement from the original.
  GameTile* createCrossTile(GameTile* source) override {
    GameTile* cross = GameTile::create();
    cross->setID(source->tileID);
    cross->col = source->col;
    cross->row = source->row;
    crossed.push_back(source);
    return cross;
  }
  void finishBoard(tl::Node* board, GameType type) override {
    finished.push_back(type);
    // Noted at the moment of the call, since a look at the board afterwards could not show whether
    // the cells came before finishBoard.
    finishedHadChildren = board->getChildrenCount() > 0;
  }

  std::vector<GameType> created;
  std::vector<GameType> finished;
  // Tests compare these pointers by address only; a source tile need not outlive its replacement.
  std::vector<GameTile*> crossed;
  bool finishedHadChildren = false;
};

TEST_F(Boards, ModeBoardsComeFromTheRegisteredFactoryAndAreFinishedLast) {
  ASSERT_TRUE(sheetsLoaded);
  // Declared before the scopes that take its address, so it outlives both registrations.
  RecordingFactory factory;
  tl::Node* board = nullptr;
  useWorld(34);
  GameMap& map = parseMap("x0y0i193x1y0i181x2y0i180");
  {
    // The factory is registered for this block only, so the board has to be built inside it. The
    // checks that follow need only the finished board.
    ScopedModeBoardFactory scope(BoardKind::Expand, &factory);
    board = map.getBatchedMap(GameType::CrossPath, false);
  }

  EXPECT_EQ(factory.created, std::vector<GameType>{GameType::CrossPath});
  EXPECT_EQ(factory.finished, std::vector<GameType>{GameType::CrossPath});
  EXPECT_TRUE(factory.finishedHadChildren) << "the board is finished once its cells are in place";
  ASSERT_NE(map.getModeBoard(), nullptr);
  // One of the three pieces is turned into a cross tile, the one at (0, 0).
  ASSERT_EQ(factory.crossed.size(), 1u);
  GameTile* cross = map.getTileAt(0, 0);
  ASSERT_NE(cross, nullptr);
  EXPECT_NE(cross, factory.crossed[0]) << "the source is replaced by its cross tile";
  EXPECT_EQ(cross->getParent(), board);

  // Plain types never ask a factory, and a factory serves only its own kind.
  {
    ScopedModeBoardFactory expand(BoardKind::Expand, &factory);
    useWorld(1);
    GameMap& plain = parseMap("x0y0i60");
    plain.getBatchedMap(GameType::Loops, false);
    useWorld(42);
    GameMap& path = parseMap("x0y0i60");
    path.getBatchedMap(GameType::ColorConnect, false);
  }
  // The count is still 1, from the cross-path board: neither the Loops board nor the ColorConnect
  // board reached this factory.
  EXPECT_EQ(factory.created.size(), 1u);
}

}  // namespace
