// The committed level set, checked the way CI checks it: through the game's own database and map code.
#include "game/menus/TitleModes.h"
#include "tests/tools/levelgen/LevelgenTestSupport.h"
#include "tools/levelgen/Validator.h"
#include "tools/levelgen/Worlds.h"

namespace levelgen {
namespace {

class ShippedLevels : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { report_ = new ValidationReport(validateLevelFolder(test::shippedLevelFolder())); }
  static void TearDownTestSuite() {
    delete report_;
    report_ = nullptr;
  }
  static ValidationReport* report_;
};
ValidationReport* ShippedLevels::report_ = nullptr;

// The grid worlds a page of the title menu leads to (the one-stroke page opens figures, not grid worlds).
bool onATitlePage(int world) {
  for (int page = kFirstRealPage; page <= kLastRealPage; ++page) {
    const int mode = pageModes[static_cast<std::size_t>(page)];
    if (mode == kOneStrokeMode) continue;
    for (const int w : titleModes[static_cast<std::size_t>(mode)].worlds)
      if (w == world) return true;
  }
  return false;
}

TEST_F(ShippedLevels, EveryMapIsProvedSolvableByTheGamesOwnCheck) {
  EXPECT_TRUE(report_->ok()) << formatIssues(*report_);
}

TEST_F(ShippedLevels, EveryWorldIsPresentWithTheMapsItsMenusNeed) {
  ASSERT_EQ(report_->worlds.size(), 53u);
  for (size_t w = 0; w < report_->worlds.size(); ++w) {
    const WorldSummary& world = report_->worlds[w];
    const size_t maps = world.maps.size();
    SCOPED_TRACE(world.name);
    const bool menuWorld = onATitlePage(static_cast<int>(w));
    if (menuWorld) {
      EXPECT_EQ(maps, 100u);
    } else {
      EXPECT_GE(maps, 20u);
    }
  }
}

TEST_F(ShippedLevels, BoardsGrowFromBeginnerToMaster) {
  ASSERT_EQ(report_->worlds.size(), 53u) << formatIssues(*report_);
  // Within each mode the largest board of a difficulty is never smaller than the largest one below it.
  for (size_t first : {1u, 5u, 9u, 13u, 17u, 21u, 25u, 33u, 49u}) {
    int previous = 0;
    for (size_t w = first; w < first + 4; ++w) {
      int largest = 0;
      for (const MapMeasure& m : report_->worlds[w].maps) largest = std::max(largest, m.stats.cols * m.stats.rows);
      EXPECT_GE(largest, previous) << report_->worlds[w].name;
      previous = largest;
    }
  }
}

TEST_F(ShippedLevels, MostTurningAndTrayLevelsHaveOneSolution) {
  for (const WorldSummary& world : report_->worlds) {
    if (world.maps.empty() || traitsOfGameType(world.gameType).slide) continue;
    size_t unique = 0;
    for (const MapMeasure& m : world.maps) unique += m.stats.solutions == 1 ? 1 : 0;
    EXPECT_GE(unique * 10, world.maps.size() * 9) << world.name;
  }
}

}  // namespace
}  // namespace levelgen
