// The launcher is killed while it plays level after level. The store it leaves behind is one complete version,
// and every level that the store on disk showed as done at any moment before the kill is still done at the next
// launch: a level end's save, once it has reached the disk, is never undone by a later one.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsFile.h"
#include "engine/platform/UserDefaults.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct StoreView {
  bool readable = false;  // a file was there
  bool whole = false;     // it parsed as one complete version
  std::set<std::string> done;
};

StoreView readStore(const std::string& folder) {
  StoreView view;
  std::optional<std::string> text = tl::FileUtils::readWholeFile(folder + "/settings.txt");
  if (!text) return view;
  view.readable = true;
  const tl::SettingsParseResult parsed = tl::parseSettings(*text);
  view.whole = parsed.usable && parsed.damagedLines == 0;
  for (const auto& [key, value] : parsed.entries)
    if (key.rfind("zub.vek.w.", 0) == 0 && value.number != 0) view.done.insert(key);
  return view;
}

// Plays the four Loops worlds from `firstWorld` on, three times over: far longer than a round waits.
pid_t startLauncher(const std::string& folder, int firstWorld) {
  std::vector<std::string> args{TL_LAUNCHER_PATH, "--data-dir", folder};
  for (int pass = 0; pass < 3; ++pass)
    for (int k = 0; k < 4; ++k) {
      args.push_back("--autoplay");
      args.push_back(std::to_string(1 + (firstWorld - 1 + k) % 4));
    }
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(126);
    execv(TL_LAUNCHER_PATH, argv.data());
    _exit(127);
  }
  return child;
}

TEST(LevelEndKill, EveryLevelTheDiskShowedDoneStaysDone) {
  // Next to the build, on a real disk where fsync takes its time, rather than in a memory-backed /tmp.
  std::string pattern = (fs::current_path() / "level-end-kill-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::string folder = pattern;
  std::set<std::string> lastSeen;
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const size_t before = lastSeen.size();
    const pid_t child = startLauncher(folder, 1 + round);  // a world whose levels are not done yet
    ASSERT_GT(child, 0);
    // Watch the file as the game saves; kill once this round has saved a few levels (more in later rounds,
    // so that the kill lands at different points of a level end).
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(120);
    bool exited = false;
    while (lastSeen.size() < before + 2 + static_cast<size_t>(round) * 3) {
      ASSERT_LT(Clock::now(), deadline) << "no progress reached the disk";
      if (waitpid(child, nullptr, WNOHANG) == child) {
        exited = true;
        break;
      }
      StoreView view = readStore(folder);
      if (!view.readable) continue;
      ASSERT_TRUE(view.whole) << "the store was seen half-written";
      for (const std::string& key : lastSeen) ASSERT_TRUE(view.done.count(key)) << key << " was lost again";
      lastSeen = std::move(view.done);
    }
    ASSERT_FALSE(exited) << "the launcher ended before it was killed";
    std::this_thread::sleep_for(std::chrono::microseconds(round * 1500));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    // The next launch reads the store through the game's own loader.
    const StoreView after = readStore(folder);
    ASSERT_TRUE(after.whole) << "the kill left a half-written store";
    tl::UserDefaults::setStorageDirectory(folder);
    for (const std::string& key : lastSeen) EXPECT_TRUE(tl::UserDefaults::getInstance().getBoolForKey(key)) << key;
    EXPECT_GE(after.done.size(), lastSeen.size());
    tl::UserDefaults::resetInstance();
    lastSeen = after.done;
  }
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

}  // namespace
