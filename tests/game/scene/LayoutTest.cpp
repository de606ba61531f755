// The scene's layout around the board: fitting, the labels, the banner, the button bar, reports to the host and
// the idle pause.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "game/data/GameDB.h"
#include "game/grid/GameMap.h"
#include "game/grid/GameTile.h"
#include "game/host/QVInterface.h"
#include "tests/game/scene/SceneTestSupport.h"

namespace {

using Layout = SceneTest;

// Searches depth first and answers the first label whose text matches exactly, or null when there
// is none. The root itself is not compared, and visibility is not looked at, so a hidden label
// counts as found.
tl::Label* findLabel(tl::Node* root, const std::string& text) {
  for (tl::Node* child : root->getChildren()) {
    if (auto* label = dynamic_cast<tl::Label*>(child); label && label->getString() == text) return label;
    if (tl::Label* found = findLabel(child, text)) return found;
  }
  return nullptr;
}

}  // namespace

// Works out the zoom independently from the sizes of the board and the camera container, then
// checks that the middle of the board lands on the container's position. Half a point of slack
// allows for rounding in the transforms.
TEST_F(Layout, BoardsShrinkToFitThePlayAreaButNeverGrow) {
  const struct {
    int world;
    int map;
  } levels[] = {{1, 0}, {4, 23}, {21, 0}, {25, 0}};
  for (const auto& level : levels) {
    SCOPED_TRACE(testing::Message() << "world " << level.world << " map " << level.map);
    openLevel(level.world, level.map);
    const tl::Size board = scene()->getBoard()->getContentSize();
    const tl::Size area = scene()->getCameraContainer()->getContentSize();
    // The 1.0 caps the zoom, and the tighter of the two sides decides below that. A board of 1000
    // by 600 in an area of 800 by 900 would give min(1, 0.8, 1.5) = 0.8.
    const float expected = std::min({1.0f, area.width / board.width, area.height / board.height});
    EXPECT_FLOAT_EQ(scene()->getCameraZoom(), expected);
    const tl::Vec2 centre = scene()->getBoard()->convertToWorldSpace(tl::Vec2(board.width / 2, board.height / 2));
    EXPECT_NEAR(centre.x, scene()->getCameraContainer()->getPositionX(), 0.5f);
    EXPECT_NEAR(centre.y, scene()->getCameraContainer()->getPositionY(), 0.5f);
  }
  EXPECT_LT(scene()->getCameraZoom(), 1.0f + 1e-6f);
}

// Map indexes count from 0 and the labels from 1, so map 11 of world 3 reads "Expert 12". The
// whole scene is searched, so the labels may move to another parent without breaking this test.
TEST_F(Layout, TheLabelsNameTheDifficultyAndTheMapNumber) {
  const struct {
    int world;
    int map;
    const char* level;
    const char* mode;
  } cases[] = {{1, 0, "Beginner 1", "Loops"},
               {3, 11, "Expert 12", "Loops"},
               {12, 4, "Master 5", "Color Loops"},
               {26, 0, "Medium 1", "Slide"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    openLevel(c.world, c.map);
    EXPECT_NE(findLabel(scene(), c.level), nullptr);
    EXPECT_NE(findLabel(scene(), c.mode), nullptr);
  }
}

// A report depends on the level having changed, not on loadMap being called: the first load and a
// reload of the same level leave the count at 0, and only the move to the next map raises it to 1.
TEST_F(Layout, TheHostHearsOfEachNewLevelOnce) {
  openLevel(1, 0);
  EXPECT_EQ(host_->callCount("sendStartMap"), 0) << "the scene's first level is not reported";
  scene()->loadMap(true);
  EXPECT_EQ(host_->callCount("sendStartMap"), 0) << "the same level again";
  // Without a next map the load below would repeat the same level and the count would mean
  // nothing, so the test stops here.
  ASSERT_TRUE(GameDB::getInstance()->selectNextMap());
  scene()->loadMap(true);
  ASSERT_EQ(host_->callCount("sendStartMap"), 1);
  EXPECT_EQ(host_->lastArgs("sendStartMap"), (std::vector<int>{1, 0, 1}));
}

// The positions are read before the fake host answers with a height, so each later value is
// compared with the layout without a banner. The two steps after each answer give the scene frames
// in which to notice it.
TEST_F(Layout, ABannerLiftsTheBarAndNarrowsThePlayAreasOnlyWhenItGrows) {
  openLevel(1, 0);
  const float barY = scene()->getButtonMenu()->getPositionY();
  const tl::Size area = scene()->getPlayArea();
  host_->answer(QVInterface::kHostClass, "getBannerHeight", "()I", 100);
  app_->step(2);
  EXPECT_FLOAT_EQ(scene()->getButtonMenu()->getPositionY(), barY + 100);
  EXPECT_FLOAT_EQ(scene()->getPlayArea().width, area.width - 24);
  EXPECT_FLOAT_EQ(scene()->getPlayArea().height, area.height - 100);
  EXPECT_FLOAT_EQ(scene()->getDragPlayArea().width, area.width - 24);
  // A layout that followed the banner down would put the bar at barY + 40 here. It has to stay at
  // barY + 100, the greatest height seen so far.
  host_->answer(QVInterface::kHostClass, "getBannerHeight", "()I", 40);
  app_->step(2);
  EXPECT_FLOAT_EQ(scene()->getButtonMenu()->getPositionY(), barY + 100) << "the layout never shrinks back";
}

// Back and undo stay hidden in the three worlds tried. The order of the visible buttons is then
// checked by walking them from left to right.
TEST_F(Layout, TheButtonBarShowsWhatTheModeUses) {
  const struct {
    int world;
    bool restart;
    bool back;
  } cases[] = {{1, true, false}, {21, true, false}, {25, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.world);
    openLevel(c.world, 0);
    EXPECT_EQ(scene()->getButton(SceneButton::Restart)->isVisible(), c.restart);
    EXPECT_EQ(scene()->getButton(SceneButton::Back)->isVisible(), c.back);
    EXPECT_FALSE(scene()->getButton(SceneButton::Undo)->isVisible());
    EXPECT_TRUE(scene()->getButton(SceneButton::Menu)->isVisible());
    // Visible buttons stand apart, left to right, the hint last.
    float last = -1.0f;
    for (SceneButton b : {SceneButton::LightOn, SceneButton::Menu, SceneButton::Restart, SceneButton::Hint}) {
      tl::MenuItemSprite* item = scene()->getButton(b);
      // A hidden button leaves `last` alone, so the next visible one is measured against the last
      // button that shows.
      if (!item->isVisible()) continue;
      // Positions must differ by more than nine tenths of the button's own width: one 100 points
      // wide has to stand more than 90 to the right of the one before.
      EXPECT_GT(item->getPositionX(), last + item->getContentSize().width * 0.9f);
      last = item->getPositionX();
    }
  }
}

// Goes through a full round trip, because the second press must bring back exactly the clear
// colour saved at the start, and the two buttons must swap places on the way.
TEST_F(Layout, TheLightButtonsSwitchTheThemeBothWays) {
  openLevel(1, 0);
  GameDB* db = GameDB::getInstance();
  // The saved colour stands for the light theme, and LightOn is the button to press, only if the
  // lights are on to begin with.
  ASSERT_TRUE(db->lightsOn);
  const tl::Color4F light = tl::Director::getInstance().getClearColor();
  press(SceneButton::LightOn);
  EXPECT_FALSE(db->lightsOn);
  EXPECT_TRUE(scene()->getButton(SceneButton::LightOff)->isVisible());
  EXPECT_FALSE(scene()->getButton(SceneButton::LightOn)->isVisible());
  EXPECT_FALSE(tl::Director::getInstance().getClearColor() == light);
  press(SceneButton::LightOff);
  EXPECT_TRUE(db->lightsOn);
  EXPECT_TRUE(tl::Director::getInstance().getClearColor() == light);
}

// Counts 60 steps as a second. Each case must still run one second before its limit and pause
// within the next two: for a limit of 5, no pause after 240 steps, then a pause within 120 more.
TEST_F(Layout, IdleSecondsPauseTheGameAndATouchResumesIt) {
  // Five seconds, or ten while the tutorial hand teaches (Loops Beginner map 0).
  const struct {
    const char* name;
    int map;
    int seconds;
  } cases[] = {{"a level", 2, 5}, {"a tutorial level", 0, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    openLevel(1, c.map);
    tl::Director& director = tl::Director::getInstance();
    app_->step((c.seconds - 1) * 60);
    EXPECT_FALSE(director.isPaused());
    ASSERT_TRUE(app_->runUntil(2 * 60, [&] { return director.isPaused(); }));
    // The tap also leaves the director running for the next case, which opens its level in the
    // same app.
    app_->tap({10, 10});
    EXPECT_FALSE(director.isPaused());
  }
}

// Covers a scene that is created and run while the director is already paused. The touch must
// still reach it and resume the game, although the idle pause was started under the scene before
// it.
TEST_F(Layout, AGameSceneMadeWhileTheGameSleepsStillWakesIt) {
  openLevel(1, 2);
  tl::Director& director = tl::Director::getInstance();
  ASSERT_TRUE(app_->runUntil(6 * 60, [&] { return director.isPaused(); }));
  // These calls are made directly because openLevel would at once assert that the new level is
  // active, while here that is checked only after the wake-up tap.
  MainScene::openLevelOnStart(1, 1);
  app_->runScene(MainScene::createScene());
  app_->step(2);
  app_->tap({10, 10});
  EXPECT_FALSE(director.isPaused());
  app_->step(2);
  // The first scene played map 2, so a 1 here shows that the new scene has loaded its own level.
  EXPECT_EQ(GameDB::getInstance()->activeMapID, 1);
}
