#include "launcher/DesktopHost.h"

#include <SDL2/SDL.h>

#include <memory>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/UserDefaults.h"
#include "game/host/QVInterface.h"
#include "launcher/LocalRecords.h"

namespace {

constexpr const char* kPlayerLevelBoard = "player-level";

struct DesktopHostState {
  DesktopHostOptions options;
  LocalRecords records{""};
};
std::unique_ptr<DesktopHostState> state;

using Args = std::vector<int>;

int arg(const Args& args, std::size_t i) { return i < args.size() ? args[i] : 0; }

bool openInBrowser(const std::string& url) {
  if (state->options.openPage) return state->options.openPage(url);
  if (state->options.headless) {
    TL_LOG_INFO("headless: not opening " + url);
    return true;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    TL_LOG_WARN("could not open " + url + ": " + SDL_GetError());
    return false;
  }
  return true;
}

// ---- ads: none on the desktop ----
int bannerHeight(const Args&) { return 0; }
int rewardedVideoStatus(const Args&) { return 0; }
int doNothing(const Args&) { return 0; }

// ---- leaderboards, achievements, analytics ----
int showLeaderboards(const Args&) {
  TL_LOG_INFO(state->records.describe());
  return 0;
}

int updateAchievement(const Args& args) {
  if (state->records.updateAchievement(arg(args, 0), arg(args, 1))) state->records.saveInBackground();
  return 0;
}

int sendPlayerLevel(const Args& args) {
  if (state->records.updateScore(kPlayerLevelBoard, arg(args, 0))) state->records.saveInBackground();
  return 0;
}

int sendStartMap(const Args& args) {
  TL_LOG_DEBUG("map entered: game type " + std::to_string(arg(args, 0)) + ", difficulty " +
               std::to_string(arg(args, 1)) + ", map " + std::to_string(arg(args, 2)));
  return 0;
}

int sendErrorMessage(const Args& args) {
  TL_LOG_WARN("the game reported error " + std::to_string(arg(args, 0)) + " (a level's data could not be read)");
  return 0;
}

// ---- pages ----
int rateApp(const Args&) { return openInBrowser(kStorePage) ? 1 : 0; }
int visitPrivacy(const Args&) { return openInBrowser(kPrivacyPage) ? 1 : 0; }
int callPromo(const Args&) { return openInBrowser(kPromotionPage) ? 1 : 0; }
int showPrivacyDialog(const Args&) {
  TL_LOG_INFO(std::string("privacy policy: ") + kPrivacyPage);
  return 0;
}

// ---- consent ----
int isEuCitizen(const Args&) { return state->options.euCitizen ? 1 : 0; }

int giveConsent(const Args& args) {
  tl::UserDefaults& store = tl::UserDefaults::getInstance();
  store.setBoolForKey(kConsentAskedKey, true);
  store.setBoolForKey(kConsentValueKey, arg(args, 0) != 0);
  store.flushInBackground();
  return 0;
}

int consentGiven(const Args&) { return tl::UserDefaults::getInstance().getBoolForKey(kConsentAskedKey, false); }
int consentValue(const Args&) { return tl::UserDefaults::getInstance().getBoolForKey(kConsentValueKey, false); }

struct Answer {
  const char* method;
  const char* signature;
  int (*handler)(const Args&);
};

constexpr Answer kAnswers[] = {
    {"getVideoRewardStatus", "()Z", rewardedVideoStatus},
    {"callShowRewardedVideo", "()V", doNothing},
    {"getBannerHeight", "()I", bannerHeight},
    {"callShowInstertial", "()V", doNothing},
    {"showBanner", "()V", doNothing},
    {"hideBanner", "()V", doNothing},
    {"startBanner", "()V", doNothing},
    {"callShowLeaderboards", "()V", showLeaderboards},
    {"updateAchievement", "(II)V", updateAchievement},
    {"sendStartMap", "(III)V", sendStartMap},
    {"sendPlayerLevel", "(I)V", sendPlayerLevel},
    {"sendZUBErrorMsg", "(I)V", sendErrorMessage},
    {"callRateApp", "()V", rateApp},
    {"visitPrivacy", "()V", visitPrivacy},
    {"showPrivacyDialog", "()V", showPrivacyDialog},
    {"getIsEuCitizen", "()Z", isEuCitizen},
    {"giveConsent", "(Z)V", giveConsent},
    {"consentFBoot", "()Z", consentGiven},
    {"getConsentValue", "()Z", consentValue},
    {"callPromo", "()V", callPromo},
};

}  // namespace

void registerDesktopHost(const DesktopHostOptions& options) {
  state = std::make_unique<DesktopHostState>();
  state->options = options;
  state->records = LocalRecords(options.recordsPath.empty() ? LocalRecords::defaultFilePath() : options.recordsPath);
  state->records.load();
  tl::HostBridge& bridge = tl::HostBridge::getInstance();
  for (const Answer& answer : kAnswers) {
    bridge.registerMethod(QVInterface::kHostClass, answer.method, answer.signature, answer.handler);
  }
}

void unregisterDesktopHost() {
  tl::HostBridge::getInstance().unregisterAll();
  state.reset();
}
