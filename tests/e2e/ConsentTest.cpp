// The consent box comes at start-up only for a player the desktop host marks as in the European Union; every
// other player goes straight to the game scene, and so does an EU player who has answered once.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/UserDefaults.h"
#include "game/app/AppDelegate.h"
#include "game/app/ApplicationInit.h"
#include "game/data/GameDB.h"
#include "game/host/ConsentBox.h"
#include "game/scene/MainScene.h"
#include "launcher/DesktopHost.h"
#include "tests/harness/HeadlessApp.h"

namespace {

constexpr int kStartupFrames = 600;

bool consentSceneRunning() {
  tl::Scene* scene = tl::Director::getInstance().getRunningScene();
  return scene && scene->getName() == ConsentBox::kSceneName;
}

class StartupConsent : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "tl-consent-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    tl::UserDefaults::setStorageDirectory(folder_);
    tl::UserDefaults::resetInstance();
  }

  void TearDown() override {
    shutDown();
    unregisterDesktopHost();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // Launches the game as the desktop launcher does, with or without --eu, and runs it until the first real
  // scene (the consent box or the game scene) is up.
  void launch(bool euCitizen) {
    DesktopHostOptions host;
    host.headless = true;
    host.euCitizen = euCitizen;
    host.recordsPath = (std::filesystem::path(folder_) / "achievements.txt").string();
    registerDesktopHost(host);
    tl::test::HeadlessApp::Options options;
    options.privateSettings = false;  // the store folder is set up by the test and kept across a relaunch
    app_ = std::make_unique<tl::test::HeadlessApp>(options);
    ASSERT_TRUE(app_->isOpen());
    tubelinker_application_init();
    ASSERT_NE(tubelinkerAppDelegate(), nullptr);
    ASSERT_TRUE(tubelinkerAppDelegate()->applicationDidFinishLaunching());
    ASSERT_TRUE(app_->runUntil(kStartupFrames, [] { return consentSceneRunning() || MainScene::getSharedScene(); }));
  }

  void shutDown() {
    app_.reset();
    MainScene::clearShared();
    tubelinker_application_shutdown();
    GameDB::destoryInstance();
    tl::UserDefaults::resetInstance();
  }

  std::string folder_;
  std::unique_ptr<tl::test::HeadlessApp> app_;
};

TEST_F(StartupConsent, IsNotAskedWithoutTheEuFlag) {
  launch(false);
  EXPECT_FALSE(consentSceneRunning());
  EXPECT_NE(MainScene::getSharedScene(), nullptr);
}

TEST_F(StartupConsent, IsAskedOfAnEuPlayerUntilAnswered) {
  launch(true);
  EXPECT_TRUE(consentSceneRunning());
  EXPECT_EQ(MainScene::getSharedScene(), nullptr) << "the game scene waits for the answer";

  // The answer is kept: the next launch goes straight to the game.
  tl::UserDefaults::getInstance().setBoolForKey(kConsentAskedKey, true);
  tl::UserDefaults::getInstance().flush();
  shutDown();
  launch(true);
  EXPECT_FALSE(consentSceneRunning());
  EXPECT_NE(MainScene::getSharedScene(), nullptr);
}

}  // namespace
