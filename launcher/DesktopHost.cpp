/*
 * Answers the calls the game makes to its host, with plain functions listed in a table by method
 * name and signature. registerDesktopHost builds the shared state, loads the saved records and
 * then enters the table in the host bridge; from there each call arrives as a list of integers and
 * returns one integer. Records changes are saved in the background, consent goes to the settings
 * store, and pages pass through one function that decides how they are opened. The handlers read
 * the shared state without testing it, so it has to exist for as long as they are registered.
 */
#include "launcher/DesktopHost.h"

#include <SDL2/SDL.h>

#include <cctype>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/UserDefaults.h"
#include "game/host/QVInterface.h"
#include "launcher/LocalRecords.h"
#include "launcher/RecordsPage.h"

namespace {

// Part of the saved data: the score is stored under this name, so a changed name would no longer
// find the level kept in existing files.
constexpr const char* kPlayerLevelBoard = "player-level";

struct DesktopHostState {
  DesktopHostOptions options;
  LocalRecords records{""};
};
// The handlers are bare function pointers and cannot carry an object, so they share this one. It
// is null before registration and after unregisterDesktopHost.
std::unique_ptr<DesktopHostState> state;

using Args = std::vector<int>;

// A missing argument reads as 0, so a short list never reaches past its end.
int arg(const Args& args, std::size_t i) { return i < args.size() ? args[i] : 0; }

bool openInBrowser(const std::string& url) {
  // The caller's own function goes first, even in a headless run, so a test can see which pages
  // would open. Without it a headless run reports success and opens nothing.
  if (state->options.openPage) return state->options.openPage(url);
  if (state->options.headless) return true;  // no browser to show it in
  if (SDL_OpenURL(url.c_str()) != 0) {
    TL_LOG_WARN("could not open " + url + ": " + SDL_GetError());
    return false;
  }
  return true;
}

std::string findShipped(const std::string& name) {
  // A given findFile replaces the search completely: when it answers "", the asset paths are not
  // tried as well.
  if (state->options.findFile) return state->options.findFile(name);
  return tl::FileUtils::getInstance().fullPathForFilename(name);
}

bool openShippedPage(const std::string& name) {
  const std::string path = findShipped(name);
  if (path.empty()) {
    TL_LOG_WARN("the page " + name + " is not among the game's files");
    return false;
  }
  return openInBrowser(fileUrl(path));
}

// ---- ads: none on the desktop ----
int bannerHeight(const Args&) { return 0; }
int rewardedVideoStatus(const Args&) { return 0; }
int doNothing(const Args&) { return 0; }

// ---- leaderboards, achievements, analytics ----
int showLeaderboards(const Args&) {
  // Written beside the records file and not among the shipped pages, which is why the style sheet
  // has to be linked by its full file address. If the sheet is missing, the page is still written,
  // without a link address.
  const std::filesystem::path page = std::filesystem::path(state->records.filePath()).parent_path() / kRecordsPageName;
  const std::string style = findShipped(kPageStyle);
  std::string error;
  // The folder is made first, since it may not exist before anything has been saved. If that fails
  // the write is not tried, and the error text comes from the step that failed.
  if (!tl::ensureDirectory(page.parent_path().string(), &error) ||
      !tl::writeFileAtomically(page.string(), recordsPageHtml(state->records, style.empty() ? "" : fileUrl(style)),
                               &error)) {
    TL_LOG_ERROR("leaderboards: " + error);
    return 0;
  }
  return openInBrowser(fileUrl(page.string())) ? 1 : 0;
}

int updateAchievement(const Args& args) {
  // Saves only when the records report a change, so repeating a lower or equal result costs no
  // write. The second argument is a whole percentage: 0.5 in the game arrives as 50.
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
// No store on the desktop: the game does not offer rating or other games; should it ask anyway, the about
// page says where the game comes from.
int storeUnavailable(const Args&) { return 1; }
int rateApp(const Args&) { return openShippedPage(kAboutPage) ? 1 : 0; }
int callPromo(const Args&) { return 0; }
int visitPrivacy(const Args&) { return openShippedPage(kPrivacyPage) ? 1 : 0; }
// The policy is one button away in the options; nothing to show unasked at start-up.
int showPrivacyDialog(const Args&) { return 0; }

// ---- consent ----
int isEuCitizen(const Args&) { return state->options.euCitizen ? 1 : 0; }

// Stores two facts, that an answer was given and what it was. With the value alone, a refusal
// would look the same as never having been asked.
int giveConsent(const Args& args) {
  tl::UserDefaults& store = tl::UserDefaults::getInstance();
  store.setBoolForKey(kConsentAskedKey, true);
  store.setBoolForKey(kConsentValueKey, arg(args, 0) != 0);
  store.flushInBackground();
  return 0;
}

int consentGiven(const Args&) { return tl::UserDefaults::getInstance().getBoolForKey(kConsentAskedKey, false); }
int consentValue(const Args&) { return tl::UserDefaults::getInstance().getBoolForKey(kConsentValueKey, false); }

// Signatures follow the JNI notation: "(II)V" takes two integers and returns nothing, "()Z"
// returns a boolean. Handlers share one type, so booleans travel as 0 or 1 and methods without a
// result return 0.
struct Answer {
  const char* method;
  const char* signature;
  int (*handler)(const Args&);
};

// A method is registered under its name together with its signature, so both must match what the
// game asks for. A new host method needs a row here.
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
    {"isStoreUnavailable", "()Z", storeUnavailable},
};

}  // namespace

std::string fileUrl(const std::string& path) {
  std::string absolute = std::filesystem::absolute(path).lexically_normal().string();
  std::string url = "file://";
  constexpr char kHex[] = "0123456789ABCDEF";
  // Works on bytes, so a UTF-8 letter becomes several escapes. A space is 32: 32 >> 4 is 2 and 32
  // & 15 is 0, giving "%20". The unsigned type matters, as a negative char would be invalid for
  // isalnum and would index before the start of kHex.
  for (unsigned char c : absolute) {
    const bool safe = std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
    if (safe) {
      url += static_cast<char>(c);
    } else {
      url += '%';
      url += kHex[c >> 4];
      url += kHex[c & 15];
    }
  }
  return url;
}

void registerDesktopHost(const DesktopHostOptions& options) {
  // Starts from a fresh state on each registration, so a second call takes new options and reads
  // the records from the file again. State and records are ready before the first method can be
  // called.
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
  // The methods go before the state they use; the other way round, a call in between would meet a
  // null pointer.
  tl::HostBridge::getInstance().unregisterAll();
  state.reset();
}
