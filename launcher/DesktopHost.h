#pragma once
// The desktop's answers to the game's host methods. There are no ads on the desktop (no banner, interstitials
// and rewarded videos do nothing and never reward) and no store: the host says so, and the game leaves out the
// rating box, "Rate me" and the promotion of other games. The privacy policy (with the about and credits pages)
// ships with the game and opens in the browser from the data folder; a headless run does not open pages.
// Consent is asked only of a player marked as in the European Union, and the answer is kept in the settings
// store; achievements and scores are kept in a file in the data folder, and the leaderboards button writes
// them as a page beside it and opens that.
#include <functional>
#include <string>

struct DesktopHostOptions {
  bool headless = false;
  bool euCitizen = false;
  // Where achievements and scores are kept.
  std::string recordsPath;
  // Opens a web page; answers false when it could not. Empty: SDL_OpenURL (nothing when headless).
  std::function<bool(const std::string& url)> openPage;
  // The full path of a shipped file ("pages/privacy.html"); "" when missing. Empty: the asset search paths.
  std::function<std::string(const std::string& name)> findFile;
};

// The shipped pages, found through the asset search paths.
inline constexpr const char* kPrivacyPage = "pages/privacy.html";
inline constexpr const char* kAboutPage = "pages/about.html";
inline constexpr const char* kPageStyle = "pages/style.css";
// The records page, written next to the records file.
inline constexpr const char* kRecordsPageName = "records.html";

// A file:// address for a local file (characters outside the safe set percent-encoded).
std::string fileUrl(const std::string& path);

// Settings-store keys of the consent answer: whether it was given, and whether ads may be personalised.
inline constexpr const char* kConsentAskedKey = "host.consent.asked";
inline constexpr const char* kConsentValueKey = "host.consent.personalised";

// Registers every host method on the host bridge under the game's host class (replacing earlier answers).
void registerDesktopHost(const DesktopHostOptions& options);
// Removes them again.
void unregisterDesktopHost();
