/*
 * Checks how finished maps are remembered and how much experience the active map is worth. Each
 * test launches a database over a generated registry, marks maps through setDone, and reads the
 * result back from the map, the world's counter or the settings store. The database and the test
 * share that store, so a test can also change a flag behind a map's back.
 */
#include "GameDBTestSupport.h"
#include "engine/platform/UserDefaults.h"

namespace {

// Written out in full so that a change of the key format, which would lose players' stored
// progress, fails a test.
const char* const kKeyOfW0M1 = "zub.vek.w.w0.m.m1";

}  // namespace

TEST_F(GameDBTest, DoneFlagsAreKeyedByWorldAndMapNameAndSurviveARelaunch) {
  // Two worlds of three maps with 4 characters each need 2 * 3 * 4 = 24 characters.
  useAssets(registryWithMaps({3, 3}), std::string(24, 'x'));
  GameDB* db = launch();
  GameWorld& w0 = *db->worlds[0];
  EXPECT_EQ(w0.getMapDoneCount(), 0);
  w0.maps[1]->setDone(w0.name);
  EXPECT_TRUE(w0.maps[1]->isDone(w0.name));
  EXPECT_EQ(w0.maps[1]->doneState, 1);

  db = relaunch();
  EXPECT_TRUE(tl::UserDefaults::getInstance().getBoolForKey(kKeyOfW0M1, false));
  EXPECT_EQ(db->worlds[0]->getMapDoneCount(), 1);
  EXPECT_EQ(db->worlds[1]->getMapDoneCount(), 0);  // the same map name in another world is another level
}

TEST_F(GameDBTest, DoneFlagIsReadOnceAndAMapIsNeverMarkedUndone) {
  useAssets(registryWithMaps({3}), std::string(12, 'x'));
  GameDB* db = launch();
  GameWorld& w0 = *db->worlds[0];
  GameMap& map = *w0.maps[1];
  tl::UserDefaults& store = tl::UserDefaults::getInstance();

  EXPECT_FALSE(map.isDone(w0.name));
  // 2 means asked and not done, 1 means done; once either is set, isDone answers from it without
  // reading the store.
  EXPECT_EQ(map.doneState, 2);
  store.setBoolForKey(kKeyOfW0M1, true);  // a later change of the store is not seen this launch
  EXPECT_FALSE(map.isDone(w0.name));

  map.setDone(w0.name);
  // Clearing the flag in the store makes a second write visible: if setDone wrote again, the store
  // would read true below.
  store.setBoolForKey(kKeyOfW0M1, false);
  map.setDone(w0.name);  // already done: writes nothing
  EXPECT_FALSE(store.getBoolForKey(kKeyOfW0M1, true));
  EXPECT_TRUE(map.isDone(w0.name));
}

TEST_F(GameDBTest, MapExperienceByGameTypeAndDifficultyAndNoneForAReplay) {
  useAllWorlds(2);
  GameDB* db = launch();
  struct Case {
    int world;
    int difficulty;
    int exp;
  };
  const Case cases[] = {
      {1, 0, 4},   {4, 3, 25},  {9, 0, 5},   {12, 3, 30}, {21, 0, 6},  {22, 1, 12},
      {27, 2, 15}, {30, 3, 25}, {33, 2, 25}, {36, 3, 35}, {37, 0, 5},  {40, 2, 20},
      {42, 1, 8},  {47, 2, 15}, {52, 3, 25}, {22, 7, 6},  {22, -1, 6},  // a difficulty outside 0..3 counts as Beginner
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("world " + std::to_string(c.world) + " difficulty " + std::to_string(c.difficulty));
    db->setActiveWorldID(c.world);
    db->setDifficulty(c.difficulty);
    db->setActiveMapID(0);
    EXPECT_EQ(db->getActiveMapExp(false), c.exp);
  }

  db->setActiveWorldID(22);
  db->setDifficulty(1);
  db->setActiveMapID(1);
  db->getActiveMap()->setDone(db->getActiveWorld()->name);
  // World 22 at difficulty 1 is worth 12 in the table above. Once the map is done that falls to 0,
  // unless the caller passes true to ignore the done flag.
  EXPECT_EQ(db->getActiveMapExp(false), 0);
  EXPECT_EQ(db->getActiveMapExp(true), 12);
}
