#include "engine/platform/HostBridge.h"

#include <gtest/gtest.h>

#include "engine/platform/FakeHost.h"
#include "tests/engine/platform/LogCapture.h"

namespace tl {
namespace {

constexpr const char* kHost = "com/example/tubelinker/Host";

TEST(HostBridgeTest, UnregisteredMethodsDoNothingAnswerFalseOrZeroAndAreLogged) {
  FakeHost host;
  auto& bridge = HostBridge::getInstance();
  EXPECT_FALSE(bridge.hasMethod(kHost, "getIsEuCitizen", "()Z"));
  EXPECT_FALSE(bridge.callBool(kHost, "getIsEuCitizen", "()Z"));
  EXPECT_EQ(bridge.callInt(kHost, "getBannerHeight", "()I"), 0);
  bridge.callVoid(kHost, "sendStartMap", "(III)V", {7, 2, 13});

  const auto& log = bridge.getCallLog();
  // Asking hasMethod is not logged; the three calls are, even though nobody answered them.
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[2].className, kHost);
  EXPECT_EQ(log[2].method, "sendStartMap");
  EXPECT_EQ(log[2].signature, "(III)V");
  EXPECT_EQ(log[2].args, (std::vector<int>{7, 2, 13}));
}

TEST(HostBridgeTest, RegisteredMethodsReceiveTheirArgumentsForEverySignatureInUse) {
  // The handler's answer is read through the return type: 5 becomes true for Z, 150 stays 150 for
  // I, and 9 is dropped for V, leaving 0.
  struct Case {
    const char* method;
    const char* signature;
    std::vector<int> args;
    int handlerAnswer;
    int expected;  // as read by the matching call
  };
  // clang-format off
  const Case cases[] = {
      {"getVideoRewardStatus", "()Z", {}, 5, 1},
      {"consentFBoot", "()Z", {}, 0, 0},
      {"getBannerHeight", "()I", {}, 150, 150},
      {"callShowInstertial", "()V", {}, 9, 0},
      {"sendPlayerLevel", "(I)V", {12}, 0, 0},
      {"updateAchievement", "(II)V", {3, 75}, 0, 0},
      {"sendStartMap", "(III)V", {15, 1, 40}, 0, 0},
      {"giveConsent", "(Z)V", {1}, 0, 0},
  };
  // clang-format on
  FakeHost host;
  auto& bridge = HostBridge::getInstance();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    // The marker value shows that the handler ran even when the expected arguments are empty.
    std::vector<int> received = {-99};
    host.handle(kHost, c.method, c.signature, [&received, answer = c.handlerAnswer](const std::vector<int>& args) {
      received = args;
      return answer;
    });
    ASSERT_TRUE(bridge.hasMethod(kHost, c.method, c.signature));
    std::string signature = c.signature;
    int got = 0;
    // The return type is the last letter of the signature, and it decides which call is made.
    if (signature.ends_with("Z"))
      got = bridge.callBool(kHost, c.method, c.signature, c.args) ? 1 : 0;
    else if (signature.ends_with("I"))
      got = bridge.callInt(kHost, c.method, c.signature, c.args);
    else
      bridge.callVoid(kHost, c.method, c.signature, c.args);
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(received, c.args);
    EXPECT_EQ(host.lastArgs(c.method), c.args);
  }
}

TEST(HostBridgeTest, MethodsAreKeyedByClassNameAndSignature) {
  FakeHost host;
  host.answer(kHost, "getBannerHeight", "()I", 120);
  auto& bridge = HostBridge::getInstance();
  EXPECT_EQ(bridge.callInt(kHost, "getBannerHeight", "()I"), 120);
  EXPECT_EQ(bridge.callInt("other/Class", "getBannerHeight", "()I"), 0);
  EXPECT_FALSE(bridge.callBool(kHost, "getBannerHeight", "()Z"));
  EXPECT_EQ(bridge.callInt(kHost, "getbannerheight", "()I"), 0);
  // Calls are counted by method name alone, answered or not. The all lower-case name is a
  // different method, which leaves three.
  EXPECT_EQ(host.callCount("getBannerHeight"), 3);

  // Registering a null handler removes the method.
  host.handle(kHost, "getBannerHeight", "()I", nullptr);
  EXPECT_FALSE(bridge.hasMethod(kHost, "getBannerHeight", "()I"));
}

TEST(HostBridgeTest, CallsThatDoNotFitTheirSignatureNeverReachTheHost) {
  FakeHost host;
  int reached = 0;
  auto count = [&reached](const std::vector<int>&) { return ++reached; };
  host.handle(kHost, "updateAchievement", "(II)V", count);
  test::LogCapture log;
  auto& bridge = HostBridge::getInstance();
  bridge.callVoid(kHost, "updateAchievement", "(II)V", {1});
  bridge.callVoid(kHost, "updateAchievement", "(II)V", {1, 2, 3});
  EXPECT_EQ(reached, 0);
  // Neither call has the two ints that "(II)V" asks for, and both are dropped before the handler.
  EXPECT_EQ(log.messages().size(), 1u) << "one warning per method, not per call";

  host.handle(kHost, "odd", "(Ljava/lang/String;)V", count);
  // A string parameter is not a supported type, so the registration itself does not take.
  EXPECT_FALSE(bridge.hasMethod(kHost, "odd", "(Ljava/lang/String;)V"));
}

TEST(HostBridgeTest, AHandlerMayChangeTheRegistrationsWhileItRuns) {
  FakeHost host;
  auto& bridge = HostBridge::getInstance();
  host.handle(kHost, "callPromo", "()V", [&bridge](const std::vector<int>&) {
    // This removes the very handler that is running, so the bridge must keep it alive until the
    // call returns.
    bridge.unregisterAll();
    return 0;
  });
  bridge.callVoid(kHost, "callPromo", "()V");
  EXPECT_FALSE(bridge.hasMethod(kHost, "callPromo", "()V"));
}

TEST(HostBridgeTest, CallLogStaysBoundedUnderPerFramePolling) {
  FakeHost host;
  auto& bridge = HostBridge::getInstance();
  for (int frame = 0; frame < 30000; ++frame) bridge.callInt(kHost, "getBannerHeight", "()I");
  bridge.callVoid(kHost, "showBanner", "()V");
  // 30000 calls are three times the limit, so old entries have to go, while the newest one must
  // still be at the end.
  EXPECT_LE(bridge.getCallLog().size(), 10000u);
  EXPECT_EQ(bridge.getCallLog().back().method, "showBanner");
}

}  // namespace
}  // namespace tl
