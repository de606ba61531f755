// The one-stroke scene headless over the shipped figures: loading, drawing to the level end, experience, next,
// skip, hints, reset, the back key in every state, the help layer and the theme switch.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/FakeHost.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefaults.h"
#include "engine/platform/sdl/TextureCache.h"
#include "game/data/GameDB.h"
#include "game/menus/OneStrokeLevels.h"
#include "game/menus/TitleMenu.h"
#include "game/menus/TitleMenuRegistration.h"
#include "game/scene/DialogBox.h"
#include "game/scene/MainScene.h"
#include "game/stroke/StrokeDB.h"
#include "game/stroke/StrokeLevels.h"
#include "game/stroke/StrokeMap.h"
#include "game/stroke/StrokeMapHelper.h"
#include "game/stroke/StrokeScene.h"
#include "game/stroke/StrokeTile.h"
#include "game/stroke/StrokeWorld.h"
#include "tests/harness/HeadlessApp.h"
#include "tests/harness/LaunchArt.h"

namespace {

using tl::Vec2;

// Plays whole levels of the one-stroke scene headless over the shipped level data, from opening a
// map to the level end panel, the next map or the way back to the level select. A test picks world
// and map by index, draws with touches along the stored dots, and presses buttons and dialogs at
// their place on the screen. Scene and board are looked up anew on each use, because the shared
// scene becomes null once the level is left. Progress, experience and the pause state are read
// from the two databases and the shared helper.
class StrokeSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    srand48(11);
    host_ = std::make_unique<tl::FakeHost>();
    // The surface size is read here, so a derived fixture has to change surface_ before it calls
    // this SetUp.
    app_ = std::make_unique<tl::test::HeadlessApp>(surface_);
    ASSERT_TRUE(app_->isOpen());
    ASSERT_TRUE(tl::test::loadLaunchArt());
    GameDB::destoryInstance();
    StrokeDB::destoryInstance();
    GameDB* db = GameDB::getInstance();
    // Level data is read in the background. Waiting for the reads is not enough: frames must run
    // as well until the database reports its data ready.
    tl::FileUtils::waitForAsyncReads();
    ASSERT_TRUE(app_->runUntil(60, [db] { return db->levelDataReady; }));
    // Without these registrations there is no level select or title menu to go back to when a
    // level is left.
    registerStrokeMode();
    registerTitleMenu();
  }
  void TearDown() override {
    app_.reset();
    // The shared main scene and the level source are static and would otherwise survive into the
    // next test.
    MainScene::clearShared();
    OneStrokeLevels::setSource(nullptr);
    StrokeDB::destoryInstance();
    GameDB::destoryInstance();
    tl::UserDefaults::resetInstance();
    host_.reset();
  }

  StrokeScene* scene() const { return StrokeScene::getSharedScene(); }
  // Null after the scene has been left, so callers that may be past that point have to check.
  StrokeMap* board() const { return scene() ? scene()->getBoard() : nullptr; }
  StrokeMapHelper* helper() const { return StrokeMapHelper::getInstance(); }

  // The indices are set first because createScene builds the scene for whatever map they select,
  // and returns null if they select none.
  void open(int world, int map) {
    StrokeDB::getInstance()->activeWorldIndex = world;
    StrokeDB::getInstance()->activeMapIndex = map;
    tl::Scene* s = StrokeScene::createScene();
    ASSERT_NE(s, nullptr);
    app_->runScene(s);
    app_->step(3);
    ASSERT_NE(board(), nullptr);
  }
  Vec2 at(const StrokeTile* tile) const { return board()->convertToWorldSpace(tile->getPosition()); }
  // Converting the local middle of the item gives its place on the screen whatever its parents'
  // offset and scale are.
  static Vec2 centre(const tl::Node* item) {
    const tl::Size& size = item->getContentSize();
    return item->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
  }
  void press(StrokeButton button) { app_->tap(centre(scene()->getButton(button))); }
  void pressDialog(tl::Node* dialog, int tag) {
    ASSERT_NE(dialog, nullptr);
    tl::Node* item = dialog->getChildByTag(DialogBox::kMenuTag)->getChildByTag(tag);
    ASSERT_NE(item, nullptr);
    app_->step(40);  // the box has opened
    // Worked out after the wait, so the tap goes to where the item is in the opened box.
    app_->tap(centre(item));
  }
  // Draws the first `lines` lines of the stored stroke (all when negative) and lifts the finger.
  void drawStored(int lines = -1) {
    const std::vector<StrokeTile*>& dots = board()->getDots();
    // N lines need N + 1 points: with 3 the finger goes from dot 0 to dot 3 and the stroke holds
    // four points. The number must stay below the number of dots.
    const std::size_t last = lines < 0 ? dots.size() - 1 : static_cast<std::size_t>(lines);
    app_->touchBegan(at(dots.front()));
    app_->step();
    for (std::size_t i = 1; i <= last; ++i) {
      // The finger moves in quarter steps with a frame after each, as a real drag would, instead
      // of jumping from dot to dot.
      for (float t : {0.25f, 0.5f, 0.75f, 1.0f}) {
        app_->touchMoved(Vec2::lerp(at(dots[i - 1]), at(dots[i]), t));
        app_->step();
      }
    }
    app_->touchEnded(at(dots[last]));
    app_->step();
  }
  // The panel has to exist and both it and the experience ring must have stopped moving, so that
  // positions and experience are final when the test goes on. Gives up after 600 frames and
  // returns false.
  bool waitForPanel() {
    return app_->runUntil(600, [this] {
      return scene() && scene()->getChildByTag(StrokeScene::kLevelEndPanelTag) &&
             scene()->getChildByTag(StrokeScene::kLevelEndPanelTag)->getNumberOfRunningActions() == 0 &&
             scene()->getExperienceRing()->getNumberOfRunningActions() == 0;
    });
  }
  // The dialog is there only if the reward raised the player's level, so its absence is no
  // failure. The frames afterwards run in either case.
  void answerLevelUp() {
    if (tl::Node* up = scene()->getChildByTag(StrokeScene::kTopDialogTag)) pressDialog(up, DialogBox::kConfirmTag);
    app_->step(90);
  }
  // Writes pictures only when the environment variable names a directory; an ordinary run leaves
  // no files.
  void shot(const std::string& name) {
    if (const char* dir = std::getenv("TL_SCENE_SHOTS")) app_->saveScreenshot(std::string(dir) + "/" + name + ".png");
  }
  bool backAtLevelSelect() {
    return app_->runUntil(200, [] {
      // All three conditions are needed: the main scene must exist, the title menu must be the one
      // running, and the stroke scene must be gone.
      TitleMenu* menu = TitleMenu::getSharedInstance();
      return MainScene::getSharedScene() && menu && menu->isRunning() && StrokeScene::getSharedScene() == nullptr;
    });
  }

  // Held as a member so that a derived fixture can change the size before the app is made.
  tl::test::HeadlessApp::Options surface_;
  std::unique_ptr<tl::FakeHost> host_;
  std::unique_ptr<tl::test::HeadlessApp> app_;
};

// A screen 1080 points wide (540 x 853 pixels at the fixed height of 1706).
class StrokeSceneWideTest : public StrokeSceneTest {
 protected:
  void SetUp() override {
    surface_.width = 540;
    surface_.height = 853;
    StrokeSceneTest::SetUp();
  }
};

TEST_F(StrokeSceneWideTest, TheButtonBarSharesTheWidthInSixths) {
  open(1, 0);
  // The expected positions follow from the visible width, so a wrong width stops the test here
  // instead of showing up as six wrong buttons.
  ASSERT_NEAR(tl::Director::getInstance().getVisibleSize().width, 1080.0f, 1.0f);
  // d = floor(1026 / 6) = 171 and x0 = 198.
  const struct {
    StrokeButton button;
    float x;
  } expected[] = {{StrokeButton::LightOn, 198}, {StrokeButton::LightOff, 198}, {StrokeButton::Menu, 369},
                  {StrokeButton::Restart, 540}, {StrokeButton::Undo, 711},     {StrokeButton::Hint, 876}};
  // Steps of 171 from 198 give 369, 540 and 711. The hint button is expected at 876, 6 short of
  // the next step at 882, and the two light buttons share the first place.
  for (const auto& e : expected) EXPECT_NEAR(scene()->getButton(e.button)->getPositionX(), e.x, 0.5f);
}

TEST_F(StrokeSceneTest, ABannerReportedLateMovesTheBoardAndButtonsUpWithoutRescaling) {
  open(3, 20);
  const Vec2 before = board()->getPosition();
  const float scale = board()->getScale();
  const float menuY = scene()->getButtonMenu()->getPositionY();
  // Measured on the screen rather than in the parent, so that a parent moving underneath the
  // button shows up.
  const Vec2 next = centre(scene()->getButton(StrokeButton::Next));
  // The scene is already open when the host starts to answer with a height, which makes the banner
  // a late one.
  host_->answer("tubelinker/TubelinkerActivity", "getBannerHeight", "()I", 120);
  app_->step(2);
  // The banner takes 120 from the bottom of the display area, so its middle, where the board sits,
  // rises by half of that, while the button menu rises by all of it.
  EXPECT_NEAR(board()->getPositionY(), before.y + 60.0f, 0.5f);
  EXPECT_FLOAT_EQ(board()->getScale(), scale);
  EXPECT_NEAR(scene()->getButtonMenu()->getPositionY(), menuY + 120.0f, 0.5f);
  // The loose buttons keep their places on the screen.
  EXPECT_NEAR(centre(scene()->getButton(StrokeButton::Next)).y, next.y, 0.5f);
  // A smaller banner later changes nothing.
  host_->answer("tubelinker/TubelinkerActivity", "getBannerHeight", "()I", 50);
  app_->step(2);
  EXPECT_NEAR(scene()->getButtonMenu()->getPositionY(), menuY + 120.0f, 0.5f);
}

TEST_F(StrokeSceneTest, OpensTheActiveMapWithItsLabelAndNoHintOnATutorialMap) {
  open(0, 0);
  EXPECT_EQ(scene()->getLevelLabel()->getString(), "Beginner 1");
  EXPECT_FALSE(scene()->getButton(StrokeButton::Hint)->isVisible());
  EXPECT_NE(board()->getChildByTag(StrokeMap::kTutorialHandTag), nullptr);
  EXPECT_EQ(host_->lastArgs("sendStartMap"), (std::vector<int>{15, 0, 0}));
  // Asked for a hint where there is none, the scene keeps its help button.
  scene()->showHintMenu();
  EXPECT_TRUE(scene()->getButton(StrokeButton::Info)->isVisible());
  EXPECT_TRUE(scene()->getButtonMenu()->isVisible());
  EXPECT_FALSE(scene()->getUseHintDialog()->isVisible());
  shot("stroke_tutorial_1");
  open(2, 11);
  // The label counts maps from 1, so index 11 reads 12.
  EXPECT_EQ(scene()->getLevelLabel()->getString(), "Expert 12");
  EXPECT_TRUE(scene()->getButton(StrokeButton::Hint)->isVisible());
}

TEST_F(StrokeSceneTest, EveryDotOfALargeFigureLiesInTheDisplayAreaOffTheButtons) {
  // Master 15 has dots on its bottom row and both sides; a dot under the button bar would press a button.
  for (int map : {14, 64, 99}) {
    open(3, map);
    // Half a cell on the screen after the board's scaling, so the checks cover the whole dot and
    // not only its centre.
    const float half = 0.5f * StrokeMap::kCell * board()->getScale();
    const float bottom = scene()->getBottomOffset();
    const float top = bottom + scene()->getDisplaySize().height;
    for (const StrokeTile* tile : board()->getDots()) {
      const Vec2 p = at(tile);
      EXPECT_GE(p.y - half, bottom - 0.5f) << map;
      EXPECT_LE(p.y + half, top + 0.5f) << map;
      EXPECT_GE(p.x - half, 60.0f - 0.5f) << map;
    }
    // And a touch on the lowest dot starts the stroke instead of pressing a button.
    const StrokeTile* lowest = board()->getDots().front();
    for (const StrokeTile* tile : board()->getDots()) {
      if (at(tile).y < at(lowest).y) lowest = tile;
    }
    app_->touchBegan(at(lowest));
    app_->step();
    // One point in the stroke proves that the board got the touch; a button on top would have
    // swallowed it.
    EXPECT_EQ(helper()->stroke.size(), 1u) << map;
    app_->touchEnded(at(lowest));
    app_->step();
  }
}

TEST_F(StrokeSceneTest, DrawingTheStoredStrokeEndsTheLevelMarksItDoneAndGrantsTheWorldsExperience) {
  struct Case {
    int world;
    int reward;
  };
  // Each world grants its own reward. Map index 3 is used in every world, so each of them ends
  // with exactly one finished map.
  for (const Case c : {Case{0, 5}, Case{1, 10}, Case{2, 20}, Case{3, 30}}) {
    GameDB* db = GameDB::getInstance();
    db->setEXP(0);
    db->playerLevel = 10;  // far from a level up: the reward shows in the level's experience
    // Reset again now that level 10 is set, so that the level's experience starts from 0 and
    // equals the reward afterwards.
    db->setEXP(0);
    open(c.world, 3);
    drawStored();
    ASSERT_TRUE(waitForPanel()) << c.world;
    EXPECT_EQ(db->getLevelExp(), c.reward) << c.world;
    StrokeWorld* world = StrokeDB::getInstance()->getWorld(c.world);
    EXPECT_TRUE(world->getMap(3)->isDone(world->getName()));
    EXPECT_EQ(world->getMapDoneCount(), 1);
    if (c.world == 3) shot("stroke_solved_panel");
  }
  // Again: nothing more, but the panel still shows.
  GameDB::getInstance()->setEXP(0);
  // World 3, map 3 was finished in the last round of the loop, so this win must add neither
  // experience nor a second count.
  open(3, 3);
  drawStored();
  ASSERT_TRUE(waitForPanel());
  EXPECT_EQ(GameDB::getInstance()->getLevelExp(), 0);
  EXPECT_EQ(StrokeDB::getInstance()->getWorld(3)->getMapDoneCount(), 1);
}

TEST_F(StrokeSceneTest, NextLoadsTheNextMapAndDecidesTheHintButtonAnew) {
  // Map 10 of Beginner ("11") is a tutorial map: reached by Next it must not offer a hint.
  open(0, 9);
  // Shows that the button was visible before, so its absence after Next comes from the new map.
  ASSERT_TRUE(scene()->getButton(StrokeButton::Hint)->isVisible());
  drawStored();
  ASSERT_TRUE(waitForPanel());
  // A reward may have raised the level, and that dialog has to be closed before the panel's Next
  // label can be tapped.
  answerLevelUp();
  app_->tap(centre(scene()->getLevelEndNextLabel()));
  app_->step(120);
  EXPECT_EQ(StrokeDB::getInstance()->activeMapIndex, 10);
  EXPECT_EQ(board()->name, "11");
  EXPECT_EQ(scene()->getChildByTag(StrokeScene::kLevelEndPanelTag), nullptr);
  // The button has to be decided for every loaded map, since Next keeps the scene and only
  // exchanges the board's map.
  EXPECT_FALSE(scene()->getButton(StrokeButton::Hint)->isVisible());
  EXPECT_TRUE(scene()->getButton(StrokeButton::Undo)->isVisible());
  // And after the tutorial the hint button is back.
  drawStored();
  ASSERT_TRUE(waitForPanel());
  answerLevelUp();
  app_->tap(centre(scene()->getLevelEndNextLabel()));
  app_->step(120);
  EXPECT_EQ(board()->name, "12");
  EXPECT_TRUE(scene()->getButton(StrokeButton::Hint)->isVisible());
}

TEST_F(StrokeSceneTest, SkipMovesOnWithoutMarkingTheMapDone) {
  open(1, 0);
  press(StrokeButton::Next);
  tl::Node* skip = scene()->getChildByTag(StrokeScene::kTopDialogTag);
  ASSERT_NE(skip, nullptr);
  // The board stands still while the question is open, and the pause must be lifted again with the
  // new map, as checked below.
  EXPECT_TRUE(helper()->paused);
  shot("stroke_skip_dialog");
  pressDialog(skip, DialogBox::kConfirmTag);
  app_->step(5);
  EXPECT_EQ(StrokeDB::getInstance()->activeMapIndex, 1);
  EXPECT_FALSE(helper()->paused);
  StrokeWorld* world = StrokeDB::getInstance()->getWorld(1);
  // Moving on by skipping changes the active index but not the saved progress.
  EXPECT_FALSE(world->getMap(0)->isDone(world->getName()));
}

TEST_F(StrokeSceneTest, HintLaysAThirdAndTheBackKeyThenLeavesTheLevel) {
  open(1, 5);
  GameDB::getInstance()->setHints(3);
  press(StrokeButton::Hint);
  ASSERT_TRUE(scene()->getUseHintDialog()->isVisible());
  shot("stroke_use_hint");
  pressDialog(scene()->getUseHintDialog(), DialogBox::kConfirmTag);
  app_->step(5);
  EXPECT_EQ(GameDB::getInstance()->hints, 2);
  const std::size_t n = board()->getDots().size();
  // The hint lays a third of the dots as lines, rounded to the nearest whole number, plus the
  // starting point: ten dots give 3 lines and 4 points, eleven give 4 lines and 5 points.
  EXPECT_EQ(helper()->stroke.size(), static_cast<std::size_t>(std::lround(n / 3.0)) + 1);
  shot("stroke_hinted");
  // Only hinted lines: the back key cannot take anything back, so it goes to the level select.
  app_->pressBack();
  EXPECT_TRUE(backAtLevelSelect());
}

TEST_F(StrokeSceneTest, TheBackKeyUndoesALineAndLeavesOnAnEmptyStrokeOrAfterTheWin) {
  open(1, 2);
  drawStored(3);
  ASSERT_EQ(helper()->stroke.size(), 4u);
  shot("stroke_mid_stroke");
  // Three lines are four points, so the presses go from 4 to 3, to 2 and then to 0. The press
  // after that finds nothing to undo and leaves the level.
  app_->pressBack();
  EXPECT_EQ(helper()->stroke.size(), 3u);
  app_->pressBack();
  app_->pressBack();  // the lone first point goes with the last line
  EXPECT_TRUE(helper()->stroke.empty());
  ASSERT_NE(StrokeScene::getSharedScene(), nullptr);
  app_->pressBack();
  EXPECT_TRUE(backAtLevelSelect());

  open(1, 2);
  // This time the stroke is full, but a won board refuses undo, so a single press is enough to
  // leave.
  drawStored();
  ASSERT_TRUE(waitForPanel());
  app_->pressBack();
  EXPECT_TRUE(backAtLevelSelect());
}

// The celebration of a drawn figure ends in marking it done; leaving by the back key or the Menu button while the
// dots still jump must not lose the win.
TEST_F(StrokeSceneTest, LeavingDuringTheCelebrationKeepsTheWin) {
  for (const bool byBackKey : {true, false}) {
    SCOPED_TRACE(byBackKey ? "back key" : "Menu button");
    // Each way out gets its own map: with the same one the second round would find it marked done
    // by the first and prove nothing.
    const int map = byBackKey ? 2 : 4;
    open(1, map);
    drawStored();
    // If the panel were already up, the win would have been recorded and the test would no longer
    // cover the celebration.
    ASSERT_EQ(scene()->getChildByTag(StrokeScene::kLevelEndPanelTag), nullptr) << "still celebrating";
    if (byBackKey) {
      app_->pressBack();
    } else {
      press(StrokeButton::Menu);
    }
    // Ends with whichever comes first, the scene being left or the panel appearing; the win must
    // be stored in both cases.
    app_->runUntil(600,
                   [this] { return scene() == nullptr || scene()->getChildByTag(StrokeScene::kLevelEndPanelTag); });
    StrokeWorld* world = StrokeDB::getInstance()->getWorld(1);
    EXPECT_TRUE(world->getMap(map)->isDone(world->getName()));
  }
}

TEST_F(StrokeSceneTest, AfterTheLastMapOfTheLastWorldThePanelStaysAndTheGridKeepsItsWorld) {
  StrokeDB* db = StrokeDB::getInstance();
  const int last = db->getWorld(3)->getMapCount() - 1;
  open(3, last);
  // There is no map to skip to after the last one, so the button is hidden.
  EXPECT_FALSE(scene()->getButton(StrokeButton::Next)->isVisible());
  drawStored();
  ASSERT_TRUE(waitForPanel());
  answerLevelUp();
  // Next finds no further map here and must leave everything in place, the panel included.
  app_->tap(centre(scene()->getLevelEndNextLabel()));
  app_->step(30);
  EXPECT_NE(scene()->getChildByTag(StrokeScene::kLevelEndPanelTag), nullptr);
  EXPECT_FALSE(scene()->getButtonMenu()->isVisible());
  // Running past the last world would leave the level grid without a world to list after the back
  // key.
  EXPECT_EQ(db->activeWorldIndex, 3);
  EXPECT_NE(db->getActiveMap(), nullptr);
  app_->pressBack();
  ASSERT_TRUE(backAtLevelSelect());
  EXPECT_TRUE(OneStrokeLevels::hasActiveWorld());
}

TEST_F(StrokeSceneTest, ResetTakesTheStrokeBackAndTheHelpLayerPausesTheBoard) {
  open(1, 4);
  drawStored(2);
  press(StrokeButton::Restart);
  // The button only asks; the stroke is taken back once the dialog is confirmed.
  ASSERT_TRUE(scene()->getResetDialog()->isVisible());
  pressDialog(scene()->getResetDialog(), DialogBox::kConfirmTag);
  app_->step(2);
  EXPECT_TRUE(helper()->stroke.empty());

  press(StrokeButton::Info);
  ASSERT_NE(scene()->getChildByTag(StrokeScene::kHelpLayerTag), nullptr);
  EXPECT_TRUE(helper()->paused);
  EXPECT_FALSE(scene()->getButton(StrokeButton::Info)->isVisible());
  app_->step(30);
  shot("stroke_help_layer");
  // A tap on the layer closes it, lifts the pause and brings the help button back.
  app_->tap({100.0f, 100.0f});
  EXPECT_EQ(scene()->getChildByTag(StrokeScene::kHelpLayerTag), nullptr);
  EXPECT_FALSE(helper()->paused);
  EXPECT_TRUE(scene()->getButton(StrokeButton::Info)->isVisible());
  // Drawing one line shows that the board takes touches again, after both the reset and the pause.
  drawStored(1);
  EXPECT_EQ(helper()->stroke.size(), 2u);
}

TEST_F(StrokeSceneTest, NoActiveMapMeansNoSceneAndThePlayerStaysWhereTheyAre) {
  // No world has this index. Below, the world exists but the map index is past its end; both must
  // be refused before a scene is built.
  StrokeDB::getInstance()->activeWorldIndex = 7;
  EXPECT_EQ(StrokeScene::createScene(), nullptr);
  EXPECT_EQ(OneStrokeLevels::createScene(), nullptr);
  StrokeDB::getInstance()->activeWorldIndex = 0;
  StrokeDB::getInstance()->activeMapIndex = 500;
  EXPECT_EQ(StrokeScene::createScene(), nullptr);
}

TEST_F(StrokeSceneTest, TheThemeSwitchTintsTheBoardAndFadesTheBackground) {
  open(2, 40);
  drawStored(4);
  shot("stroke_theme_light");
  const bool on = GameDB::getInstance()->lightsOn;
  // The visible button shows the current state, so the one to press depends on the saved setting:
  // LightOn while the lights are on.
  press(on ? StrokeButton::LightOn : StrokeButton::LightOff);
  EXPECT_EQ(GameDB::getInstance()->lightsOn, !on);
  // The old background fades out in a node of its own, present right after the press and removed
  // by itself within the 40 frames below.
  EXPECT_NE(scene()->getChildByTag(StrokeScene::kBackgroundFadeTag), nullptr);
  app_->step(40);
  EXPECT_EQ(scene()->getChildByTag(StrokeScene::kBackgroundFadeTag), nullptr);
  shot("stroke_theme_dark");
}

TEST_F(StrokeSceneTest, EachThemeShowsItsBackgroundInLightAndDark) {
  open(2, 40);
  drawStored(5);
  for (bool on : {true, false}) {
    GameDB::getInstance()->setLightsOn(on);
    for (int theme = 0; theme < 5; ++theme) {
      // The theme is set directly in the helper, so the scene has to be told to take over the new
      // colours.
      helper()->theme = theme;
      scene()->updateColors(true);
      app_->step(30);
      // The wanted colour comes from the board itself, so the check is that the screen agrees with
      // it and not that a theme has certain values.
      const tl::Color3B want = board()->getBackgroundColor();
      // This point is left of the 60 point margin that the dots keep to, so nothing but background
      // is expected there. The frames before it let a fade finish, and the tolerance of 2 allows
      // for rounding.
      const tl::Color4B got = app_->pixelAt({20.0f, 700.0f});
      EXPECT_NEAR(got.r, want.r, 2) << theme << (on ? " light" : " dark");
      EXPECT_NEAR(got.g, want.g, 2) << theme << (on ? " light" : " dark");
      EXPECT_NEAR(got.b, want.b, 2) << theme << (on ? " light" : " dark");
      shot("stroke_theme" + std::to_string(theme) + (on ? "_light" : "_dark"));
    }
  }
}

}  // namespace
