/*
 * Checks that the static calls of QVInterface reach the host bridge correctly and that the host's
 * answers come back. The first test has no host methods registered and compares the bridge's call
 * log with a table; the second registers handlers and looks at the returned values; the last
 * covers the conversion of progress to a percentage. The bridge is a single shared instance, so
 * its handlers and log are cleared before and after each fixture test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/HostBridge.h"
#include "game/host/QVInterface.h"

namespace {

class QVInterfaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host().unregisterAll();
    host().clearCallLog();
  }
  // Clearing afterwards matters as well: a handler may hold a reference to a local variable of the
  // test, as the giveConsent one below does, and must not outlive it.
  void TearDown() override { SetUp(); }
  static tl::HostBridge& host() { return tl::HostBridge::getInstance(); }
};

}  // namespace

TEST_F(QVInterfaceTest, EachCallReachesItsHostMethodWithItsArguments) {
  struct Case {
    std::function<void()> call;
    const char* method;
    // JNI notation, with the argument types in parentheses and the result after them: "(II)V"
    // takes two ints and returns nothing, "()Z" returns a boolean.
    const char* signature;
    // The log holds every argument as an int, so giveConsent(true) appears as 1 and a progress of
    // 0.5 as 50.
    std::vector<int> args;
  };
  // Names can differ between the two sides: rateApp reaches callRateApp, and both showPrivacyInfo
  // and visitPrivacy end at visitPrivacy.
  const std::vector<Case> cases = {
      {[] { QVInterface::getVideoReward(); }, "getVideoRewardStatus", "()Z", {}},
      {[] { QVInterface::callShowVideo(); }, "callShowRewardedVideo", "()V", {}},
      {[] { QVInterface::getBannerHeight(); }, "getBannerHeight", "()I", {}},
      {[] { QVInterface::showInstertial(); }, "callShowInstertial", "()V", {}},
      {[] { QVInterface::showBanner(); }, "showBanner", "()V", {}},
      {[] { QVInterface::hideBanner(); }, "hideBanner", "()V", {}},
      {[] { QVInterface::startBanner(); }, "startBanner", "()V", {}},
      {[] { QVInterface::callShowLeaderboards(); }, "callShowLeaderboards", "()V", {}},
      {[] { QVInterface::updateAchievement(4, 0.5f); }, "updateAchievement", "(II)V", {4, 50}},
      {[] { QVInterface::reportMapEntered(7, 2, 13); }, "sendStartMap", "(III)V", {7, 2, 13}},
      {[] { QVInterface::sendPlayerLevel(9); }, "sendPlayerLevel", "(I)V", {9}},
      {[] { QVInterface::sendErrorMSG(0); }, "sendZUBErrorMsg", "(I)V", {0}},
      {[] { QVInterface::rateApp(); }, "callRateApp", "()V", {}},
      {[] { QVInterface::showPrivacyInfo(); }, "visitPrivacy", "()V", {}},
      {[] { QVInterface::showPrivacyDialog(); }, "showPrivacyDialog", "()V", {}},
      {[] { QVInterface::getIsEuCitizen(); }, "getIsEuCitizen", "()Z", {}},
      {[] { QVInterface::giveConsent(true); }, "giveConsent", "(Z)V", {1}},
      {[] { QVInterface::giveConsent(false); }, "giveConsent", "(Z)V", {0}},
      {[] { QVInterface::consentFBoot(); }, "consentFBoot", "()Z", {}},
      {[] { QVInterface::getConsentValue(); }, "getConsentValue", "()Z", {}},
      {[] { QVInterface::visitPrivacy(); }, "visitPrivacy", "()V", {}},
      {[] { QVInterface::callPromo(); }, "callPromo", "()V", {}},
  };
  // Name and signature are joined into one key, such as "showBanner()V", because a host method is
  // identified by both.
  std::set<std::string> listed;
  for (const QVHostMethod& m : QVInterface::hostMethods()) listed.insert(std::string(m.name) + m.signature);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    host().clearCallLog();
    c.call();
    // Fatal, because the next line reads entry 0. Exactly one entry also rules out a wrapper that
    // calls the host twice.
    ASSERT_EQ(host().getCallLog().size(), 1u);
    const tl::HostCall& call = host().getCallLog()[0];
    EXPECT_EQ(call.className, QVInterface::kHostClass);
    EXPECT_EQ(call.method, c.method);
    EXPECT_EQ(call.signature, c.signature);
    EXPECT_EQ(call.args, c.args);
    EXPECT_TRUE(listed.count(std::string(c.method) + c.signature)) << "missing from hostMethods()";
  }
}

TEST_F(QVInterfaceTest, AnswersComeFromTheHostOrFalseAndZeroWithoutOne) {
  // SetUp removed all handlers, so these answers are the defaults for a call that nobody takes.
  EXPECT_FALSE(QVInterface::getVideoReward());
  EXPECT_EQ(QVInterface::getBannerHeight(), 0);
  EXPECT_FALSE(QVInterface::getIsEuCitizen());

  const char* cls = QVInterface::kHostClass;
  host().registerMethod(cls, "getVideoRewardStatus", "()Z", [](const std::vector<int>&) { return 1; });
  host().registerMethod(cls, "getBannerHeight", "()I", [](const std::vector<int>&) { return 150; });
  host().registerMethod(cls, "getConsentValue", "()Z", [](const std::vector<int>&) { return 1; });
  // Declared outside the handler, which fills it by reference when giveConsent is called further
  // down.
  std::vector<int> consent;
  host().registerMethod(cls, "giveConsent", "(Z)V", [&](const std::vector<int>& args) {
    consent = args;
    return 0;
  });
  // A method registered under another signature is a different method.
  host().registerMethod(cls, "consentFBoot", "()I", [](const std::vector<int>&) { return 1; });

  EXPECT_TRUE(QVInterface::getVideoReward());
  EXPECT_EQ(QVInterface::getBannerHeight(), 150);
  EXPECT_TRUE(QVInterface::getConsentValue());
  QVInterface::giveConsent(true);
  EXPECT_EQ(consent, std::vector<int>{1});
  // The call looks for "()Z" and finds only the "()I" handler, so it gets the default false and
  // not that handler's 1.
  EXPECT_FALSE(QVInterface::consentFBoot());
  EXPECT_EQ(QVInterface::getInstance(), QVInterface::getInstance());
}

TEST(QVInterfaceAchievements, ProgressBecomesAWholePercentRoundedDown) {
  struct Case {
    float progress;
    int percent;
  };
  // 2/3 gives 66.67 and is cut to 66, and 0.999 must stay at 99 so that an unfinished world is not
  // reported as complete. The floats nearest to 0.29 and 0.57 lie slightly below them, so cutting
  // the exact product would give 28 and 56. Values outside 0..1 are clamped, and NaN, which has no
  // defined conversion to int, counts as 0.
  const Case cases[] = {
      {0.0f, 0},         {1.0f, 100},  {2.0f / 3.0f, 66}, {29.0f / 100.0f, 29}, {57.0f / 100.0f, 57},
      {1.0f / 3.0f, 33}, {0.999f, 99}, {1.7f, 100},       {-0.25f, 0},          {std::nanf(""), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(QVInterface::achievementPercent(c.progress), c.percent) << c.progress;
}
