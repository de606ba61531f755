// The launcher killed (SIGKILL) at random moments while it plays grid levels or one-stroke figures, many times
// over one data folder: after every kill the settings store and the achievements file must load undamaged, and
// every level that a completed save recorded (the store on disk showed it done at some moment, watched while the
// game ran) must still be done. A gate, not part of the everyday suite: TL_KILL_ROUNDS sets the number of kills
// (default 40), TL_KILL_SEED the moments and worlds.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsFile.h"
#include "launcher/LocalRecords.h"
#include "tests/e2e/LauncherProcess.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

int envInt(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::atoi(value) : fallback;
}

// The worlds of the shipped registry that have maps (their index is their order in the file).
std::vector<int> worldsWithMaps() {
  const char* levelDir = std::getenv("TL_LEVEL_DIR");
  const auto text = tl::FileUtils::readWholeFile(std::string(levelDir ? levelDir : "assets/levels") + "/mapsreg.mdata");
  std::vector<int> out;
  if (!text) return out;
  int world = -1;
  int mapsInWorld = 0;
  for (std::size_t at = text->find('<'); at != std::string::npos; at = text->find('<', at + 1)) {
    if (text->compare(at, 7, "<world ") == 0) {
      if (world >= 0 && mapsInWorld > 0) out.push_back(world);
      ++world;
      mapsInWorld = 0;
    } else if (text->compare(at, 5, "<map ") == 0) {
      ++mapsInWorld;
    }
  }
  if (world >= 0 && mapsInWorld > 0) out.push_back(world);
  return out;
}

using Clock = std::chrono::steady_clock;

// Adds the levels the store on disk shows done now. The store is replaced whole by a rename, so a read sees one
// complete version; a version that does not parse whole is a fault the checks after the kill report.
void watchStore(const std::string& path, std::set<std::string>& done) {
  const auto text = tl::FileUtils::readWholeFile(path);
  if (!text) return;
  const tl::SettingsParseResult parsed = tl::parseSettings(*text);
  if (!parsed.usable || parsed.damagedLines != 0) return;
  for (const auto& [key, value] : parsed.entries) {
    const bool levelKey = key.rfind("zub.vek.w.", 0) == 0 || key.rfind("dotweave.ostroke.", 0) == 0;
    if (levelKey && value.number != 0) done.insert(key);
  }
}

}  // namespace

TEST(KillDuringPlay, TheStoreAndEveryFlushedLevelSurvive) {
  const int rounds = envInt("TL_KILL_ROUNDS", 40);
  std::mt19937 random(static_cast<unsigned>(envInt("TL_KILL_SEED", 19)));
  const std::vector<int> worlds = worldsWithMaps();
  ASSERT_FALSE(worlds.empty());
  tl::test::TempFolder folder;
  std::set<std::string> mustBeDone;
  int killedWhilePlaying = 0;
  for (int round = 1; round <= rounds; ++round) {
    const int world = worlds[random() % worlds.size()];
    const int firstMap = static_cast<int>(random() % 20);
    // One round in four draws one-stroke figures (worlds 0-3) instead of grid levels.
    const bool strokes = random() % 4 == 0;
    SCOPED_TRACE("round " + std::to_string(round) + (strokes ? ", one-stroke world " : ", world ") +
                 std::to_string(strokes ? world % 4 : world));
    LauncherProcess launcher;
    // Two ranges, so that the run is still playing when the kill comes.
    const int nextWorld = worlds[random() % worlds.size()];
    const std::string range = ":" + std::to_string(firstMap) + "-99";
    ASSERT_TRUE(strokes ? launcher.start({"--headless", "--data-dir", folder.path(), "--autoplay-strokes",
                                          std::to_string(world % 4) + range, "--autoplay-strokes",
                                          std::to_string(nextWorld % 4)})
                        : launcher.start({"--headless", "--data-dir", folder.path(), "--autoplay",
                                          std::to_string(world) + range, "--autoplay", std::to_string(nextWorld)}));
    // Half the kills come once a few more levels reached the disk, the others at any moment from the start on.
    const bool afterSaves = random() % 2 == 0;
    const std::size_t savesBefore = mustBeDone.size() + random() % 4;
    const int moment = static_cast<int>(random() % (afterSaves ? 300000 : 1800000));
    const Clock::time_point start = Clock::now();
    const Clock::time_point killAt = start + std::chrono::microseconds(moment);
    while (true) {
      watchStore(folder.file("settings.txt"), mustBeDone);
      const Clock::time_point now = Clock::now();
      if (now - start > std::chrono::seconds(60)) break;
      if (afterSaves ? mustBeDone.size() >= savesBefore && now >= killAt : now >= killAt) break;
      ::usleep(1000);
    }
    launcher.signal(SIGKILL);
    launcher.readRest(10);
    const auto status = launcher.wait(10);
    ASSERT_TRUE(status);
    if (WIFSIGNALED(*status)) ++killedWhilePlaying;
    watchStore(folder.file("settings.txt"), mustBeDone);

    const auto store = tl::FileUtils::readWholeFile(folder.file("settings.txt"));
    if (!store) {
      EXPECT_TRUE(mustBeDone.empty()) << "the store is gone";
      continue;
    }
    const tl::SettingsParseResult parsed = tl::parseSettings(*store);
    ASSERT_TRUE(parsed.usable);
    ASSERT_EQ(parsed.damagedLines, 0) << "first damage at line " << parsed.firstDamagedLine;
    for (const std::string& key : mustBeDone) {
      const auto found = parsed.entries.find(key);
      EXPECT_TRUE(found != parsed.entries.end() && found->second.number != 0) << key << " was saved done before";
    }
    if (const auto records = tl::FileUtils::readWholeFile(folder.file("achievements.txt"))) {
      LocalRecords achievements("");
      EXPECT_EQ(achievements.parse(*records), 0) << "damaged achievements file";
    }
    EXPECT_FALSE(std::filesystem::exists(folder.file("settings.txt.broken"))) << "a store was set aside";
  }
  std::printf("%d kills, %d of them while the game ran; %zu levels saved done, all still done\n", rounds,
              killedWhilePlaying, mustBeDone.size());
}
