// The one-stroke registry: worlds and maps from "strokeReg", moving through them, progress in the store, and
// level files from "strokebin/".
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/base/Ref.h"
#include "engine/platform/FakeHost.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefaults.h"
#include "game/stroke/StrokeDB.h"
#include "game/stroke/StrokeMap.h"
#include "game/stroke/StrokeTile.h"
#include "game/stroke/StrokeWorld.h"

namespace {

namespace fs = std::filesystem;

// Runs the registry against real files in two temporary directories, one for assets and one for
// settings. A test writes its files first and then calls launch, which drops the database and the
// settings instance so that both are read again as after a restart. The settings directory stays
// in place between launches, which is how saved progress is checked. A directory that cannot be
// made comes back as an empty path.
fs::path makeTempDir(const char* prefix) {
  std::string pattern = (fs::temp_directory_path() / (std::string(prefix) + "XXXXXX")).string();
  // mkdtemp replaces the six X in the buffer itself and returns that buffer, so the pattern has to
  // be a writable string.
  const char* made = mkdtemp(pattern.data());
  return made ? fs::path(made) : fs::path();
}

class StrokeRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StrokeDB::destoryInstance();
    settings_ = makeTempDir("tl-stroke-settings-");
    assets_ = makeTempDir("tl-stroke-assets-");
    fs::create_directories(assets_ / "strokebin");
    tl::UserDefaults::setStorageDirectory(settings_.string());
    // Only the temporary directory is searched, so a file the test did not write counts as
    // missing.
    tl::FileUtils::getInstance().setSearchPaths({assets_.string()});
  }
  void TearDown() override {
    StrokeDB::destoryInstance();
    // No frame loop runs here to empty the pool, so objects autoreleased during the test are let
    // go by hand.
    tl::AutoreleasePool::current().clear();
    tl::FileUtils::getInstance().setSearchPaths({});
    tl::UserDefaults::resetInstance();
    // With an error code remove_all does not throw, so a failed clean-up cannot break the
    // teardown.
    std::error_code ignored;
    fs::remove_all(settings_, ignored);
    fs::remove_all(assets_, ignored);
  }
  // Names are relative to the asset directory. An output stream creates no directories, which is
  // why SetUp makes "strokebin" beforehand.
  void write(const std::string& name, const std::string& text) {
    std::ofstream out(assets_ / name, std::ios::binary);
    out << text;
  }
  // Worlds and maps fetched before this call belong to the dropped database and have to be fetched
  // again.
  StrokeDB* launch() {
    StrokeDB::destoryInstance();
    tl::UserDefaults::resetInstance();
    return StrokeDB::getInstance();
  }

  fs::path settings_;
  fs::path assets_;
  tl::FakeHost host_;
};

// Covers the odd shapes: a map outside any world, a world without maps, and a last world with a
// single map. Names start at 1 while indices start at 0, so world "3" has index 2.
constexpr const char* kRegistry =
    "<reg>"
    "<map n=\"stray\"/>"
    "<world n=\"1\" d=\"0\"><map n=\"1\"/><map n=\"2\"/></world>"
    "<world n=\"2\"></world>"
    "<world n=\"3\"><map n=\"1\"/></world>"
    "</reg>";

TEST_F(StrokeRegistryTest, ReadsWorldsAndMapsInOrderSkippingMapsOutsideAWorld) {
  write("strokeReg", kRegistry);
  StrokeDB* db = launch();
  ASSERT_EQ(db->getWorldCount(), 3);
  EXPECT_EQ(db->getWorld(0)->getName(), "1");
  EXPECT_EQ(db->getWorld(0)->getMapCount(), 2);
  EXPECT_EQ(db->getWorld(1)->getMapCount(), 0);
  EXPECT_EQ(db->getWorld(2)->getMap(0)->name, "1");
  EXPECT_EQ(db->getActiveMap(), db->getWorld(0)->getMap(0));
}

TEST_F(StrokeRegistryTest, MissingRegistryLeavesNoWorldsAndNoActiveMap) {
  StrokeDB* db = launch();
  EXPECT_EQ(db->getWorldCount(), 0);
  EXPECT_EQ(db->getActiveWorld(), nullptr);
  EXPECT_EQ(db->getActiveMap(), nullptr);
  EXPECT_FALSE(db->hasNextMap());
  EXPECT_FALSE(db->selectNextMap());
}

TEST_F(StrokeRegistryTest, NextMapSkipsEmptyWorldsAndStopsOnTheLastMap) {
  write("strokeReg", kRegistry);
  StrokeDB* db = launch();
  EXPECT_TRUE(db->hasNextMap());
  EXPECT_TRUE(db->selectNextMap());
  EXPECT_EQ(db->activeMapIndex, 1);
  EXPECT_TRUE(db->hasNextMap());
  EXPECT_TRUE(db->selectNextMap());  // world 1 is empty
  EXPECT_EQ(db->activeWorldIndex, 2);
  EXPECT_EQ(db->activeMapIndex, 0);
  EXPECT_FALSE(db->hasNextMap());
  // Kept to show that the failed move below leaves the same map active.
  StrokeMap* last = db->getActiveMap();
  EXPECT_FALSE(db->selectNextMap());
  // Still on a world that exists, so the level grid the player goes back to has something to list.
  EXPECT_EQ(db->activeWorldIndex, 2);
  EXPECT_EQ(db->getActiveMap(), last);
  // Indices the menus set out of range are refused, not followed.
  for (auto [world, map] : {std::pair{-1, 0}, {0, -1}, {3, 0}, {9, 0}}) {
    // The fields are public and take any value, so the range check has to happen on reading. With
    // three worlds, index 3 is the first one past the end.
    db->activeWorldIndex = world;
    db->activeMapIndex = map;
    EXPECT_FALSE(db->hasNextMap());
    EXPECT_FALSE(db->selectNextMap());
    EXPECT_EQ(db->getActiveMap(), nullptr);
  }
}

TEST_F(StrokeRegistryTest, FinishedMapsAreCountedOnceAndSurviveARelaunch) {
  write("strokeReg", kRegistry);
  StrokeDB* db = launch();
  StrokeWorld* world = db->getWorld(0);
  EXPECT_EQ(world->getMapDoneCount(), 0);
  world->setMapDone(world->getMap(1));
  world->setMapDone(world->getMap(1));
  EXPECT_EQ(world->getMapDoneCount(), 1);
  EXPECT_FALSE(world->isDone());
  tl::UserDefaults& store = tl::UserDefaults::getInstance();
  // The keys are made from names, not indices: map index 1 of world index 0 is stored under 1.2.
  EXPECT_TRUE(store.getBoolForKey("dotweave.ostroke.1.2"));
  EXPECT_EQ(store.getIntegerForKey("dotweave.ostroke_dc.1"), 1);
  // Written out now, because the relaunch below discards the settings instance.
  store.flush();

  db = launch();
  world = db->getWorld(0);
  EXPECT_EQ(world->getMapDoneCount(), 1);
  EXPECT_TRUE(world->getMap(1)->isDone("1"));
  EXPECT_FALSE(world->getMap(0)->isDone("1"));
  // The saved count of one plus this map covers both maps of the world.
  world->setMapDone(world->getMap(0));
  EXPECT_TRUE(world->isDone());
}

TEST_F(StrokeRegistryTest, LevelFilesLoadNormalisedAndAgainWithoutDuplicates) {
  write("strokeReg", kRegistry);
  // The last point (1,0) lies inside the first segment, so four points become five and the arrow
  // along that segment becomes two.
  write("strokebin/1_1", "x0y0x2y0x2y1x1y0a0b0c2d0");
  StrokeDB* db = launch();
  StrokeMap* map = db->getWorld(0)->getMap(0);
  // The second load must replace the first one's dots; adding to them would leave ten instead of
  // five.
  for (int load = 0; load < 2; ++load) {
    map->loadData("1");
    const StrokeFigure figure = map->getFigure();
    EXPECT_EQ(figure.path, (std::vector<StrokePoint>{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 0}}));
    EXPECT_EQ(figure.arrows, (std::vector<StrokeArrow>{{{0, 0}, {1, 0}}, {{1, 0}, {2, 0}}}));
  }
  EXPECT_EQ(map->getDots().size(), 5u);
  EXPECT_EQ(host_.callCount("sendZUBErrorMsg"), 0);
}

TEST_F(StrokeRegistryTest, MissingOrEmptyLevelFileIsReportedAndLeavesTheMapEmpty) {
  write("strokeReg", kRegistry);
  write("strokebin/1_2", "");
  StrokeDB* db = launch();
  // Map 0 has no file at all and map 1 an empty one; each is reported once.
  db->getWorld(0)->getMap(0)->loadData("1");
  db->getWorld(0)->getMap(1)->loadData("1");
  EXPECT_TRUE(db->getWorld(0)->getMap(0)->getDots().empty());
  EXPECT_TRUE(db->getWorld(0)->getMap(1)->getDots().empty());
  ASSERT_EQ(host_.callCount("sendZUBErrorMsg"), 2);
  EXPECT_EQ(host_.lastArgs("sendZUBErrorMsg"), std::vector<int>{0});
}

}  // namespace
