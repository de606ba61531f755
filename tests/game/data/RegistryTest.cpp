/*
 * Checks how registry text becomes worlds and maps, and how the level data that maps take their
 * slices from arrives. The level data is read in the background and lands in the database only
 * when the main-thread queue is drained, so most tests go through launch(), which waits for it,
 * while two call getInstance() directly to look at the time before. Damaged, empty and absent
 * assets are covered, as are closing the database early and the selection a new launch starts
 * with.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "GameDBTestSupport.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/UserDefaults.h"

namespace {

// A world reduced to its name and its map names in registry order, so that expected registries can
// be written as short initializers.
struct WorldShape {
  std::string name;
  std::vector<std::string> maps;
};

// Copies the names, so the result stays usable after the database has been closed.
std::vector<WorldShape> shapeOf(const GameDB& db) {
  std::vector<WorldShape> shape;
  for (const auto& world : db.worlds) {
    WorldShape w{world->name, {}};
    for (const auto& map : world->maps) w.maps.push_back(map->name);
    shape.push_back(w);
  }
  return shape;
}

// With an empty description gmock builds the failure text from the matcher's name and parameters.
MATCHER_P2(IsWorld, name, maps, "") { return arg.name == name && arg.maps == std::vector<std::string>(maps); }

// The root is called r here and registry in registryWithMaps; both are read alike, so the root's
// name plays no part.
std::string wrap(const std::string& body) { return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r>" + body + "</r>"; }

}  // namespace

TEST_F(GameDBTest, RegistryMapsBelongToTheMostRecentWorldWhetherNestedOrNot) {
  useFixture("basic");
  GameDB* db = launch();

  ASSERT_EQ(db->worlds.size(), 3u);
  EXPECT_THAT(shapeOf(*db), testing::ElementsAre(IsWorld("W", std::vector<std::string>{"M", "N"}),
                                                 IsWorld("X", std::vector<std::string>{}),
                                                 IsWorld("Y", std::vector<std::string>{"A", "B", "C"})));
  const GameMap& n = *db->worlds[0]->maps[1];
  EXPECT_EQ(n.dataStart, 21);  // attributes are read by name, in any order
  EXPECT_EQ(n.dataLength, 10);
  // Launching neither loads a map nor looks up its done flag; a doneState of 0 means that nobody
  // has asked yet.
  EXPECT_FALSE(n.loaded);
  EXPECT_EQ(n.doneState, 0);
  // Start 21 and length 10 select exactly these ten characters.
  EXPECT_EQ(db->getLevelSlice(n), "x0y1i1d3r0");
}

TEST_F(GameDBTest, RegistryElementsThatBreakTheShapeAreSkipped) {
  struct Case {
    const char* what;
    std::string body;
    std::vector<WorldShape> expected;
    bool warns = true;  // unknown elements are simply not part of the registry
  };
  // A number must fill the whole attribute: "2x" and " 3" are refused, as is 99999999999, which
  // does not fit a 32-bit int. A length of 0 is accepted, so map g stays. After a nameless world,
  // maps are dropped until the next valid world and do not fall back to the world before it.
  const std::vector<Case> cases = {
      {"element names are matched exactly",
       R"(<world name="A"/><Map name="x" s="0" l="1"/><worlds name="B"/><map name="m" s="0" l="1"/>)",
       {{"A", {"m"}}},
       false},
      {"a map before any world",
       R"(<map name="early" s="0" l="1"/><world name="A"/><map name="m" s="0" l="1"/>)",
       {{"A", {"m"}}}},
      {"missing attributes",
       R"(<world name="A"/><map s="0" l="1"/><map name="a" l="1"/><map name="b" s="0"/><map name="c" s="0" l="1"/>)",
       {{"A", {"c"}}}},
      {"offsets that are not whole non-negative numbers",
       R"(<world name="A"/><map name="a" s="x" l="1"/><map name="b" s="1" l="2x"/><map name="c" s="" l="1"/>)"
       R"(<map name="d" s="-4" l="1"/><map name="e" s=" 3" l="1"/><map name="f" s="99999999999" l="1"/>)"
       R"(<map name="g" s="7" l="0"/>)",
       {{"A", {"g"}}}},
      {"a world without a name takes its maps with it",
       R"(<world name="A"/><map name="a" s="0" l="1"/><world/><map name="lost" s="0" l="1"/>)"
       R"(<world name=""/><map name="lost2" s="0" l="1"/><world name="B"/><map name="b" s="0" l="1"/>)",
       {{"A", {"a"}}, {"B", {"b"}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    useAssets(wrap(c.body), "0123456789");
    // Forgets warnings from earlier rows, which would otherwise satisfy this row's check.
    warnings_.clear();
    GameDB* db = relaunch();
    // Looks only for messages that mention the registry, so unrelated warnings do not count.
    EXPECT_EQ(std::any_of(warnings_.begin(), warnings_.end(),
                          [](const std::string& w) { return w.find("registry") != std::string::npos; }),
              c.warns);
    const std::vector<WorldShape> got = shapeOf(*db);
    // Fatal, because the loop below indexes both lists by the same position.
    ASSERT_EQ(got.size(), c.expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].name, c.expected[i].name);
      EXPECT_EQ(got[i].maps, c.expected[i].maps);
    }
  }
}

TEST_F(GameDBTest, BrokenOrMissingRegistryLeavesWhatWasReadAndNoActiveMap) {
  // Cut off in the middle of an element: what came before the break still counts.
  useAssets(R"(<?xml version="1.0" encoding="UTF-8"?><r><world name="A"/><map name="a" s="0" l="1"/><map name=)",
            "abc");
  GameDB* db = launch();
  ASSERT_EQ(db->worlds.size(), 1u);
  EXPECT_EQ(db->worlds[0]->getMapCount(), 1);
  // The default selection, world 0 and map 0, points at the one map that was read before the
  // break.
  EXPECT_EQ(db->activeWorldID, 0);
  EXPECT_NE(db->getActiveMap(), nullptr);

  useAssets("", "abc");
  db = relaunch();
  // From here on there is no world at all, though the database itself exists. The getters answer
  // null, false or 0, and grantHint gives -1, as it does for a map with nothing left to hint.
  EXPECT_TRUE(db->worlds.empty());
  EXPECT_EQ(db->getActiveWorld(), nullptr);
  EXPECT_EQ(db->getActiveMap(), nullptr);
  EXPECT_FALSE(db->hasNextMap());
  EXPECT_FALSE(db->selectNextMap());
  EXPECT_EQ(db->getActiveMapExp(true), 0);
  EXPECT_EQ(db->grantHint(true), -1);
  EXPECT_EQ(db->canUseHint(), 0);
  db->setLightsOn(false);  // no active map to tell
  // This call and the one before have no result to compare; the test passes if they return.
  db->updateAchievements();
}

TEST_F(GameDBTest, LevelDataArrivesLaterOnTheMainThread) {
  useFixture("basic");
  // Not launch(), which would drain the queue. Until this thread drains, the answer cannot land,
  // so the two checks below hold even if the worker has already finished reading.
  GameDB* db = GameDB::getInstance();
  EXPECT_FALSE(db->levelDataReady);
  EXPECT_TRUE(db->levelData.empty());
  waitForLevelData(db);
  EXPECT_TRUE(db->levelDataReady);
  EXPECT_FALSE(db->levelDataMissing);
  EXPECT_EQ(db->levelData.size(), 46u);
}

TEST_F(GameDBTest, MissingLevelDataIsReportedAndNeverReady) {
  useFixture("no-such-folder");
  // The wait inside launch() also ends on levelDataMissing, so a missing file does not use up the
  // whole time limit.
  GameDB* db = launch();
  EXPECT_TRUE(db->levelDataMissing);
  EXPECT_FALSE(db->levelDataReady);
}

TEST_F(GameDBTest, ClosingBeforeTheLevelDataArrivesIsSafe) {
  useFixture("basic");
  // Starts a read and does not wait for it, so its answer is still outstanding when the database
  // is closed.
  GameDB::getInstance();
  GameDB::destoryInstance();
  EXPECT_FALSE(GameDB::hasInstance());
  // The answer of the first read must not land in the closed database nor in the new one.
  GameDB* next = GameDB::getInstance();
  waitForLevelData(next);
  // Further rounds give a late answer from the first read a chance to run before the size is
  // checked.
  for (int i = 0; i < 50; ++i) tl::MainThreadQueue::getInstance().drain();
  EXPECT_EQ(next->levelData.size(), 46u);
}

TEST_F(GameDBTest, SlicesOutsideTheLevelDataReadAsEmptyOrClipped) {
  useAssets(wrap(R"(<world name="A"/><map name="in" s="2" l="3"/><map name="tail" s="8" l="5"/>)"
                 R"(<map name="past" s="10" l="2"/><map name="far" s="2000000000" l="2000000000"/>)"),
            "0123456789");
  GameDB* db = launch();
  // Fatal, because the slices below index up to map 3.
  ASSERT_EQ(db->worlds.at(0)->getMapCount(), 4);
  const auto& maps = db->worlds[0]->maps;
  EXPECT_EQ(db->getLevelSlice(*maps[0]), "234");
  // The slice would end at 8 + 5 = 13 but the data has 10 characters, so only the last two remain.
  EXPECT_EQ(db->getLevelSlice(*maps[1]), "89");
  EXPECT_EQ(db->getLevelSlice(*maps[2]), "");
  // Start and length each fit a 32-bit int, but their sum of 4000000000 does not, so the end must
  // not be computed as an int sum.
  EXPECT_EQ(db->getLevelSlice(*maps[3]), "");
}

TEST_F(GameDBTest, EveryLaunchStartsAtTheFirstWorldMapAndDifficulty) {
  useAllWorlds(3);
  GameDB* db = launch();
  db->setActiveWorldID(22);
  db->setDifficulty(1);
  db->setActiveMapID(2);
  db = relaunch();
  EXPECT_EQ(db->activeWorldID, 0);
  EXPECT_EQ(db->activeMapID, 0);
  EXPECT_EQ(db->difficulty, 0);
  // The old selection is still in the store, so the zeros above show that a launch does not
  // restore it, not that it was lost.
  EXPECT_EQ(tl::UserDefaults::getInstance().getIntegerForKey("qz.vek.awor", -1), 22);
  EXPECT_EQ(tl::UserDefaults::getInstance().getIntegerForKey("qz.vek.amap", -1), 2);
  EXPECT_EQ(tl::UserDefaults::getInstance().getIntegerForKey("qz.vek.adif", -1), 1);
}
