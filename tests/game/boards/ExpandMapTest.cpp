// The Cross Path board in a running scene: drags through the real touch dispatcher, what stops a branch, the solved
// check, hints and the source colours.
#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/nodes/Label.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/sdl/TextureCache.h"
#include "game/boards/ExpandMap.h"
#include "game/boards/GameCrossTile.h"
#include "game/boards/ModeBoards.h"
#include "tests/game/grid/GridTestSupport.h"
#include "tests/harness/HeadlessApp.h"
#include "tests/harness/LaunchArt.h"

namespace {

// The first Beginner board: sources A (0, 0) of 5, B (3, 0) of 3 and C (2, 3) of 3; walls at (1, 1) and (1, 2).
// Solution: A two east and three south, B three south, C one west and two north.
const char* const kTutorialBoard =
    "x0y0i193x1y0i181x2y0i180d1x3y0i193x0y1i181d1x1y1i184x2y1i180x3y1i181d1x0y2i181d1x1y2i184x2y2i181d1"
    "x3y2i181d1x0y3i180d2x1y3i180d3x2y3i193x3y3i180d2";
// 3 x 3: S (1, 0) of 1 (east), U (0, 1) of 1 (south), V (2, 1) of 1 (south); walls listed at (1, 1) and (1, 2);
// (0, 0) is free and belongs to nobody's solution.
const char* const kCollapseBoard = "x0y0i180d1x1y0i193x2y0i180d1x0y1i193x1y1i184x2y1i193x0y2i180d2x1y2i184x2y2i180d2";

constexpr int kEast = 0, kSouth = 1, kWest = 2, kNorth = 3;
constexpr float kCell = 100.0f;

struct Cell {
  int c, r;
};

class CrossBoardTest : public GridTest {
 protected:
  CrossBoardTest() {
    EXPECT_TRUE(tl::test::loadLaunchArt());
    useWorld(33);
    GameTile::setTileSize(kCell, kCell);
    // As the game scene answers for a board that takes its own touches: the tiles themselves do not react.
    scene.enabled = false;
    registerModeBoards();
  }

  // Builds `slice` as a play does and shows the board with its lower-left corner at `origin`.
  ExpandMap* show(const std::string& slice, tl::Vec2 origin = {100.0f, 100.0f}) {
    GameMap& map = loadMap(slice, GameType::CrossPath);
    board = dynamic_cast<ExpandMap*>(map.getBatchedMap(GameType::CrossPath, false));
    if (!board) return nullptr;
    board->setPosition(origin);
    auto* scene = tl::Scene::create();
    scene->addChild(board);
    app.runScene(scene);
    app.step(2);
    return board;
  }

  tl::Vec2 at(Cell cell) const { return board->cellCentreInWorld(cell.c, cell.r); }

  // One finger: down on the first cell, through the others, up on the last.
  void drag(const std::vector<Cell>& cells) {
    app.touchBegan(at(cells.front()));
    for (size_t k = 1; k < cells.size(); ++k) app.touchMoved(at(cells[k]));
    app.touchEnded(at(cells.back()));
  }

  GameCrossTile* source(Cell cell) const {
    return dynamic_cast<GameCrossTile*>(board->getMap()->getTileAt(cell.c, cell.r));
  }

  // Lays the hint of the source at `cell`: the hint draws among the unfinished sources in grid order, so the
  // random draw is seeded to land on it.
  void hint(Cell cell) {
    std::vector<GameCrossTile*> open;
    for (GameCrossTile* s : board->sources())
      if (!s->matchesSolution()) open.push_back(s);
    const long at = std::find(open.begin(), open.end(), source(cell)) - open.begin();
    ASSERT_LT(at, static_cast<long>(open.size())) << "the source is already finished";
    for (long seed = 1;; ++seed) {
      srand48(seed);
      if (lrand48() % static_cast<long>(open.size()) != at) continue;
      srand48(seed);
      break;
    }
    ASSERT_EQ(board->getHint(), cell.r * board->getMap()->cols + cell.c);
  }

  tl::test::HeadlessApp app;
  ExpandMap* board = nullptr;
};

// ---- what a drag does to a branch ---------------------------------------------------------------------------------

struct DragCase {
  const char* name;
  const char* slice;
  std::vector<std::vector<Cell>> before;  // drags that set the board up
  std::vector<Cell> drag;                 // the drag under test
  Cell source;
  int direction;
  int expected;         // the branch length afterwards
  Cell hinted{-1, -1};  // a source whose hint is laid after the setting-up drags
};

// clang-format off
const DragCase kDragCases[] = {
    {"a drag across another source's branch stops before it", kTutorialBoard, {{{2, 3}, {2, 2}, {2, 1}, {2, 0}}},
     {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {0, 0}, kEast, 1},
    {"a finger jumping along the line over free cells still reaches the cell", kTutorialBoard, {},
     {{0, 0}, {0, 3}}, {0, 0}, kSouth, 3},
    {"a jump over another source's branch is refused", kTutorialBoard, {{{3, 0}, {3, 1}}},
     {{2, 3}, {3, 3}}, {2, 3}, kEast, 1},
    {"a drag onto a listed wall stops before it", kCollapseBoard, {}, {{2, 1}, {1, 1}}, {2, 1}, kWest, 0},
    {"a drag onto another source stops before it", kTutorialBoard, {}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {0, 0},
     kEast, 2},
    {"a drag onto a wall filled into an unlisted cell stops", kTutorialBoard, {}, {{0, 0}, {0, 1}, {1, 1}}, {0, 0},
     kSouth, 1},
    {"a drag past the edge keeps the last cell inside", kTutorialBoard, {}, {{3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 4}},
     {3, 0}, kSouth, 3},
    {"a move out of the source's row and column is ignored", kTutorialBoard, {}, {{0, 0}, {1, 0}, {2, 1}}, {0, 0},
     kEast, 1},
    {"back onto the source collapses the branch it came from", kTutorialBoard, {},
     {{0, 0}, {0, 1}, {0, 2}, {0, 0}}, {0, 0}, kSouth, 0},
    {"grabbing a branch cell cuts the branch back to it", kTutorialBoard, {{{0, 0}, {0, 1}, {0, 2}, {0, 3}}},
     {{0, 1}}, {0, 0}, kSouth, 1},
    {"a branch cell of another source cannot be taken over", kTutorialBoard, {{{0, 0}, {1, 0}, {2, 0}}},
     {{3, 0}, {2, 0}}, {3, 0}, kWest, 0},
    {"a hinted source's branch cell takes no touch", kTutorialBoard, {}, {{0, 3}, {0, 2}}, {0, 0}, kSouth, 3, {0, 0}},
    {"a drag toward a hinted source's branch stops before it", kTutorialBoard, {}, {{3, 0}, {2, 0}, {1, 0}}, {3, 0},
     kWest, 0, {0, 0}},
    {"a hint takes its solution's cells back from another source's branch; a tap on that source keeps it cut",
     kTutorialBoard, {{{2, 3}, {2, 2}, {2, 1}, {2, 0}}}, {{2, 3}}, {2, 3}, kNorth, 0, {0, 0}},
    {"a branch a hint cut regrows only up to the hinted source's cells", kTutorialBoard,
     {{{2, 3}, {2, 2}, {2, 1}, {2, 0}}}, {{2, 3}, {2, 2}, {2, 1}, {2, 0}}, {2, 3}, kNorth, 2, {0, 0}},
};
// clang-format on

void PrintTo(const DragCase& c, std::ostream* out) { *out << c.name; }

class CrossDrags : public CrossBoardTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(CrossDrags, LeaveTheBranchAtItsExpectedLength) {
  const DragCase& c = GetParam();
  ASSERT_TRUE(show(c.slice));
  for (const auto& d : c.before) drag(d);
  if (c.hinted.c >= 0) hint(c.hinted);
  drag(c.drag);
  GameCrossTile* s = source(c.source);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->getBranch(c.direction), c.expected) << c.name;
  // What the player sees follows the model: the band is as long as the branch, and hidden at 0.
  tl::Node* band = s->getBranchLayer()->getChildByTag(c.direction);
  ASSERT_TRUE(band);
  EXPECT_EQ(band->isVisible(), c.expected > 0) << c.name;
  EXPECT_NEAR(band->getScaleX() * band->getContentSize().width, c.expected * kCell, 0.01f) << c.name;
  EXPECT_EQ(board->getCurrentSource(), nullptr) << "the drag ended";
}

INSTANTIATE_TEST_SUITE_P(Table, CrossDrags, ::testing::ValuesIn(kDragCases),
                         [](const ::testing::TestParamInfo<DragCase>& info) {
                           std::string name = info.param.name;
                           std::replace_if(
                               name.begin(), name.end(), [](char ch) { return !std::isalnum(ch); }, '_');
                           return name;
                         });

// ---- touches the board does not take -------------------------------------------------------------------------------

TEST_F(CrossBoardTest, TouchesLeftOfOrBelowTheBoardAreNotFoldedIntoItsEdge) {
  ASSERT_TRUE(show(kTutorialBoard));
  // Half a cell left of column 0 and half a cell below the bottom row: outside, though they round to 0.
  const tl::Vec2 corner = at({0, 3});
  for (const tl::Vec2 outside : {corner - tl::Vec2(kCell * 0.7f, 0.0f), corner - tl::Vec2(0.0f, kCell * 0.7f)}) {
    app.touchBegan(outside);
    EXPECT_EQ(board->getCurrentSource(), nullptr);
    app.touchMoved(at({0, 2}));
    app.touchEnded(at({0, 2}));
  }
  EXPECT_EQ(source({0, 0})->getBranch(kSouth), 0);
}

TEST_F(CrossBoardTest, AWallAndAnEmptyCellTakeNoTouch) {
  ASSERT_TRUE(show(kTutorialBoard));
  app.touchBegan(at({1, 1}));
  EXPECT_EQ(board->getCurrentSource(), nullptr) << "a wall";
  app.touchEnded(at({1, 1}));
  app.touchBegan(at({1, 3}));
  EXPECT_EQ(board->getCurrentSource(), nullptr) << "a cell nobody covers yet";
  app.touchEnded(at({1, 3}));
}

// ---- the two mended faults -----------------------------------------------------------------------------------------

TEST_F(CrossBoardTest, CollapsingABranchOntoTheSourceRunsTheSolvedCheck) {
  ASSERT_TRUE(show(kCollapseBoard));
  drag({{1, 0}, {0, 0}});  // S west over the cell no one needs: one too many
  drag({{1, 0}, {2, 0}});  // S east: S now covers 2 of 1
  drag({{0, 1}, {0, 2}});  // U south
  drag({{2, 1}, {2, 2}});  // V south
  EXPECT_FALSE(board->isSolved());
  // Back from the west cell onto the source: S covers exactly 1 and every count is right.
  app.touchBegan(at({0, 0}));
  const int updatesBefore = scene.updates;
  app.touchMoved(at({1, 0}));
  EXPECT_GT(scene.updates, updatesBefore) << "the scene must hear of the move, or the level never ends";
  app.touchEnded(at({1, 0}));
  EXPECT_EQ(source({1, 0})->getBranch(kWest), 0);
  EXPECT_TRUE(board->isSolved());
  tl::Node* band = source({1, 0})->getBranchLayer()->getChildByTag(kWest);
  EXPECT_FALSE(band->isVisible()) << "the band shrinks with the branch";
  EXPECT_EQ(source({1, 0})->getNumberLabel()->getString(), "0");
}

TEST_F(CrossBoardTest, AWallListedInTheLevelIsPlacedLockedAndOwnsItsCell) {
  ASSERT_TRUE(show(kCollapseBoard));
  GameTile* wall = board->followToRoot(1, 1);
  ASSERT_TRUE(wall) << "a listed wall stands on the board";
  EXPECT_EQ(wall->shape(), 4);
  EXPECT_TRUE(wall->gotHint) << "locked";
  EXPECT_TRUE(wall->getParent() == board) << "and shown";
  // Without it V could reach through (1, 1) ... and U's and V's counts could come right with (1, 2) left empty.
  drag({{2, 1}, {1, 1}});
  EXPECT_EQ(source({2, 1})->getBranch(kWest), 0);
  drag({{1, 0}, {1, 1}, {1, 2}});
  EXPECT_EQ(source({1, 0})->getBranch(kSouth), 0);
}

// ---- counting, solving and hints -----------------------------------------------------------------------------------

TEST_F(CrossBoardTest, TheSolutionDraggedOutSolvesTheBoardAndNotBefore) {
  ASSERT_TRUE(show(kTutorialBoard));
  EXPECT_EQ(source({0, 0})->getTarget(), 5);
  EXPECT_EQ(source({3, 0})->getTarget(), 3);
  EXPECT_EQ(source({2, 3})->getTarget(), 3);
  EXPECT_FALSE(board->isSolved());
  drag({{0, 0}, {1, 0}, {2, 0}});
  drag({{0, 0}, {0, 1}, {0, 2}, {0, 3}});
  drag({{3, 0}, {3, 1}, {3, 2}, {3, 3}});
  drag({{2, 3}, {1, 3}});
  EXPECT_FALSE(board->isSolved());
  drag({{2, 3}, {2, 2}, {2, 1}});
  EXPECT_TRUE(board->isSolved());
  EXPECT_TRUE(board->getMap()->getIsSolved(GameType::CrossPath));
  EXPECT_EQ(board->canGetHint(), 0);
  EXPECT_EQ(board->getHint(), -1);
}

TEST_F(CrossBoardTest, ASourceCoveringMoreThanItsNumberShowsZeroAndIsNotSatisfied) {
  ASSERT_TRUE(show(kTutorialBoard));
  drag({{2, 3}, {2, 2}, {2, 1}, {2, 0}});  // north 3 ...
  drag({{2, 3}, {3, 3}});                  // ... and east 1: 4 of 3
  GameCrossTile* c = source({2, 3});
  EXPECT_EQ(c->getNumberLabel()->getString(), "0");
  EXPECT_FALSE(c->isSatisfied());
  EXPECT_FALSE(board->isSolved());
}

TEST_F(CrossBoardTest, AHintShortensOtherBranchesOnItsLinesAndLocksTheSource) {
  ASSERT_TRUE(show(kTutorialBoard));
  drag({{2, 3}, {2, 2}, {2, 1}, {2, 0}});  // C's north branch runs through A's east line
  drag({{2, 3}, {1, 3}});
  drag({{3, 0}, {3, 1}, {3, 2}, {3, 3}});  // B as solved
  EXPECT_EQ(board->canGetHint(), 2) << "A at cell 0 and C at cell 14 differ from the solution";
  hint({0, 0});
  GameCrossTile* a = source({0, 0});
  EXPECT_EQ(a->getBranch(kEast), 2);
  EXPECT_EQ(a->getBranch(kSouth), 3);
  EXPECT_EQ(source({2, 3})->getBranch(kNorth), 0) << "C gave up the cells of A's solution";
  EXPECT_TRUE(a->gotHint);
  EXPECT_FALSE(a->getNumberLabel()->isVisible());
  // A hinted source cannot be grabbed, and no branch passes it.
  drag({{0, 0}, {0, 1}});
  EXPECT_EQ(a->getBranch(kSouth), 3);
  drag({{3, 0}, {2, 0}, {1, 0}});
  EXPECT_EQ(source({3, 0})->getBranch(kWest), 0);
}

TEST_F(CrossBoardTest, ASourceHintedWhileHeldTakesNoMoreMoves) {
  ASSERT_TRUE(show(kTutorialBoard));
  app.touchBegan(at({0, 0}));
  hint({0, 0});
  app.touchMoved(at({0, 1}));
  app.touchMoved(at({1, 1}));
  app.touchEnded(at({0, 1}));
  EXPECT_EQ(source({0, 0})->getBranch(kSouth), 3);
  EXPECT_TRUE(source({0, 0})->matchesSolution());
}

TEST_F(CrossBoardTest, ABoardWithoutSourcesCountsAsSolved) {
  ASSERT_TRUE(show("x0y0i184x1y0i184"));
  EXPECT_TRUE(board->isSolved());
}

TEST_F(CrossBoardTest, TwelveSourcesGetTwelveColoursTheThirteenthRepeatsOne) {
  ExpandMap::resetColorBag();
  // 7 x 4: fourteen sources, each covering the cell below it.
  std::string slice;
  for (int r : {0, 2})
    for (int c = 0; c < 7; ++c)
      slice += "x" + std::to_string(c) + "y" + std::to_string(r) + "i193x" + std::to_string(c) + "y" +
               std::to_string(r + 1) + "i180d2";
  ASSERT_TRUE(show(slice));
  std::vector<int> tags;
  for (GameCrossTile* s : board->sources()) tags.push_back(s->colorTags[0]);
  ASSERT_EQ(tags.size(), 14u);
  const std::set<int> firstTwelve(tags.begin(), tags.begin() + 12);
  EXPECT_EQ(firstTwelve.size(), 12u);
  EXPECT_EQ(*firstTwelve.begin(), 73);
  EXPECT_EQ(*firstTwelve.rbegin(), 84);
  EXPECT_EQ(firstTwelve.count(tags[12]), 1u);
  // The bag keeps its order for the next board: it is not put back in order.
  std::vector<int> inOrder(12);
  for (int k = 0; k < 12; ++k) inOrder[static_cast<size_t>(k)] = k;
  EXPECT_NE(ExpandMap::colorBag(), inOrder);
}

}  // namespace

namespace {

// The first-time tutorial: it may hold the finger to one source and to the branch it demonstrates.
class TutorialScene : public RecordingScene {
 public:
  bool ftAllowTile(GameTile* tile) const override { return !onlyTile || tile == onlyTile; }
  int tutorialBranch() const override { return branch; }
  GameTile* onlyTile = nullptr;
  int branch = -1;
};

TEST_F(CrossBoardTest, TheTutorialKeepsTheFingerToItsSourceAndItsBranch) {
  ASSERT_TRUE(show(kTutorialBoard));
  TutorialScene tutorial;
  tutorial.enabled = false;
  tutorial.onlyTile = source({0, 0});
  tutorial.branch = kEast;
  TileSceneDelegate::setCurrent(&tutorial);
  drag({{3, 0}, {3, 1}});
  EXPECT_EQ(source({3, 0})->getBranch(kSouth), 0) << "another source is not taken";
  drag({{0, 0}, {0, 1}});
  EXPECT_EQ(source({0, 0})->getBranch(kSouth), 0) << "a branch the tutorial does not show stays";
  drag({{0, 0}, {1, 0}, {2, 0}});
  EXPECT_EQ(source({0, 0})->getBranch(kEast), 2) << "the demonstrated branch follows the finger";
  TileSceneDelegate::setCurrent(&scene);
}

}  // namespace
