#include <string>
#include <vector>

#include "GameDBTestSupport.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/UserDefaults.h"
#include "game/host/QVInterface.h"

TEST_F(GameDBTest, ExperienceCarriesWholeLevels) {
  useFixture("basic");
  GameDB* db = launch();
  struct Case {
    int startLevel;
    int exp;
    int level;
    int levelExp;
  };
  const Case cases[] = {
      {0, 4, 0, 4},   {0, 5, 1, 0},  {0, 20, 2, 5}, {0, 50, 4, 0}, {0, 49, 3, 19},
      {2, 14, 2, 14}, {2, 15, 3, 0}, {2, 36, 4, 1}, {0, -3, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.startLevel) + " exp " + std::to_string(c.exp));
    db->playerLevel = c.startLevel;
    db->setEXP(c.exp);
    EXPECT_EQ(db->getPlayerLevel(), c.level);
    EXPECT_EQ(db->getLevelExp(), c.levelExp);
    EXPECT_EQ(db->getNextExp(), 5 * c.level + 5);
  }

  db->playerLevel = 0;
  db->setEXP(17);
  db = relaunch();
  EXPECT_EQ(db->getPlayerLevel(), 2);
  EXPECT_EQ(db->getLevelExp(), 2);
}

TEST_F(GameDBTest, HintStockStartsAtFiveIsStoredAndNeverNegative) {
  useFixture("basic");
  GameDB* db = launch();
  EXPECT_EQ(db->getHints(), 5);
  db->setHints(2);
  db = relaunch();
  EXPECT_EQ(db->getHints(), 2);

  db->setHints(-4);
  EXPECT_EQ(db->getHints(), 0);
  EXPECT_EQ(db->grantHint(true), 0);  // an empty stock refuses without touching the map
  EXPECT_EQ(db->getHints(), 0);

  tl::UserDefaults::getInstance().setIntegerForKey("qz.h.i", -7);
  tl::UserDefaults::getInstance().setIntegerForKey("com.zub.vek.p.l", -2);
  tl::UserDefaults::getInstance().flush();
  db = relaunch();
  EXPECT_EQ(db->getHints(), 0);
  EXPECT_EQ(db->getPlayerLevel(), 0);
}

TEST_F(GameDBTest, RatingBoxWaitsForTheSecondLaunch) {
  useFixture("basic");
  GameDB* db = launch();
  db->addBootCount();
  EXPECT_EQ(db->bootCount, 1);
  EXPECT_FALSE(db->canShowRatingBox());
  // The counter is written without a flush; the next flushing write takes it along.
  db->setHints(db->getHints());

  db = relaunch();
  EXPECT_EQ(db->bootCount, 1);
  db->addBootCount();
  EXPECT_TRUE(db->canShowRatingBox());
}

TEST_F(GameDBTest, AchievementsReportTheModeWorldOfTheActiveDifficulty) {
  useAllWorlds(4);
  GameDB* db = launch();
  // One of four maps done in the world each case reports on.
  for (int world : {2, 9, 46, 48}) db->worlds[world]->maps[0]->setDone(db->worlds[world]->name);

  struct Case {
    int world;
    int difficulty;
    bool reports;
    int id;
    int percent;
  };
  const Case cases[] = {
      {2, 1, true, 1, 25},    // Loops, Medium: world 2
      {0, 1, true, 1, 25},    // world 0 is a loop world too and reports on the Loops world of its difficulty
      {9, 0, true, 3, 25},    // Color Loops, Beginner
      {10, 0, true, 3, 25},   // the difficulty, not the world, picks the reported world
      {33, 1, true, 28, 0},   // Cross Path, Medium
      {46, 1, true, 34, 25},  // Blocks, Medium
      {48, 3, true, -1, 25},  // Master has no achievement id
      {14, 1, false, 0, 0},   // Split reports nothing
  };
  tl::HostBridge& host = tl::HostBridge::getInstance();
  for (const Case& c : cases) {
    SCOPED_TRACE("world " + std::to_string(c.world) + " difficulty " + std::to_string(c.difficulty));
    db->setActiveWorldID(c.world);
    db->setDifficulty(c.difficulty);
    host.clearCallLog();
    db->updateAchievements();
    if (!c.reports) {
      EXPECT_TRUE(host.getCallLog().empty());
      continue;
    }
    ASSERT_EQ(host.getCallLog().size(), 1u);
    const tl::HostCall& call = host.getCallLog()[0];
    EXPECT_EQ(call.className, QVInterface::kHostClass);
    EXPECT_EQ(call.method, "updateAchievement");
    EXPECT_EQ(call.signature, "(II)V");
    EXPECT_EQ(call.args, (std::vector<int>{c.id, c.percent}));
  }
}

TEST_F(GameDBTest, HintsNeedAHelpfulMapAndAStockAndChargeOnlyWhenAsked) {
  // World 1 (plain loops), one map with two turnable pieces, each one quarter turn away from its solution.
  useAssets(R"(<?xml version="1.0" encoding="UTF-8"?><r><world name="w0"/><world name="w1"/>)"
            R"(<map name="m0" s="0" l="24"/></r>)",
            "x0y0i21d1r0hx1y0i21d1r0h");
  tl::UserDefaults::getInstance().setIntegerForKey("qz.h.i", 0);
  GameDB* db = launch();
  db->setActiveWorldID(1);
  db->setActiveMapID(0);
  db->getActiveMap()->loadDataFromFile(db->getActiveGameType());

  ASSERT_EQ(db->getHints(), 0);
  EXPECT_EQ(db->canUseHint(), 2);
  EXPECT_EQ(db->grantHint(true), 0);  // refused: the map is untouched
  EXPECT_EQ(db->possibleHintNumber(), 2);

  db->setHints(3);
  EXPECT_EQ(db->canUseHint(), 1);
  EXPECT_EQ(db->grantHint(false), 0);
  EXPECT_EQ(db->getHints(), 3);
  EXPECT_EQ(db->grantHint(true), 0);
  EXPECT_EQ(db->getHints(), 2);
  // Both pieces are solved now: nothing left to hint, and a refused hint costs nothing.
  EXPECT_EQ(db->canUseHint(), 0);
  EXPECT_EQ(db->grantHint(true), -1);
  EXPECT_EQ(db->getHints(), 2);
  EXPECT_EQ(db->recoverHint(), -1);
}
