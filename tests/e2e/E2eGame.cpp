/*
 * Runs the whole game headless for a test and plays it through an Autoplayer whose step callback
 * advances the app by one frame. SetUp makes a temporary settings folder and opens the app; a test
 * then calls launch or launchToTitle to start the game itself. A relaunch goes through quit and
 * openApp but keeps the folder, so flushed settings carry over. TearDown quits and deletes the
 * folder.
 */
#include "tests/e2e/E2eGame.h"

#include <stdlib.h>

#include <filesystem>

#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefaults.h"
#include "game/app/AppDelegate.h"
#include "game/app/ApplicationInit.h"
#include "game/data/GameDB.h"
#include "game/menus/TitleMenu.h"
#include "launcher/Autoplay.h"

namespace {
constexpr int kStartupFrames = 600;
constexpr long kSeed = 20240611;
}  // namespace

void E2eGame::SetUp() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tl-e2e-XXXXXX").string();
  // mkdtemp fills in the X's in place, so the folder's name is known only afterwards. On failure
  // settingsDir_ is not set from it, and TearDown skips the removal when it is empty.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  settingsDir_ = pattern;
  tl::UserDefaults::setStorageDirectory(settingsDir_);
  tl::UserDefaults::resetInstance();
  host_ = std::make_unique<tl::FakeHost>();
  openApp();
}

void E2eGame::openApp() {
  tl::test::HeadlessApp::Options options = surface_;
  options.privateSettings = false;  // the test's own folder, kept across a relaunch
  app_ = std::make_unique<tl::test::HeadlessApp>(options);
  ASSERT_TRUE(app_->isOpen());
  tl::Director::getInstance().setDrawingEnabled(false);
  player_ = std::make_unique<Autoplayer>([this] {
    // As the launcher steps: file reads started so far have arrived, so every run sees the same frames.
    tl::FileUtils::waitForAsyncReads();
    app_->step(1);
  });
  std::string error;
  auto solutions = loadStoredSolutions(error);
  ASSERT_TRUE(solutions) << error;
  player_->setSolutions(std::move(*solutions));
}

void E2eGame::quit() {
  tl::Director& director = tl::Director::getInstance();
  if (director.isPaused()) director.resume();
  if (app_) tl::UserDefaults::getInstance().flush();
  // The player goes before the app because its step callback uses app_.
  player_.reset();
  app_.reset();  // the scenes go before the delegate their callbacks point into
  MainScene::clearShared();
  tubelinker_application_shutdown();
  GameDB::destoryInstance();
  tl::UserDefaults::resetInstance();
}

void E2eGame::TearDown() {
  quit();
  host_.reset();
  std::error_code ignored;
  if (!settingsDir_.empty()) std::filesystem::remove_all(settingsDir_, ignored);
}

// The level is requested before the delegate starts the game. A failed ASSERT returns only from
// this method, so callers check HasFatalFailure before going on.
void E2eGame::launch(int world, int map) {
  MainScene::openLevelOnStart(world, map);
  tubelinker_application_init();
  AppDelegate* delegate = tubelinkerAppDelegate();
  ASSERT_NE(delegate, nullptr);
  ASSERT_TRUE(delegate->applicationDidFinishLaunching());
  srand48(kSeed);  // every run scrambles the boards alike
  std::string reason;
  ASSERT_TRUE(player_->waitForGameScene(kStartupFrames, reason)) << reason;
  ASSERT_EQ(GameDB::getInstance()->activeWorldID, world);
  ASSERT_EQ(GameDB::getInstance()->activeMapID, map);
}

void E2eGame::launchToTitle() {
  tubelinker_application_init();
  AppDelegate* delegate = tubelinkerAppDelegate();
  ASSERT_NE(delegate, nullptr);
  ASSERT_TRUE(delegate->applicationDidFinishLaunching());
  srand48(kSeed);
  ASSERT_TRUE(app_->runUntil(kStartupFrames, [] {
    tl::FileUtils::waitForAsyncReads();
    return TitleMenu::getSharedInstance() != nullptr && MainScene::getSharedScene() != nullptr;
  })) << "no title menu";
}

void E2eGame::relaunch(int world, int map) {
  quit();
  openApp();
  if (HasFatalFailure()) return;
  launch(world, map);
}

void E2eGame::relaunchToTitle() {
  quit();
  openApp();
  if (HasFatalFailure()) return;
  launchToTitle();
}

void E2eGame::playLevel() {
  const LevelOutcome outcome = player_->playActiveLevel();
  ASSERT_TRUE(outcome.ok) << "world " << outcome.world << " map " << outcome.map << ": " << outcome.reason;
}

// Leaves the level one move short of its plan: of three moves it plays 0 and 1 and returns 2; a
// single move is returned unplayed. The checks are EXPECTs because ASSERT cannot be used in a
// function that returns a value, so a failed move does not stop the later ones.
AutoplayMove E2eGame::playAllButLastMove() {
  const AutoplayPlan plan = player_->planActiveLevel();
  EXPECT_EQ(plan.error, "");
  EXPECT_FALSE(plan.moves.empty());
  if (plan.moves.empty()) return {};
  std::string reason;
  for (std::size_t i = 0; i + 1 < plan.moves.size(); ++i) {
    EXPECT_TRUE(player_->playMove(plan.moves[i], reason)) << reason;
  }
  return plan.moves.back();
}
