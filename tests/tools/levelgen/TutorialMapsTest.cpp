// The first maps of the Beginner worlds carry the first-time tutorial: the gestures and targets the tutorial
// hand shows must trace those maps' solutions, and the gentle start must leave them unsolved but easy.
#include <memory>

#include "game/boards/DaDMap.h"
#include "game/boards/DragableTileCont.h"
#include "game/data/GameDB.h"
#include "game/grid/GridWorlds.h"
#include "tests/tools/levelgen/LevelgenTestSupport.h"
#include "tools/levelgen/BoardDrop.h"
#include "tools/levelgen/GameSession.h"
#include "tools/levelgen/SolutionsFile.h"

namespace levelgen {
namespace {

class TutorialMaps : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    session_ = new GameSession(test::shippedLevelFolder());
    std::string error;
    const auto parsed =
        parseSolutions(test::readText(std::filesystem::path(test::shippedLevelFolder()) / "solutions.txt"), error);
    solutions_ = new std::vector<SolutionRecord>(parsed.value_or(std::vector<SolutionRecord>{}));
  }
  static void TearDownTestSuite() {
    delete session_;
    delete solutions_;
  }

  void SetUp() override {
    ASSERT_NE(session_->db(), nullptr);
    ASSERT_TRUE(session_->error().empty()) << session_->error();
    context_.data = session_->db()->levelData;
    GameTile::setTileSize(192.0f, 192.0f);
  }
  void TearDown() override {
    if (map_) map_->clearTMP();
    tl::AutoreleasePool::current().clear();
  }

  // Prepares map `m` of world `w` for a play at Beginner, as the level grid would.
  GameMap& play(int w, int m) {
    if (map_) map_->clearTMP();
    context_.world = w;
    context_.map = m;
    context_.level = 0;
    context_.type = gameTypeOfWorld(w);
    map_ = session_->db()->worlds.at(static_cast<size_t>(w))->maps.at(static_cast<size_t>(m)).get();
    // A play that ends turns the tiles back to the file's directions (the scene does it as they leave).
    for (GameTile* t : map_->tiles) t->restoreLoadDir();
    map_->prepareTileMap(context_.type);
    return *map_;
  }

  const SolutionRecord* solution(int w, int m) {
    return findSolution(*solutions_, session_->db()->worlds[static_cast<size_t>(w)]->name,
                        session_->db()->worlds[static_cast<size_t>(w)]->maps[static_cast<size_t>(m)]->name);
  }

  static GameSession* session_;
  static std::vector<SolutionRecord>* solutions_;
  StaticGridContext context_;
  ScopedGridContext scope_{context_};
  GameMap* map_ = nullptr;
};
GameSession* TutorialMaps::session_ = nullptr;
std::vector<SolutionRecord>* TutorialMaps::solutions_ = nullptr;

TEST_F(TutorialMaps, GentleLoopStartsAreUnsolvedAndEachPointedTileNeedsOneTap) {
  for (int w : {0, 1, 49}) {
    for (int m : {0, 1}) {
      SCOPED_TRACE("world " + std::to_string(w) + " map " + std::to_string(m));
      GameMap& map = play(w, m);
      EXPECT_FALSE(map.getIsSolved(context_.type));
      // The hand points at each tile that still needs turning; one tap must bring it home.
      int pointed = 0;
      for (GameTile* t : map.tiles) {
        if (!t->isHintUsefull(context_.type)) continue;
        ++pointed;
        const int n = t->possibleRotationNumber();
        const int next = n == 2 ? (t->dir + 1) % 2 : (n == 1 ? 0 : (t->dir + 1) % 4);
        EXPECT_EQ(next, t->solutionDir) << "tile at (" << t->col << ", " << t->row << ")";
        t->setDir(next);
      }
      EXPECT_GE(pointed, 2);
      EXPECT_LE(pointed, 4);
      EXPECT_TRUE(map.getIsSolved(context_.type));
    }
  }
}

TEST_F(TutorialMaps, FirstLoopsBoardsAreTheSmallest) {
  GameMap& first = play(1, 0);
  EXPECT_EQ(first.cols * first.rows, 9);
  GameMap& second = play(1, 1);
  EXPECT_EQ(second.cols * second.rows, 12);
}

TEST_F(TutorialMaps, SlideTutorialMovesTheMiddlePieceOneCellRight) {
  // The hand drags from cell (1, 1) to (2, 1), counted from the bottom, and only the tile at index 4 reacts.
  GameMap& map = play(25, 0);
  ASSERT_EQ(map.cols, 3);
  ASSERT_EQ(map.rows, 3);
  EXPECT_FALSE(map.getIsSolved(GameType::Slide));
  GameTile* target = map.getTileAtIndex(4);
  ASSERT_NE(target, nullptr);
  EXPECT_FALSE(target->isEndTile());
  EXPECT_FALSE(target->flagH);
  // Its only free neighbour is the cell to the right, so the tutorial cannot be left stuck.
  EXPECT_EQ(map.getTileAt(2, 1), nullptr);
  EXPECT_NE(map.getTileAt(0, 1), nullptr);
  EXPECT_NE(map.getTileAt(1, 0), nullptr);
  EXPECT_NE(map.getTileAt(1, 2), nullptr);
  const SolutionRecord* rec = solution(25, 0);
  ASSERT_NE(rec, nullptr);
  ASSERT_EQ(rec->solution.slides.size(), 1u);
  EXPECT_EQ(rec->solution.slides[0], (SlideMove{1, 1, 2, 1}));
  target->col = 2;
  ASSERT_TRUE(map.moveTileToNewPosition(target, 1, 1, 2, 1));
  EXPECT_TRUE(map.getIsSolved(GameType::Slide));
}

TEST_F(TutorialMaps, DragTutorialHolesAreAllStraights) {
  // The hand only demonstrates dragging straights from tray slots 0 and 1.
  GameMap& map = play(21, 0);
  int tray = 0;
  for (GameTile* t : map.tiles) {
    if (!t->flagH) continue;
    ++tray;
    EXPECT_EQ(t->shape(), 1) << "tray piece for (" << t->col << ", " << t->row << ")";
  }
  EXPECT_GE(tray, 1);
  const SolutionRecord* rec = solution(21, 0);
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(static_cast<int>(rec->solution.placements.size()), tray);
}

TEST_F(TutorialMaps, BlocksTutorialDropPointsLayEachPieceOnItsCells) {
  // The hand carries block e - 1 from the tray to a fixed point of the map container: (4w, h) for e = 7, (w, h)
  // for e = 8, (2.5w, 0) for e = 12. A finger let go there must lay the piece on its own cells.
  GameMap& map = play(45, 0);
  const float tile = static_cast<float>(traitsOfGameType(GameType::Blocks).tileSize);
  GameTile::setTileSize(tile, tile);
  BoardDrop drop(map);
  ASSERT_NE(drop.board(), nullptr);
  struct Point {
    int number;
    float x, y;
  };
  const Point points[] = {{6, 4.0f, 1.0f}, {7, 1.0f, 1.0f}, {11, 2.5f, 0.0f}};
  ASSERT_EQ(drop.board()->getPieces().size(), 3u);
  for (const Point& p : points) {
    DragableTileCont* piece = drop.board()->getPiece(p.number);
    ASSERT_NE(piece, nullptr) << "piece " << p.number;
    const tl::Vec2 release = drop.board()->getMapContainer()->convertToWorldSpace(tl::Vec2(p.x * tile, p.y * tile));
    EXPECT_EQ(drop.dropWithTouchAt(piece, release, piece->originCol(), piece->originRow()), BoardDrop::Result::Placed)
        << "piece " << p.number;
  }
  EXPECT_TRUE(drop.board()->isSolved());
}

TEST_F(TutorialMaps, OtherBeginnerFirstMapsAreSmallBoards) {
  for (int w : {5, 9, 13, 17}) {
    GameMap& map = play(w, 0);
    EXPECT_LE(map.cols * map.rows, 9) << "world " << w;
  }
}

}  // namespace
}  // namespace levelgen
