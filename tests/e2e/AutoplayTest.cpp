// Autoplay over the shipped levels: the first maps of every tile world and the last of each difficulty, the
// planning of moves from the board and the stored solutions, and the report of a run.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/data/GameDB.h"
#include "game/data/GameWorld.h"
#include "game/data/WorldTables.h"
#include "game/grid/GameMap.h"
#include "game/grid/GameTile.h"
#include "launcher/Autoplay.h"
#include "tests/e2e/E2eGame.h"

namespace {

// Worlds whose boards are tiles the scene plays itself (every mode of the grid model) and the Cross Path worlds, whose
// board takes its own drags; all difficulties.
std::vector<int> tileWorlds() {
  std::vector<int> worlds;
  for (int w = 0; w < kWorldCount; ++w) {
    const BoardKind board = traitsOfWorld(w).board;
    if ((board == BoardKind::Tiles || board == BoardKind::Expand) && gameTypeOfWorld(w) != GameType::None) {
      worlds.push_back(w);
    }
  }
  return worlds;
}

class TileWorld : public E2eGame, public ::testing::WithParamInterface<int> {};

}  // namespace

// The first two maps (the tutorial ones where a world has them) and the last, each to "Next".
TEST_P(TileWorld, PlaysItsFirstMapsAndItsLastThroughTouches) {
  const int world = GetParam();
  launch(world, 0);
  if (HasFatalFailure()) return;
  const int count = GameDB::getInstance()->worlds[static_cast<std::size_t>(world)]->getMapCount();
  ASSERT_GE(count, 2);
  playLevel();
  ASSERT_EQ(GameDB::getInstance()->activeMapID, 1) << "\"Next\" goes on to the second map";
  playLevel();
  std::string reason;
  ASSERT_TRUE(player_->openLevel(world, count - 1, reason)) << reason;
  playLevel();
  EXPECT_TRUE(GameDB::getInstance()->worlds[static_cast<std::size_t>(world)]->getMap(count - 1)->isDone(
      GameDB::getInstance()->worlds[static_cast<std::size_t>(world)]->name));
}

INSTANTIATE_TEST_SUITE_P(Shipped, TileWorld, ::testing::ValuesIn(tileWorlds()),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "World" + std::to_string(info.param);
                         });

TEST_F(E2eGame, TapsFollowEachPiecesRotationClass) {
  launch(1, 2);
  if (HasFatalFailure()) return;
  struct Case {
    int shape;
    int dir;
    int solutionDir;
    int taps;
  };
  const Case cases[] = {
      {1, 0, 1, 1},   // a straight has two looks
      {1, 1, 0, 1},   //
      {1, 2, 0, 0},   // a half turn away looks the same
      {1, 3, 0, 1},   // the next of 3 is 0
      {8, 3, 1, 2},   // a corner goes round all four
      {10, 1, 0, 3},  //
      {13, 0, 2, 0},  // a four-way looks alike every way
      {14, 1, 0, 0},  // so does a crossing
  };
  for (const Case& c : cases) {
    GameTile* tile = GameTile::create();
    tile->setID(60 + c.shape);
    tile->setDir(c.dir);
    tile->solutionDir = c.solutionDir;
    EXPECT_EQ(tapsToSolve(*tile), c.taps) << "shape " << c.shape << " from " << c.dir << " to " << c.solutionDir;
  }
}

TEST_F(E2eGame, PlanningRefusesWhatItCannotPlay) {
  launch(21, 0);
  if (HasFatalFailure()) return;
  const GameMap& map = *scene()->getActiveMap();
  levelgen::SideSolution offBoard;
  offBoard.placements.push_back({map.cols, 0});
  levelgen::SideSolution fixedCell;  // a cell that holds a fixed tile, not a tray piece's hole
  for (int r = 0; r < map.rows && fixedCell.empty(); ++r) {
    for (int c = 0; c < map.cols && fixedCell.empty(); ++c) {
      if (map.getTileAt(c, r)) fixedCell.placements.push_back({c, r});
    }
  }
  const struct {
    const char* name;
    GameType type;
    const levelgen::SideSolution* solution;
    const char* error;
  } cases[] = {
      {"drag level without a record", GameType::PipeConnect, nullptr, "no stored solution"},
      {"placement off the board", GameType::PipeConnect, &offBoard, "where the level has no tray piece"},
      {"placement on a fixed tile", GameType::PipeConnect, &fixedCell, "where the level has no tray piece"},
      {"slide level without a record", GameType::Slide, nullptr, "no stored solution"},
      {"a world without a game type", GameType::None, nullptr, "not played by autoplay"},
  };
  for (const auto& c : cases) {
    const AutoplayPlan plan = planLevel(map, c.type, c.solution);
    EXPECT_NE(plan.error.find(c.error), std::string::npos) << c.name << ": \"" << plan.error << "\"";
    EXPECT_TRUE(plan.moves.empty()) << c.name;
  }
}

// A board that closes early must not pass: a turning, tray or Cross Path level fails when it reports solved before
// the first move or with planned moves left over, so a solved check that answers "solved" too soon is caught. A slide
// level may close before its stored slides end.
TEST_F(E2eGame, ALevelSolvedTooEarlyFailsExceptOnSlide) {
  enum class Change { ExtraMove, SolvedBeforehand };
  const struct {
    const char* name;
    int world;
    Change change;
    const char* reason;  // empty: the level passes
  } cases[] = {
      {"turning level, a tap left over", 1, Change::ExtraMove, "planned moves left over"},
      {"turning level, solved before its first tap", 1, Change::SolvedBeforehand, "solved before its first move"},
      {"tray level, a placement left over", 21, Change::ExtraMove, "planned moves left over"},
      {"Cross Path level, a branch left over", 33, Change::ExtraMove, "planned moves left over"},
      {"slide level, a slide left over", 25, Change::ExtraMove, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string reason;
    if (!scene()) {
      launch(c.world, 2);
      if (HasFatalFailure()) return;
    } else {
      ASSERT_TRUE(player_->openLevel(c.world, 2, reason)) << reason;
    }
    AutoplayPlan plan = player_->planActiveLevel();
    ASSERT_EQ(plan.error, "");
    ASSERT_FALSE(plan.moves.empty());
    if (c.change == Change::ExtraMove) {
      plan.moves.push_back(plan.moves.back());
    } else {
      // Turned to the solution behind the scene's back: the planned taps now find a board that is already solved.
      for (GameTile* tile : scene()->getActiveMap()->tiles) {
        if (tile) tile->setDir(tile->solutionDir);
      }
    }
    const LevelOutcome outcome = player_->playActiveLevel(plan);
    if (*c.reason == '\0') {
      EXPECT_TRUE(outcome.ok) << outcome.reason;
    } else {
      EXPECT_FALSE(outcome.ok);
      EXPECT_NE(outcome.reason.find(c.reason), std::string::npos) << outcome.reason;
    }
  }
}

// A run goes on after a failed level, on a fresh scene, and says what failed; any failure fails the run.
TEST_F(E2eGame, ARunReportsEveryLevelAndGoesOnAfterAFailure) {
  launch(25, 0);
  if (HasFatalFailure()) return;
  std::string error;
  auto solutions = loadStoredSolutions(error);
  ASSERT_TRUE(solutions) << error;
  std::erase_if(*solutions, [](const levelgen::SolutionRecord& r) { return r.world == "w25" && r.map == "m001"; });
  player_->setSolutions(std::move(*solutions));

  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  const AutoplaySummary summary = runAutoplay({{25, 0, 2}, {60, 0, -1}, {45, 100, -1}, {1, 99, -1}}, *player_, out);
  std::rewind(out);
  std::string text;
  for (int ch = std::fgetc(out); ch != EOF; ch = std::fgetc(out)) text += static_cast<char>(ch);
  std::fclose(out);

  EXPECT_EQ(summary.levels, 4);
  EXPECT_EQ(summary.passed, 3);
  EXPECT_EQ(summary.failed, 3) << text;
  for (const char* expected : {"w25 m000  moves 1", "w25 m001  moves 0", "FAIL: no stored solution\n",
                               "w25 m002  moves", "there is no world 60", "world 45 has 100 maps; asked for 100-99",
                               "w01 m099  moves", "autoplay: 4 levels, 3 ok, 3 failed"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << "no \"" << expected << "\" in\n" << text;
  }
  EXPECT_EQ(text.find("w25 m002  moves 0"), std::string::npos) << "the level after the failure is played:\n" << text;
}
