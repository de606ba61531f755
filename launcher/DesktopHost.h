#pragma once
// The desktop's answers to the game's host methods. There are no ads on the desktop (no banner, interstitials
// and rewarded videos do nothing and never reward); the store, privacy and promotion pages open in the browser
// (a headless run only logs them); consent is asked only of a player marked as in the European Union, and the
// answer is kept in the settings store; achievements and leaderboard scores are kept in a file in the data
// folder.
#include <functional>
#include <string>

struct DesktopHostOptions {
  bool headless = false;
  bool euCitizen = false;
  // Where achievements and scores are kept.
  std::string recordsPath;
  // Opens a web page; answers false when it could not. Empty: SDL_OpenURL (or a log line when headless).
  std::function<bool(const std::string& url)> openPage;
};

// The pages the host methods open.
inline constexpr const char* kStorePage = "https://tubelinker.example/store";
inline constexpr const char* kPrivacyPage = "https://tubelinker.example/privacy";
inline constexpr const char* kPromotionPage = "https://tubelinker.example/more-games";

// Settings-store keys of the consent answer: whether it was given, and whether ads may be personalised.
inline constexpr const char* kConsentAskedKey = "host.consent.asked";
inline constexpr const char* kConsentValueKey = "host.consent.personalised";

// Registers every host method on the host bridge under the game's host class (replacing earlier answers).
void registerDesktopHost(const DesktopHostOptions& options);
// Removes them again.
void unregisterDesktopHost();
