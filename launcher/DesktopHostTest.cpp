/*
 * Tests the desktop host through the game's own QVInterface calls, so the bridge, the table of
 * answers and the storage behind them are exercised together. The fixture points settings and
 * records at a temporary folder and collects page addresses instead of opening a browser. A test
 * first registers the host, then makes calls and checks their answers or reads the stored data
 * back. Relaunches are imitated by resetting the settings instance or registering the host again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/HostBridge.h"
#include "engine/platform/StoreWriter.h"
#include "engine/platform/UserDefaults.h"
#include "game/host/QVInterface.h"
#include "launcher/DesktopHost.h"
#include "launcher/LocalRecords.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

class DesktopHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder is set before the reset, so the instance created next reads and writes there and
    // not in the player's real settings.
    tl::UserDefaults::setStorageDirectory(folder_.path());
    tl::UserDefaults::resetInstance();
  }
  void TearDown() override {
    // Done while the fixture still exists, because the registered openPage function holds a
    // pointer to it.
    unregisterDesktopHost();
    tl::UserDefaults::resetInstance();
  }

  // May be called more than once in a test; the later registration replaces the earlier options.
  void registerHost(bool eu) {
    DesktopHostOptions options;
    options.euCitizen = eu;
    options.recordsPath = recordsPath();
    options.openPage = [this](const std::string& url) {
      opened_.push_back(url);
      return true;
    };
    registerDesktopHost(options);
  }
  std::string recordsPath() const { return folder_.file("records/achievements.txt"); }

  tl::test::TempFolder folder_;
  std::vector<std::string> opened_;
};

}  // namespace

TEST_F(DesktopHostTest, AnswersEveryMethodTheGameCalls) {
  registerHost(false);
  // Runs over the game's own list, so a host method added there without an answer on the desktop
  // fails here by name and signature.
  for (const QVHostMethod& m : QVInterface::hostMethods()) {
    EXPECT_TRUE(tl::HostBridge::getInstance().hasMethod(QVInterface::kHostClass, m.name, m.signature))
        << m.name << " " << m.signature;
  }
}

TEST_F(DesktopHostTest, ShowsNoAdsAndNeverRewards) {
  registerHost(false);
  EXPECT_EQ(QVInterface::getBannerHeight(), 0);
  QVInterface::startBanner();
  QVInterface::showBanner();
  QVInterface::showInstertial();
  QVInterface::callShowVideo();
  // Asked again after the banner calls: showing a banner must not make the game reserve room for
  // one.
  EXPECT_EQ(QVInterface::getBannerHeight(), 0);
  EXPECT_FALSE(QVInterface::getVideoReward());
  EXPECT_TRUE(opened_.empty());
}

TEST_F(DesktopHostTest, OpensEachPageInTheBrowser) {
  registerHost(false);
  const struct {
    std::function<void()> call;
    const char* page;
  } cases[] = {
      {QVInterface::rateApp, kStorePage},
      {QVInterface::showPrivacyInfo, kPrivacyPage},
      {QVInterface::visitPrivacy, kPrivacyPage},
      {QVInterface::callPromo, kPromotionPage},
  };
  for (const auto& c : cases) {
    opened_.clear();
    c.call();
    EXPECT_EQ(opened_, std::vector<std::string>{c.page});
  }
}

TEST_F(DesktopHostTest, AsksForConsentOnlyInTheEuropeanUnionAndKeepsTheAnswer) {
  registerHost(false);
  EXPECT_FALSE(QVInterface::getIsEuCitizen());

  registerHost(true);
  EXPECT_TRUE(QVInterface::getIsEuCitizen());
  // Before any answer the player counts as not asked, which is what lets the game put the
  // question.
  EXPECT_FALSE(QVInterface::consentFBoot());
  QVInterface::giveConsent(true);
  EXPECT_TRUE(QVInterface::consentFBoot());
  EXPECT_TRUE(QVInterface::getConsentValue());

  // The answer is on disk: a relaunch still knows it, and a later change replaces it.
  tl::UserDefaults::resetInstance();
  EXPECT_TRUE(QVInterface::consentFBoot());
  EXPECT_TRUE(QVInterface::getConsentValue());
  QVInterface::giveConsent(false);
  tl::UserDefaults::resetInstance();
  // A refusal still counts as an answer: asked stays true while the value turns false, so the
  // player is not asked again.
  EXPECT_TRUE(QVInterface::consentFBoot());
  EXPECT_FALSE(QVInterface::getConsentValue());
}

TEST_F(DesktopHostTest, KeepsTheBestAchievementsAndPlayerLevelInTheDataFolder) {
  registerHost(false);
  QVInterface::updateAchievement(3, 0.5f);
  QVInterface::updateAchievement(3, 0.25f);  // a lower percentage never replaces a higher one
  QVInterface::updateAchievement(5, 1.0f);
  QVInterface::sendPlayerLevel(7);
  // Sent after 7, so it must not lower the stored level.
  QVInterface::sendPlayerLevel(4);

  tl::StoreWriter::getInstance().waitIdle();  // the host saves in the background, off the frame
  LocalRecords stored(recordsPath());
  stored.load();
  // Fractions are kept as whole percentages, so 0.5 reads back as 50 and the later 0.25 leaves no
  // trace.
  EXPECT_EQ(stored.achievements(), (std::map<int, int>{{3, 50}, {5, 100}}));
  EXPECT_EQ(stored.scores(), (std::map<std::string, int>{{"player-level", 7}}));

  // Registering again (the next launch) carries on from the file.
  registerHost(false);
  QVInterface::updateAchievement(3, 0.75f);
  tl::StoreWriter::getInstance().waitIdle();
  stored.load();
  EXPECT_EQ(stored.achievements().at(3), 75);
  // Achievement 5 is not touched after the second registration, so its 100 can only come from the
  // file loaded then. Had the host started empty, saving the 75 would have dropped it.
  EXPECT_EQ(stored.achievements().at(5), 100);
}
