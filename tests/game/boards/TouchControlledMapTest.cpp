// The path board of Color Connect, Number Maze and One Line on small fixture boards: strokes pressed on a cell,
// moved cell by cell and released through the board's touch handling, with the mode's solved check after every
// change as the scene runs it; and the line hints of Number Maze and One Line on boards a player has drawn on.
#include <ostream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Touch.h"
#include "game/boards/ModeBoards.h"
#include "game/boards/TouchControlledMap.h"
#include "tests/game/grid/GridTestSupport.h"

namespace {

// 4 x 4, three colours: A (0, 0)-(3, 2) along the top and down the right; B (1, 2)-(3, 3) round the bottom
// right; C (2, 2)-(0, 3) through the middle and down the left.
const char* const kColorBoard =
    "x0y0i0d3r3x1y0i1x2y0i1x3y0i8x3y1i1d1r1x3y2i0d2r2x1y2i20x1y3i28d2r2x2y3i21x3y3i20d1r1x2y2i40d2r2x2y1i48"
    "x1y1i41x0y1i48d3r3x0y2i41d1r1x0y3i40d2r2";
// 3 x 3 with a wall at (2, 0): the start 0 at (0, 0), 1 at (0, 1), 2 at (2, 1). The stored line goes east, round
// to 1, then along the bottom and up to 2.
const char* const kNumberBoard = "x0y0i0d3m1r3x1y0i8x1y1i8d1r1x0y1i8d3m1r3x0y2i8d2r2x1y2i1x2y2i8d1r1x2y1i15m1";
// 7 x 2, One Line along the top row and down into (6, 1); the piece at (1, 0) is stored as a corner whose second
// side leads south into the unlisted (1, 1): data a hint must not trust.
const char* const kBrokenOneLine = "x0y0i0d3r3x1y0i8x2y0i1x3y0i1x4y0i1x5y0i8d3r3x6y0i8d0x6y1i15d2r2";

struct Cell {
  int c, r;
  bool operator==(const Cell&) const = default;
};

void PrintTo(const Cell& cell, std::ostream* out) { *out << "(" << cell.c << ", " << cell.r << ")"; }

// The scene's part: the mode's solved check after every change, latched once it passes, which stops the board.
class SolvingScene : public RecordingScene {
 public:
  void onTileUpdated(GameTile* tile) override {
    RecordingScene::onTileUpdated(tile);
    if (map && !solved) solved = map->getIsSolved(type);
  }
  bool dragMenuAviable() const override { return !solved; }

  GameMap* map = nullptr;
  GameType type = GameType::None;
  bool solved = false;
};

class PathBoardTest : public GridTest {
 protected:
  PathBoardTest() : quiet_(tl::setLogSink([](tl::LogLevel, const std::string&) {})) {
    TileSceneDelegate::setCurrent(&solving);
    registerModeBoards();
    touch_ = new tl::Touch(0, tl::Vec2(0.0f, 0.0f));
  }
  ~PathBoardTest() override {
    touch_->release();
    if (board) board->release();
    TileSceneDelegate::setCurrent(&scene);
    tl::setLogSink(quiet_);
  }

  TouchControlledMap* show(int world, const std::string& slice) {
    useWorld(world, 0);
    GameMap& map = loadMap(slice);
    solving.map = &map;
    solving.type = context.type;
    board = dynamic_cast<TouchControlledMap*>(map.getBatchedMap(context.type, false));
    if (board) {
      board->retain();
      board->setPosition(tl::Vec2(100.0f, 100.0f));
    }
    return board;
  }

  GameMap& map() const { return *board->gameMap(); }
  tl::Vec2 at(Cell cell) const {
    return board->convertToWorldSpace(GameTile::cellCentre(cell.c, cell.r, board->gameMap()->rows));
  }

  // Pressed on the first cell, moved through the others, released on the last; false when the press is refused.
  bool draw(const std::vector<Cell>& cells) {
    touch_->setLocation(at(cells.front()));
    if (!board->handleTouchBegan(touch_)) return false;
    for (size_t k = 1; k < cells.size(); ++k) {
      touch_->setLocation(at(cells[k]));
      board->handleTouchMoved(touch_);
    }
    board->handleTouchEnded(touch_);
    return true;
  }

  // The cells of the line that leaves the dot at `dot`, the dot first.
  std::vector<Cell> line(Cell dot) const {
    std::vector<Cell> cells;
    GameTile* tile = map().getTileAt(dot.c, dot.r);
    if (!tile) return cells;
    for (GameTile* t : tile->getPathResult().visited) cells.push_back({t->col, t->row});
    return cells;
  }

  SolvingScene solving;
  TouchControlledMap* board = nullptr;

 private:
  tl::LogSink quiet_;
  tl::Touch* touch_ = nullptr;
};

constexpr int kColorWorld = 41, kNumberWorld = 29, kOneLineWorld = 37;

// ---- strokes ------------------------------------------------------------------------------------------------------

struct StrokeCase {
  const char* name;
  int world;
  const char* slice;
  std::vector<std::vector<Cell>> before;  // strokes that set the board up
  std::vector<Cell> stroke;               // the stroke under test
  Cell dot;                               // whose line is looked at afterwards
  std::vector<Cell> expected;             // that line, the dot first
  std::vector<Cell> emptied = {};         // cells that must be empty afterwards
};

void PrintTo(const StrokeCase& c, std::ostream* out) { *out << c.name; }

// clang-format off
const StrokeCase kStrokeCases[] = {
    {"a line from a dot to its partner closes on the partner", kColorWorld, kColorBoard, {},
     {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}}, {0, 0},
     {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}}},
    {"a stroke cannot enter a dot of another colour", kColorWorld, kColorBoard, {}, {{1, 2}, {2, 2}}, {1, 2},
     {{1, 2}}},
    {"back onto the previous cell only moves the head; on from there the cut-off piece goes at the release",
     kColorWorld, kColorBoard, {}, {{0, 0}, {1, 0}, {2, 0}, {1, 0}, {1, 1}}, {0, 0},
     {{0, 0}, {1, 0}, {1, 1}}, {{2, 0}}},
    {"starting on a drawn piece continues its line", kColorWorld, kColorBoard, {{{0, 0}, {1, 0}, {2, 0}}},
     {{2, 0}, {3, 0}}, {0, 0}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
    {"starting on a dot removes the partner's line and keeps its own", kColorWorld, kColorBoard,
     {{{3, 2}, {3, 1}}, {{0, 0}, {1, 0}}}, {{0, 0}}, {0, 0}, {{0, 0}, {1, 0}}, {{3, 1}}},
    {"crossing another colour cuts its line from the crossing cell on; the partner dot stays", kColorWorld,
     kColorBoard, {{{2, 2}, {2, 1}, {1, 1}, {0, 1}, {0, 2}, {0, 3}}}, {{0, 0}, {0, 1}}, {2, 2},
     {{2, 2}, {2, 1}, {1, 1}}, {{0, 2}}},
    {"a stroke that runs back into its own line keeps the line on its dot and shortcuts the loop", kColorWorld,
     kColorBoard, {}, {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 0}}, {0, 0},
     {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 0}}},
    {"released beside its partner dot, a line is joined to it", kColorWorld, kColorBoard, {},
     {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}}, {0, 0}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}}},
    {"a numbered cell out of order is not entered", kNumberWorld, kNumberBoard, {},
     {{0, 0}, {1, 0}, {1, 1}, {2, 1}}, {0, 0}, {{0, 0}, {1, 0}, {1, 1}}, {{2, 1}}},
    {"the start dot is not entered again", kNumberWorld, kNumberBoard, {}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}},
     {0, 0}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
    {"the numbers in order reach the top number", kNumberWorld, kNumberBoard, {},
     {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 1}}, {0, 0},
     {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 1}}},
    {"a stroke on from the line's end continues the Number Maze line", kNumberWorld, kNumberBoard,
     {{{0, 0}, {1, 0}, {1, 1}}}, {{1, 1}, {0, 1}, {0, 2}}, {0, 0}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 2}}},
};
// clang-format on

class Strokes : public PathBoardTest, public ::testing::WithParamInterface<StrokeCase> {};

TEST_P(Strokes, LeaveTheLineAsDrawn) {
  const StrokeCase& c = GetParam();
  ASSERT_NE(show(c.world, c.slice), nullptr);
  for (const auto& stroke : c.before) ASSERT_TRUE(draw(stroke)) << "setting up";
  ASSERT_TRUE(draw(c.stroke)) << "the press on the stroke's first cell is refused";
  EXPECT_EQ(line(c.dot), c.expected);
  for (const Cell& cell : c.emptied)
    EXPECT_EQ(map().getTileAt(cell.c, cell.r), nullptr) << ::testing::PrintToString(cell);
}

INSTANTIATE_TEST_SUITE_P(Cases, Strokes, ::testing::ValuesIn(kStrokeCases));

TEST_F(PathBoardTest, TheStoredLinesSolveTheBoardOnlyAtTheirLastCell) {
  const struct {
    int world;
    const char* slice;
    std::vector<std::vector<Cell>> strokes;
  } cases[] = {
      {kColorWorld,
       kColorBoard,
       {{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}},
        {{1, 2}, {1, 3}, {2, 3}, {3, 3}},
        {{2, 2}, {2, 1}, {1, 1}, {0, 1}, {0, 2}, {0, 3}}}},
      {kNumberWorld, kNumberBoard, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 1}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.world);
    if (board) board->release();
    solving.solved = false;
    ASSERT_NE(show(c.world, c.slice), nullptr);
    for (size_t k = 0; k < c.strokes.size(); ++k) {
      EXPECT_FALSE(solving.solved) << "solved before stroke " << k;
      ASSERT_TRUE(draw(c.strokes[k]));
    }
    EXPECT_TRUE(solving.solved);
  }
}

TEST_F(PathBoardTest, APressIsTakenOnlyOnTheStartOrADrawnPieceInNumberMaze) {
  ASSERT_NE(show(kNumberWorld, kNumberBoard), nullptr);
  EXPECT_FALSE(draw({{1, 1}, {1, 2}})) << "an empty cell";
  EXPECT_FALSE(draw({{2, 0}, {2, 1}})) << "the wall";
  EXPECT_TRUE(draw({{0, 0}, {1, 0}}));
  EXPECT_TRUE(draw({{1, 0}, {1, 1}})) << "the line's last piece";
}

// A touch less than one cell left of or below the board truncates toward zero onto column 0 or the bottom row.
TEST_F(PathBoardTest, TouchesJustOutsideTheLeftAndBottomEdgesCountAsTheEdgeCells) {
  ASSERT_NE(show(kColorWorld, kColorBoard), nullptr);
  const tl::Vec2 origin = board->convertToWorldSpace(tl::Vec2(0.0f, 0.0f));
  const float cell = GameTile::getTileSize().width;
  const struct {
    const char* name;
    float dx, dy;  // from the board's lower-left corner, in cells
    GridCell expected;
  } cases[] = {
      {"inside the lower-left cell", 0.5f, 0.5f, {0, 3}},
      {"half a cell left of the board", -0.5f, 1.5f, {0, 2}},
      {"half a cell below the board", 2.5f, -0.5f, {2, 3}},
      {"more than a cell to the left", -1.2f, 1.5f, {-1, -1}},
      {"more than a cell below", 1.5f, -1.2f, {-1, -1}},
      {"right of the board", 4.2f, 1.5f, {-1, -1}},
      {"above the board", 1.5f, 4.2f, {-1, -1}},
  };
  for (const auto& c : cases) {
    const GridCell got = board->cellForLocation(origin + tl::Vec2(c.dx * cell, c.dy * cell));
    EXPECT_EQ(got.col, c.expected.col) << c.name;
    EXPECT_EQ(got.row, c.expected.row) << c.name;
  }
}

// A badge's label keeps the badge's colour state in its tag: reached (1) for the start and the numbers the line has
// passed, idle (0) for the others, whatever a solved check before left there.
TEST_F(PathBoardTest, NumberBadgesFollowTheLineThroughRepeatedSolvedChecks) {
  ASSERT_NE(show(kNumberWorld, kNumberBoard), nullptr);
  auto states = [&] {
    std::vector<int> s;
    for (int n = 0; n <= 2; ++n) {
      tl::Node* badge = board->getNumberLayer()->getChildByTag(n);
      s.push_back(badge && !badge->getChildren().empty() ? badge->getChildren().front()->getTag() : -9);
    }
    return s;
  };
  map().getIsSolved(GameType::NumberMaze);
  EXPECT_EQ(states(), (std::vector<int>{1, 0, 0}));
  ASSERT_TRUE(draw({{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
  EXPECT_EQ(states(), (std::vector<int>{1, 1, 0}));
  board->updateColors();
  EXPECT_EQ(states(), (std::vector<int>{1, 1, 0})) << "a theme change re-tints every badge";
}

// ---- hints --------------------------------------------------------------------------------------------------------

// The player reached 1 by another route (straight down from the start). The hint keeps only the cells that match
// the stored line, lays it from the start through 1 and leaves the board solvable from there.
TEST_F(PathBoardTest, ANumberMazeHintKeepsOnlyTheCellsThatMatchTheStoredLine) {
  ASSERT_NE(show(kNumberWorld, kNumberBoard), nullptr);
  ASSERT_TRUE(draw({{0, 0}, {0, 1}}));
  board->grantFreeHint();
  EXPECT_EQ(line({0, 0}), (std::vector<Cell>{{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
  const GameTile* reached = map().getTileAt(0, 1);
  ASSERT_NE(reached, nullptr);
  EXPECT_FALSE(reached->gotHint) << "the line's last piece stays open to draw on";
  EXPECT_TRUE(map().getTileAt(1, 0)->gotHint);
  EXPECT_TRUE(draw({{0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 1}}));
  EXPECT_TRUE(solving.solved) << "the hint left a board that cannot be finished";
}

// "Reset? Yes" lays a hint paid for on this level again through the map; in Number Maze the turn-hint rule finds
// nothing to turn on a path board, so the map hands it to the board's own hint, which charges nothing.
TEST_F(PathBoardTest, AHintAskedOfTheMapIsLaidByThePathBoard) {
  ASSERT_NE(show(kNumberWorld, kNumberBoard), nullptr);
  EXPECT_EQ(map().grantHint(GameType::NumberMaze), 0);
  EXPECT_EQ(line({0, 0}), (std::vector<Cell>{{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
}

// A stored piece whose side leads to a cell the level does not list: the hint lays up to it and stops there.
TEST_F(PathBoardTest, AOneLineHintStopsWhereTheStoredLineLeadsOffTheLevel) {
  ASSERT_NE(show(kOneLineWorld, kBrokenOneLine), nullptr);
  GameTile* wall = map().getTileAt(1, 1);
  board->grantFreeHint();
  EXPECT_EQ(map().getTileAt(1, 1), wall) << "the cell off the level keeps what it had";
  const GameTile* laid = map().getTileAt(1, 0);
  ASSERT_NE(laid, nullptr) << "the hint laid nothing";
  EXPECT_EQ(laid->shape(), 8);
}

}  // namespace
