#pragma once
// The game's calls into its host application: ads, leaderboards, achievements, analytics, the store page, the
// privacy pages and the consent storage. Each is a static method of the host activity class, called by name and
// type signature through the engine's host bridge; a host that does not answer a method leaves the call without
// effect and the answer false or 0.
#include <array>

struct QVHostMethod {
  const char* name;
  const char* signature;
};

class QVInterface {
 public:
  // The host activity class every call goes to.
  static constexpr const char* kHostClass = "tubelinker/TubelinkerActivity";

  // Every host method the game calls, for hosts that register them all.
  static const std::array<QVHostMethod, 21>& hostMethods();

  static QVInterface* getInstance();

  // Ads.
  static bool getVideoReward();  // true once a rewarded video has earned its reward
  static void callShowVideo();
  static int getBannerHeight();  // below 1: no banner yet, ask again later
  static void showInstertial();
  static void showBanner();
  static void hideBanner();
  static void startBanner();

  // Leaderboards, achievements, analytics.
  static void callShowLeaderboards();
  // progress is a fraction 0..1; the host receives a whole percentage.
  static void updateAchievement(int id, float progress);
  static void reportMapEntered(int mode, int difficulty, int map);
  static void sendPlayerLevel(int level);
  static void sendErrorMSG(int code);

  // Store page and privacy.
  static void rateApp();
  // True where there is no store to rate the game in or to get other games from (the desktop): the rating box,
  // the exit screen's "Rate me" and the promotion of other games are left out. A host that does not answer
  // has a store.
  static bool isStoreUnavailable();
  static void showPrivacyInfo();
  static void showPrivacyDialog();

  // Consent storage and cross-promotion.
  static bool getIsEuCitizen();
  static void giveConsent(bool personalised);
  static bool consentFBoot();  // true once the player has answered the consent question
  static bool getConsentValue();
  static void visitPrivacy();
  static void callPromo();

  // Whole percentage the host receives for an achievement fraction: floor(progress * 100), kept in 0..100.
  static int achievementPercent(float progress);
};
