/*
 * Checks which map is active, which one follows it, and what depends on the active world: game
 * type, mode name, tile size and shadows. Tests choose a position through the database's setters,
 * then read its fields, the stored settings or the tile size, which GameTile holds for the whole
 * process. Positions outside the registry are tried too, where lookups must answer with no map or
 * an undefined mode. The last test covers the remembered title page.
 */
#include <string>

#include "GameDBTestSupport.h"
#include "engine/platform/UserDefaults.h"
#include "game/grid/GameTile.h"

namespace {

struct Selection {
  int world;
  int map;
  int difficulty;
};

// Goes through the setters and not the public fields, because the setters also store the selection
// and update the tile size.
void select(GameDB* db, Selection s) {
  db->setActiveWorldID(s.world);
  db->setDifficulty(s.difficulty);
  db->setActiveMapID(s.map);
}

}  // namespace

TEST_F(GameDBTest, NextMapStaysInTheWorldThenClimbsOneDifficulty) {
  useAllWorlds(3);
  GameDB* db = launch();
  struct Case {
    Selection from;
    bool hasNext;
    Selection to;  // unchanged when there is no next map
  };
  // clang-format off
  const Case cases[] = {
      {{1, 0, 0}, true, {1, 1, 0}},
      {{1, 2, 0}, true, {2, 0, 1}},    // last map of a Beginner world
      {{23, 2, 2}, true, {24, 0, 3}},  // last map of an Expert world
      {{24, 1, 3}, true, {24, 2, 3}},
      {{24, 2, 3}, false, {24, 2, 3}},  // last map of a Master world
      {{52, 2, 0}, false, {52, 2, 0}},  // the registry ends here
  };
  // clang-format on
  for (const Case& c : cases) {
    // Each world has three maps, so map 2 is the last. From {1, 2, 0} the step leads to world 2,
    // map 0, difficulty 1, while {24, 2, 3} already has the highest difficulty and stays where it
    // is.
    SCOPED_TRACE("world " + std::to_string(c.from.world) + " map " + std::to_string(c.from.map));
    select(db, c.from);
    // Asked before selectNextMap, which moves the selection.
    EXPECT_EQ(db->hasNextMap(), c.hasNext);
    EXPECT_EQ(db->selectNextMap(), c.hasNext);
    EXPECT_EQ(db->activeWorldID, c.to.world);
    EXPECT_EQ(db->activeMapID, c.to.map);
    EXPECT_EQ(db->difficulty, c.to.difficulty);
  }
}

TEST_F(GameDBTest, MovingToTheNextWorldStoresTheNewSelectionAndTileSize) {
  useAllWorlds(2);
  GameDB* db = launch();
  select(db, {44, 1, 0});
  ASSERT_TRUE(db->selectNextMap());
  tl::UserDefaults& store = tl::UserDefaults::getInstance();
  // The default of -1 cannot be confused with a stored id, so a missing write fails. Map 1 was the
  // last of two in world 44, hence world 45, map 0 and difficulty 1.
  EXPECT_EQ(store.getIntegerForKey("qz.vek.awor", -1), 45);
  EXPECT_EQ(store.getIntegerForKey("qz.vek.amap", -1), 0);
  EXPECT_EQ(store.getIntegerForKey("qz.vek.adif", -1), 1);
  EXPECT_EQ(GameTile::getTileSize().width, 180.0f);  // the blocks tile size
  EXPECT_EQ(db->getActiveMap(), db->worlds[45]->maps[0].get());
}

TEST_F(GameDBTest, NoNextMapWhenTheNextWorldHasNoMaps) {
  // World 1 exists but is empty, so it cannot supply a map to move to; the 8 characters belong to
  // the two maps of world 0.
  useAssets(registryWithMaps({2, 0}), std::string(8, 'x'));
  GameDB* db = launch();
  select(db, {0, 1, 0});
  EXPECT_FALSE(db->hasNextMap());
  EXPECT_FALSE(db->selectNextMap());
  EXPECT_EQ(db->activeWorldID, 0);
}

TEST_F(GameDBTest, ActiveMapIsNoneOutsideTheRegistry) {
  useAllWorlds(3);
  GameDB* db = launch();
  // With worlds 0..52 and maps 0..2, the ids 53 and 3 are the first past the end and -1 lies just
  // before the start.
  const Selection outside[] = {{-1, 0, 0}, {53, 0, 0}, {4, -1, 0}, {4, 3, 0}};
  for (const Selection& s : outside) {
    select(db, s);
    EXPECT_EQ(db->getActiveMap(), nullptr) << s.world << "/" << s.map;
  }
  select(db, {4, 2, 0});
  EXPECT_EQ(db->getActiveMap(), db->worlds[4]->maps[2].get());
}

TEST_F(GameDBTest, WorldTablesFollowTheActiveWorld) {
  useAllWorlds(1);
  GameDB* db = launch();
  struct Case {
    int world;
    int gameType;
    const char* mode;
    float tileSize;
    bool shadows;
  };
  // clang-format off
  const Case cases[] = {
      {0, 1, "-", 192, true},           {2, 1, "Loops", 192, true},        {6, 5, "Color Connect", 192, false},
      {10, 4, "Color Loops", 192, true}, {22, 7, "Pipe Connect", 192, true}, {27, 8, "Slide", 192, false},
      {30, 10, "Number Maze", 192, false}, {34, 11, "Cross Path", 160, false}, {38, 14, "One Line", 160, true},
      {42, 9, "Color Connect", 160, true}, {46, 13, "Blocks", 180, false},   {52, 1, "-", 192, true},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.world);
    db->setActiveWorldID(c.world);
    // Compared as a plain number, so that renumbering the types fails here even if their names
    // stay the same.
    EXPECT_EQ(gameTypeNumber(db->getActiveGameType()), c.gameType) << "the stored number of the world's type";
    EXPECT_EQ(db->getActiveModeName(), c.mode);
    // The tile size is static, so each case overwrites the one before; setActiveWorldID alone has
    // to update it.
    EXPECT_EQ(GameTile::getTileSize().width, c.tileSize);
    EXPECT_EQ(GameTile::getTileSize().height, c.tileSize);
    EXPECT_EQ(db->tilesHaveShadows(), c.shadows);
  }
  db->setActiveWorldID(-1);
  EXPECT_EQ(db->getActiveModeName(), "UNDEFINED");
  db->setActiveWorldID(99);
  EXPECT_EQ(db->getActiveModeName(), "UNDEFINED");
  EXPECT_EQ(db->getActiveGameType(), GameType::None);
}

TEST_F(GameDBTest, TitlePageIsRememberedAndDamagedValuesFallBack) {
  useFixture("basic");
  GameDB* db = launch();
  EXPECT_EQ(db->getLastSelectedTitlePage(), 1);
  // The value outlives relaunch(), which drops unflushed settings, so this setter has to flush.
  db->setLastSelectedTitlePage(7);
  db = relaunch();
  EXPECT_EQ(db->getLastSelectedTitlePage(), 7);
  // Written straight to the store with no relaunch: the getter reads the store when called and
  // turns the out-of-range 400 into 1, the same answer as when nothing is stored.
  tl::UserDefaults::getInstance().setIntegerForKey("gdb.t.ls", 400);
  EXPECT_EQ(db->getLastSelectedTitlePage(), 1);
}
