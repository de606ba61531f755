/*
 * Checks which scheme, line, page and block colours a GameDB hands out, and that its light and
 * audio switches act and persist. Tests launch a database from a fixture, pick a world, map or
 * light state, then compare the answer with an entry of the colour tables. The world is chosen
 * before the reads, because the answers depend on the active world, the stored scheme index and
 * lightsOn together.
 */
#include <set>
#include <string>

#include "GameDBTestSupport.h"
#include "engine/platform/AudioEngine.h"
#include "game/data/ColorTables.h"

namespace {

using tl::Color3B;

// Finds the scheme by address, not by colour, so two schemes with equal colours still count as
// different. The table searched follows lightsOn, and a scheme from the other light state yields
// -1, which no test expects.
int schemeIndexOf(const GameDB& db) {
  const ColorScheme* scheme = db.getCurrentColorSheme();
  const auto& set = db.lightsOn ? lightSchemes : darkSchemes;
  for (int i = 0; i < kColorSchemeCount; ++i) {
    if (scheme == &set[i]) return i;
  }
  return -1;
}

}  // namespace

TEST_F(GameDBTest, PlainLoopLevelsRollEveryOneOfTheTwelveSchemesOthersKeepTheNeutralOne) {
  useAllWorlds(2);
  GameDB* db = launch();
  struct Case {
    int world;
    std::set<int> schemes;
  };
  const Case cases[] = {
      {1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
      {14, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},  // Split shares the plain loop rule
      {10, {11}},
      {22, {11}},
      {46, {11}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.world);
    db->setActiveWorldID(c.world);
    std::set<int> seen;
    // 400 rolls make a miss negligible: with even odds one given scheme stays out with chance
    // (11/12)^400, below 1e-15. Comparing whole sets also catches a scheme that should not appear,
    // including -1.
    for (int i = 0; i < 400; ++i) {
      db->rollZColor();
      seen.insert(schemeIndexOf(*db));
    }
    EXPECT_EQ(seen, c.schemes);
  }
}

TEST_F(GameDBTest, ChoosingAMapRollsItsScheme) {
  useAllWorlds(2);
  GameDB* db = launch();
  db->setActiveWorldID(1);
  std::set<int> seen;
  // Alternating between maps 0 and 1 makes each pass after the first a real change. Rolls are
  // random, so more than one scheme is all the test can ask for.
  for (int i = 0; i < 12; ++i) {
    db->setActiveMapID(i % 2);
    seen.insert(schemeIndexOf(*db));
  }
  EXPECT_GT(seen.size(), 1u);
}

TEST_F(GameDBTest, TitleMenuRecolourReadsTheBaseSchemeOfPlainLoopLevels) {
  useAllWorlds(1);
  GameDB* db = launch();
  db->setActiveWorldID(1);
  db->colorSchemeIndex = 5;
  db->useBaseScheme = true;
  EXPECT_EQ(schemeIndexOf(*db), 0);
  // World 22 answers with the neutral scheme even while the base scheme is asked for. Neither
  // world change touches colorSchemeIndex: the 5 written above is still there once useBaseScheme
  // is off.
  db->setActiveWorldID(22);
  EXPECT_EQ(schemeIndexOf(*db), 11);
  db->useBaseScheme = false;
  db->setActiveWorldID(1);
  EXPECT_EQ(schemeIndexOf(*db), 5);
  db->colorSchemeIndex = 40;  // never trusted as an index
  EXPECT_EQ(schemeIndexOf(*db), 11);
}

TEST_F(GameDBTest, ColourTablesHoldTheirSharedSlotsAndExceptions) {
  struct Case {
    const char* what;
    Color3B got;
    Color3B expected;
  };
  const Case cases[] = {
      {"light slot 2, scheme 7", lightSchemes[7][2], {240, 176, 54}},
      {"dark slot 35, scheme 3", darkSchemes[3][35], {180, 180, 180}},
      {"light slot 0, scheme 4", lightSchemes[4][0], {231, 241, 221}},
      {"dark slot 1, scheme 11", darkSchemes[11][1], {164, 149, 145}},
      {"light slot 16, scheme 9", lightSchemes[9][16], {125, 116, 157}},
      {"dark slot 31, scheme 2", darkSchemes[2][31], {66, 49, 55}},
      {"dark slot 10, scheme 0", darkSchemes[0][10], {239, 235, 218}},
      {"dark slot 10, scheme 1", darkSchemes[1][10], {236, 232, 214}},
      {"dark slot 26, scheme 0", darkSchemes[0][26], {177, 173, 156}},
      {"dark slot 26, scheme 6", darkSchemes[6][26], {108, 108, 108}},
      {"light slot 32, scheme 11", lightSchemes[11][32], {230, 223, 201}},
      {"light slot 32, scheme 10", lightSchemes[10][32], {229, 222, 201}},
      {"dark slot 32, scheme 11", darkSchemes[11][32], {52, 60, 67}},
      {"dark slot 33, scheme 11", darkSchemes[11][33], {49, 56, 63}},
      {"dark slot 33, scheme 0", darkSchemes[0][33], {63, 71, 82}},
      {"line 0", lightLineColors[0], {93, 98, 103}},
      {"dark line 54", darkLineColors[54], {11, 181, 151}},
      {"line 109", lightLineColors[109], {255, 255, 255}},
      {"line past the table", lineColorFor(true, 110), {0, 0, 0}},
      {"blocks, lights off, theme 2, colour 6", blocksColors[0][2][6], {49, 66, 58}},
      {"blocks, lights on, theme 1, colour 0", blocksColors[1][1][0], {177, 192, 196}},
      {"page, lights on, mode 12", pageColors[0][12], {11, 194, 153}},
      {"page, lights off, mode 0", pageColors[1][0], {167, 102, 181}},
      {"page past the table", pageColorFor(false, 13), {255, 255, 255}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
}

TEST_F(GameDBTest, BlocksThemeCyclesWithTheMapAndStaysInRange) {
  useAllWorlds(3);
  GameDB* db = launch();
  db->setActiveWorldID(45);
  db->setDifficulty(0);
  std::set<int> themes;
  for (int map = 0; map < 3; ++map) {
    db->setActiveMapID(map);
    themes.insert(db->dadThemesID());
  }
  EXPECT_EQ(themes, (std::set<int>{0, 1, 2}));

  db->setActiveMapID(1);  // 45 + 1 + 0 = 46 -> theme 1
  db->lightsOn = true;
  EXPECT_EQ(db->getDaDColor(3), blocksColors[1][1][3]);
  db->lightsOn = false;
  EXPECT_EQ(db->getDaDColor(3), blocksColors[0][1][3]);
  EXPECT_EQ(db->getDaDColor(99), blocksColors[0][1][0]);

  // Written straight into the fields to get a negative sum. C++ gives -7 % 3 = -1, so a bare
  // remainder would index before the table; only the range is checked, not which theme comes out.
  db->activeWorldID = -7;
  db->activeMapID = 0;
  db->difficulty = 0;
  EXPECT_GE(db->dadThemesID(), 0);
  EXPECT_LT(db->dadThemesID(), 3);
}

TEST_F(GameDBTest, LightsAndAudioSwitchesSurviveARelaunch) {
  useFixture("basic");
  GameDB* db = launch();
  EXPECT_TRUE(db->lightsOn);
  EXPECT_TRUE(db->audioEnabled);
  db->setLightsOn(false);
  db->setAudioEnabled(false);
  EXPECT_EQ(db->getCurrentColorSheme(), &colorSchemeFor(false, db->colorSchemeIndex));
  EXPECT_EQ(db->getLineColor(3), darkLineColors[3]);
  EXPECT_EQ(db->getPageColor(2), pageColors[1][2]);
  db = relaunch();
  EXPECT_FALSE(db->lightsOn);
  EXPECT_FALSE(db->audioEnabled);
}

TEST_F(GameDBTest, SoundsPlayOnlyWithAudioOnAndOnlyForEffectNumbers) {
  useFixture("basic");
  GameDB* db = launch();
  tl::AudioEngine& audio = tl::AudioEngine::getInstance();

  int before = audio.getPlayCount();
  for (int n : {-1, 10, -5}) db->playSE(n);
  EXPECT_EQ(audio.getPlayCount(), before);
  db->playSE(3);
  db->playSE(9, 1.5f);
  EXPECT_EQ(audio.getPlayCount(), before + 2);

  db->setAudioEnabled(false);
  // Taken again after the switch, so that a sound played by the switch itself would not count.
  before = audio.getPlayCount();
  for (int n = -1; n < 10; ++n) db->playSE(n);
  db->playSE(5, 0.8f);
  EXPECT_EQ(audio.getPlayCount(), before);
}
