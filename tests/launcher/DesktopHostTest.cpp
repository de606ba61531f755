/*
 * Drives the desktop host through the calls the game itself makes on QVInterface and checks what
 * comes out: the pages it asks to open, the values it answers and the records it writes. Each test
 * registers a host whose callbacks lead back into the fixture, so no real browser or asset folder
 * is involved. Settings and records live in a temporary folder, and several tests reset the
 * settings or register again to imitate a relaunch.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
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

// Gives each test its own folder, and a settings store read afresh from it.
class DesktopHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tl::UserDefaults::setStorageDirectory(folder_.path());
    tl::UserDefaults::resetInstance();
  }
  // The registered callbacks capture this fixture, so the host is unregistered before the fixture
  // is destroyed.
  void TearDown() override {
    unregisterDesktopHost();
    tl::UserDefaults::resetInstance();
  }

  // May be called more than once in a test: the later registration takes over, while the files in
  // the folder stay as they were.
  void registerHost(bool eu) {
    DesktopHostOptions options;
    options.euCitizen = eu;
    options.recordsPath = recordsPath();
    // Records the address instead of opening it, and answers true as if the page had opened.
    options.openPage = [this](const std::string& url) {
      opened_.push_back(url);
      return true;
    };
    options.findFile = [this](const std::string& name) { return shipped(name); };
    registerDesktopHost(options);
  }
  std::string recordsPath() const { return folder_.file("records/achievements.txt"); }
  // Where the stand-in for the asset folder keeps a shipped file.
  std::string shipped(const std::string& name) const { return folder_.file("share/" + name); }

  tl::test::TempFolder folder_;
  std::vector<std::string> opened_;
};

}  // namespace

TEST_F(DesktopHostTest, AnswersEveryMethodTheGameCalls) {
  registerHost(false);
  // Goes through the game's own list of host methods, so an entry the desktop host does not answer
  // fails with its name and signature.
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
  // Asked again because the height has to stay 0 after a banner was started and shown, not just
  // before.
  EXPECT_EQ(QVInterface::getBannerHeight(), 0);
  EXPECT_FALSE(QVInterface::getVideoReward());
  EXPECT_TRUE(opened_.empty());
}

TEST_F(DesktopHostTest, OpensTheShippedPagesAndOffersNoStore) {
  registerHost(false);
  EXPECT_TRUE(QVInterface::isStoreUnavailable()) << "the game leaves out rating and other games";
  // An empty list means that the call must open nothing; opened_ is cleared before each case so
  // that pages do not carry over.
  const struct {
    std::function<void()> call;
    std::vector<std::string> opened;
  } cases[] = {
      {QVInterface::showPrivacyInfo, {fileUrl(shipped(kPrivacyPage))}},
      {QVInterface::visitPrivacy, {fileUrl(shipped(kPrivacyPage))}},
      {QVInterface::rateApp, {fileUrl(shipped(kAboutPage))}},
      {QVInterface::callPromo, {}},
      {QVInterface::showPrivacyDialog, {}},
  };
  for (const auto& c : cases) {
    opened_.clear();
    c.call();
    EXPECT_EQ(opened_, c.opened);
  }
  for (const std::string& url : {fileUrl(shipped(kPrivacyPage)), fileUrl(shipped(kAboutPage))}) {
    // rfind with position 0 can only match at the very start, so a result of 0 means the address
    // has this prefix.
    EXPECT_EQ(url.rfind("file:///", 0), 0u) << url;
  }
}

TEST_F(DesktopHostTest, FileAddressesEncodeWhatAPathMayHold) {
  // Slashes survive as separators, while a space becomes %20 and an ampersand %26.
  EXPECT_EQ(fileUrl("/opt/Tube Linker/pages/a&b.html"), "file:///opt/Tube%20Linker/pages/a%26b.html");
  // The path is normalised before encoding: the single dot disappears and x/.. cancels out.
  EXPECT_EQ(fileUrl("/srv/./x/../pages/privacy.html"), "file:///srv/pages/privacy.html");
}

TEST_F(DesktopHostTest, TheLeaderboardsButtonOpensAPageOfTheRecords) {
  registerHost(false);
  QVInterface::updateAchievement(0, 0.5f);
  QVInterface::updateAchievement(16, 1.0f);
  QVInterface::sendPlayerLevel(7);
  opened_.clear();
  QVInterface::callShowLeaderboards();
  const std::string page = folder_.file("records/records.html");
  // Exactly one page opens, written beside the records file. Fractions are shown in it as
  // percentages, 0.5 as 50 % and 1.0 as 100 %.
  ASSERT_EQ(opened_, std::vector<std::string>{fileUrl(page)});
  std::ifstream in(page);
  const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const char* shown : {"Player level</td><td>7", "Loops, Beginner", "50 %", "Pipe Connect, Medium", "100 %"}) {
    EXPECT_NE(html.find(shown), std::string::npos) << shown << " missing from\n" << html;
  }
}

TEST_F(DesktopHostTest, AsksForConsentOnlyInTheEuropeanUnionAndKeepsTheAnswer) {
  registerHost(false);
  EXPECT_FALSE(QVInterface::getIsEuCitizen());

  registerHost(true);
  EXPECT_TRUE(QVInterface::getIsEuCitizen());
  // consentFBoot() tells whether an answer exists and getConsentValue() what it was. After a
  // refusal the first therefore stays true while the second turns false.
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
  EXPECT_TRUE(QVInterface::consentFBoot());
  EXPECT_FALSE(QVInterface::getConsentValue());
}

TEST_F(DesktopHostTest, KeepsTheBestAchievementsAndPlayerLevelInTheDataFolder) {
  registerHost(false);
  QVInterface::updateAchievement(3, 0.5f);
  QVInterface::updateAchievement(3, 0.25f);  // a lower percentage never replaces a higher one
  QVInterface::updateAchievement(5, 1.0f);
  QVInterface::sendPlayerLevel(7);
  QVInterface::sendPlayerLevel(4);

  tl::StoreWriter::getInstance().waitIdle();  // the host saves in the background, off the frame
  // A separate object reads the file, so the values compared below come from disk and not from the
  // host's memory. Fractions are stored as whole percentages, 0.5 as 50, and the later level 4
  // does not replace 7.
  LocalRecords stored(recordsPath());
  stored.load();
  EXPECT_EQ(stored.achievements(), (std::map<int, int>{{3, 50}, {5, 100}}));
  EXPECT_EQ(stored.scores(), (std::map<std::string, int>{{"player-level", 7}}));

  // Registering again (the next launch) carries on from the file.
  registerHost(false);
  QVInterface::updateAchievement(3, 0.75f);
  tl::StoreWriter::getInstance().waitIdle();
  stored.load();
  EXPECT_EQ(stored.achievements().at(3), 75);
  // Achievement 5 was reported only before the second registration, so finding it here shows that
  // the new host kept the earlier records when it saved.
  EXPECT_EQ(stored.achievements().at(5), 100);
}
