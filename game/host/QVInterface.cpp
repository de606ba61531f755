/*
 * Forwards the game's requests to static methods of the host class through the engine's bridge. A
 * constant pairs each host method's name with its type signature, and three small helpers pass
 * that pair on by result type: nothing, a boolean or an int. The public methods are thin wrappers
 * that pick a constant and its arguments; achievementPercent() does the one real calculation.
 */
#include "game/host/QVInterface.h"

#include <cmath>
#include <vector>

#include "engine/platform/HostBridge.h"

namespace {

constexpr QVHostMethod kVideoRewardStatus{"getVideoRewardStatus", "()Z"};
constexpr QVHostMethod kShowRewardedVideo{"callShowRewardedVideo", "()V"};
constexpr QVHostMethod kBannerHeight{"getBannerHeight", "()I"};
constexpr QVHostMethod kShowInterstitial{"callShowInstertial", "()V"};
constexpr QVHostMethod kShowBanner{"showBanner", "()V"};
constexpr QVHostMethod kHideBanner{"hideBanner", "()V"};
constexpr QVHostMethod kStartBanner{"startBanner", "()V"};
constexpr QVHostMethod kShowLeaderboards{"callShowLeaderboards", "()V"};
constexpr QVHostMethod kUpdateAchievement{"updateAchievement", "(II)V"};
constexpr QVHostMethod kStartMap{"sendStartMap", "(III)V"};
constexpr QVHostMethod kPlayerLevel{"sendPlayerLevel", "(I)V"};
constexpr QVHostMethod kErrorMessage{"sendZUBErrorMsg", "(I)V"};
constexpr QVHostMethod kRateApp{"callRateApp", "()V"};
constexpr QVHostMethod kVisitPrivacy{"visitPrivacy", "()V"};
constexpr QVHostMethod kPrivacyDialog{"showPrivacyDialog", "()V"};
constexpr QVHostMethod kIsEuCitizen{"getIsEuCitizen", "()Z"};
constexpr QVHostMethod kGiveConsent{"giveConsent", "(Z)V"};
constexpr QVHostMethod kConsentFirstBoot{"consentFBoot", "()Z"};
constexpr QVHostMethod kConsentValue{"getConsentValue", "()Z"};
constexpr QVHostMethod kPromo{"callPromo", "()V"};
constexpr QVHostMethod kStoreUnavailable{"isStoreUnavailable", "()Z"};

// A constant added above has to be entered here too, and the size raised here and in
// hostMethods(). Too few entries would still compile and leave null names at the end.
constexpr std::array<QVHostMethod, 21> kAllMethods = {
    kVideoRewardStatus, kShowRewardedVideo, kBannerHeight,     kShowInterstitial,  kShowBanner,
    kHideBanner,        kStartBanner,       kShowLeaderboards, kUpdateAchievement, kStartMap,
    kPlayerLevel,       kErrorMessage,      kRateApp,          kVisitPrivacy,      kPrivacyDialog,
    kIsEuCitizen,       kGiveConsent,       kConsentFirstBoot, kConsentValue,      kPromo,
    kStoreUnavailable,
};

// The arguments travel as ints; their number and order have to agree with m.signature, which is
// not compared here.
void callVoid(const QVHostMethod& m, const std::vector<int>& args = {}) {
  tl::HostBridge::getInstance().callVoid(QVInterface::kHostClass, m.name, m.signature, args);
}
bool callBool(const QVHostMethod& m) {
  return tl::HostBridge::getInstance().callBool(QVInterface::kHostClass, m.name, m.signature);
}
int callInt(const QVHostMethod& m) {
  return tl::HostBridge::getInstance().callInt(QVInterface::kHostClass, m.name, m.signature);
}

}  // namespace

const std::array<QVHostMethod, 21>& QVInterface::hostMethods() { return kAllMethods; }

QVInterface* QVInterface::getInstance() {
  static QVInterface instance;
  return &instance;
}

bool QVInterface::getVideoReward() { return callBool(kVideoRewardStatus); }
void QVInterface::callShowVideo() { callVoid(kShowRewardedVideo); }
int QVInterface::getBannerHeight() { return callInt(kBannerHeight); }
void QVInterface::showInstertial() { callVoid(kShowInterstitial); }
void QVInterface::showBanner() { callVoid(kShowBanner); }
void QVInterface::hideBanner() { callVoid(kHideBanner); }
void QVInterface::startBanner() { callVoid(kStartBanner); }

void QVInterface::callShowLeaderboards() { callVoid(kShowLeaderboards); }

// Handles both ends first, then rounds down: 0.999 gives 99. The float nearest to 0.29 lies
// slightly below it, so times 100 it comes to about 28.999999, and the allowance lifts it over 29
// before the floor.
int QVInterface::achievementPercent(float progress) {
  if (!(progress > 0.0f)) return 0;  // also NaN
  if (progress >= 1.0f) return 100;
  // A small allowance keeps fractions such as 29/100, which float cannot hold exactly, from dropping a percent.
  return static_cast<int>(std::floor(static_cast<double>(progress) * 100.0 + 1e-4));
}

void QVInterface::updateAchievement(int id, float progress) {
  callVoid(kUpdateAchievement, {id, achievementPercent(progress)});
}

void QVInterface::reportMapEntered(int mode, int difficulty, int map) { callVoid(kStartMap, {mode, difficulty, map}); }
void QVInterface::sendPlayerLevel(int level) { callVoid(kPlayerLevel, {level}); }
void QVInterface::sendErrorMSG(int code) { callVoid(kErrorMessage, {code}); }

void QVInterface::rateApp() { callVoid(kRateApp); }
bool QVInterface::isStoreUnavailable() { return callBool(kStoreUnavailable); }
void QVInterface::showPrivacyInfo() { callVoid(kVisitPrivacy); }
void QVInterface::showPrivacyDialog() { callVoid(kPrivacyDialog); }

bool QVInterface::getIsEuCitizen() { return callBool(kIsEuCitizen); }
// The signature asks for a boolean, but the helper takes ints, so true goes out as 1 and false as
// 0.
void QVInterface::giveConsent(bool personalised) { callVoid(kGiveConsent, {personalised ? 1 : 0}); }
bool QVInterface::consentFBoot() { return callBool(kConsentFirstBoot); }
bool QVInterface::getConsentValue() { return callBool(kConsentValue); }
// Reaches the same host method as showPrivacyInfo(); showPrivacyDialog() calls a different one.
void QVInterface::visitPrivacy() { callVoid(kVisitPrivacy); }
void QVInterface::callPromo() { callVoid(kPromo); }
