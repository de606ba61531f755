/*
 * Follows start-up past the loading screen to the scene it opens, and checks what the init hook
 * sets up. The scene depends on answers the fake host must hold before launch, and the host's call
 * record shows which questions and dialogs were used. The boot count in the settings outlives a
 * quit, so tests that launch more than once either build on it or reset it. The last three tests
 * call the init hook directly and pair it with its shutdown.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/UserDefaults.h"
#include "game/app/ApplicationInit.h"
#include "game/data/GameDB.h"
#include "game/data/WorldTables.h"
#include "game/grid/ModeBoardFactory.h"
#include "game/host/ConsentBox.h"
#include "game/host/QVInterface.h"
#include "game/scene/MainScene.h"
#include "game/scene/TitleMenuSeam.h"
#include "tests/game/app/StartupTestSupport.h"

namespace {

using RoutingTest = StartupTest;

constexpr const char* kHostClass = QVInterface::kHostClass;

}  // namespace

TEST_F(RoutingTest, EachLaunchReachesTheGameSceneAndCountsItsBootOnce) {
  // Starting from 4 shows that the stored count is continued: the first launch gives 5, the second
  // 6.
  tl::UserDefaults::getInstance().setIntegerForKey("qz.boots.count", 4);
  tl::UserDefaults::getInstance().flush();
  for (int launchNumber = 1; launchNumber <= 2; ++launchNumber) {
    SCOPED_TRACE(launchNumber);
    launch();
    ASSERT_TRUE(finishLoading());
    EXPECT_TRUE(gameSceneRuns());
    EXPECT_EQ(GameDB::getInstance()->bootCount, 4 + launchNumber);
    EXPECT_EQ(host_->callCount("showPrivacyDialog"), 1);
    // The loader is done for good: later frames count nothing more.
    app_->step(20);
    EXPECT_EQ(GameDB::getInstance()->bootCount, 4 + launchNumber);
    EXPECT_EQ(tl::UserDefaults::getInstance().getIntegerForKey("qz.boots.count"), 4 + launchNumber);
    quit();
    // The host outlives the launch, so its record is emptied to keep the expected count of 1 per
    // launch.
    host_->clearCalls();
  }
}

TEST_F(RoutingTest, TheHostsConsentAnswersChooseTheFirstScene) {
  // The host is asked about earlier consent only inside the Union, and the privacy dialog appears
  // just where the game scene comes first.
  const struct {
    const char* name;
    bool euCitizen;
    bool alreadyAnswered;
    bool consentFirst;
    int consentQuestions;  // how often the host is asked whether consent was given
    int privacyDialogs;
  } cases[] = {
      {"outside the European Union", false, false, false, 0, 1},
      {"inside, not answered yet", true, false, true, 1, 0},
      {"inside, answered before", true, true, false, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    host_->answer(kHostClass, "getIsEuCitizen", "()Z", c.euCitizen);
    host_->answer(kHostClass, "consentFBoot", "()Z", c.alreadyAnswered);
    launch();
    ASSERT_TRUE(finishLoading());
    EXPECT_EQ(consentSceneRuns(), c.consentFirst);
    EXPECT_EQ(gameSceneRuns(), !c.consentFirst);
    if (c.consentFirst) {
      EXPECT_EQ(MainScene::getSharedScene(), nullptr) << "no game scene is built behind the question";
    }
    EXPECT_EQ(host_->callCount("consentFBoot"), c.consentQuestions);
    EXPECT_EQ(host_->callCount("showPrivacyDialog"), c.privacyDialogs);
    EXPECT_EQ(GameDB::getInstance()->bootCount, 1);
    quit();
    host_->clearCalls();
    // Without this reset the next case would boot as number 2 and miss the expected count of 1.
    tl::UserDefaults::getInstance().setIntegerForKey("qz.boots.count", 0);
    tl::UserDefaults::getInstance().flush();
  }
}

TEST_F(RoutingTest, AnsweringTheConsentQuestionTellsTheHostAndOpensTheGameScene) {
  const struct {
    const char* name;
    int button;  // tag of the consent box's button
    int answer;
  } cases[] = {{"deny", ConsentBox::kDenyTag, 0}, {"agree", ConsentBox::kAgreeTag, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Earlier consent gets no answer here; the assertion on the consent scene below makes sure
    // that the question really is open.
    host_->answer(kHostClass, "getIsEuCitizen", "()Z", 1);
    launch();
    ASSERT_TRUE(finishLoading());
    ASSERT_TRUE(consentSceneRuns());
    // The tag is looked up inside the consent menu, so the same tag elsewhere in the scene cannot
    // be picked.
    tl::Node* button = app_->findByTag(c.button, app_->findByTag(ConsentBox::kMenuTag));
    ASSERT_NE(button, nullptr);
    // Half the content size is the middle in the button's own space; the tap needs it in world
    // space.
    const tl::Vec2 middle =
        button->convertToWorldSpace({button->getContentSize().width / 2, button->getContentSize().height / 2});
    app_->tap(middle);
    app_->tap(middle);  // a second tap during the fade answers nothing
    // Waiting for the end of the fade as well means that a second answer from the extra tap would
    // already be in the counts below.
    ASSERT_TRUE(app_->runUntil(120, [&] { return gameSceneRuns() && !tl::Director::getInstance().isInTransition(); }));
    EXPECT_EQ(host_->callCount("giveConsent"), 1);
    EXPECT_EQ(host_->lastArgs("giveConsent"), std::vector<int>{c.answer});
    // Having answered the consent box, the player is not shown the privacy dialog too.
    EXPECT_EQ(host_->callCount("showPrivacyDialog"), 0);
    EXPECT_EQ(GameDB::getInstance()->bootCount, 1);
    quit();
    host_->clearCalls();
    tl::UserDefaults::getInstance().setIntegerForKey("qz.boots.count", 0);
    tl::UserDefaults::getInstance().flush();
  }
}

TEST_F(RoutingTest, TheInitHookReplacesTheDelegateItHolds) {
  openApp();
  tubelinker_application_init();
  AppDelegate* first = tubelinkerAppDelegate();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(tl::Application::getInstance(), first);
  // The old delegate is gone before the new one exists, so the engine never sees two applications (it would
  // warn, which fails this test).
  tubelinker_application_init();
  EXPECT_NE(tubelinkerAppDelegate(), nullptr);
  EXPECT_EQ(tl::Application::getInstance(), tubelinkerAppDelegate());
  tubelinker_application_shutdown();
  EXPECT_EQ(tubelinkerAppDelegate(), nullptr);
  EXPECT_EQ(tl::Application::getInstance(), nullptr);
}

TEST_F(RoutingTest, TheInitHookRegistersABoardFactoryForEveryModeBoardKind) {
  openApp();
  const std::vector<BoardKind> kinds = {BoardKind::PathDrawing, BoardKind::Expand, BoardKind::Blocks};
  // Registering null empties each kind, so a factory left by an earlier test cannot stand in for
  // one the hook forgot.
  for (BoardKind kind : kinds) ModeBoardFactory::registerFactory(kind, nullptr);
  tubelinker_application_init();
  // Goes through the worlds' game types instead of the list above, so a world whose mode board has
  // a kind missing from that list is still checked.
  for (int w = 0; w < kWorldCount; ++w) {
    const GameType type = gameTypeOfWorld(w);
    if (!hasModeBoard(type)) continue;
    SCOPED_TRACE(w);
    EXPECT_NE(ModeBoardFactory::forGameType(type), nullptr)
        << "no board factory registered at start-up for game type " << gameTypeNumber(type);
  }
  EXPECT_EQ(ModeBoardFactory::forKind(BoardKind::Tiles), nullptr) << "tile grids have no factory";
  tubelinker_application_shutdown();
}

TEST_F(RoutingTest, TheInitHookPutsTheTitleMenuBehindTheScenesSeam) {
  openApp();
  // Emptied first for the same reason: whatever is found afterwards was installed by the hook.
  TitleMenuSeam::install(nullptr);
  tubelinker_application_init();
  EXPECT_NE(TitleMenuSeam::current(), nullptr) << "the game scene would have no title menu to open";
  tubelinker_application_shutdown();
}
