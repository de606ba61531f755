// The launcher killed (SIGKILL) at random moments while it plays, many times over one data folder: after every
// kill the settings store and the achievements file must load undamaged, and every level the run reported done
// (its level end flushed the store before the report) must still be done, as must every level of the runs
// before. A gate, not part of the everyday suite: TL_KILL_ROUNDS sets the number of kills (default 40),
// TL_KILL_SEED the moments and worlds.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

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

bool isLevelLine(const std::string& line) {
  return line.size() > 9 && line[0] == 'w' && line[3] == ' ' && line[4] == 'm';
}

std::string doneKeyOf(const std::string& reportLine) {
  const std::string world = reportLine.substr(0, reportLine.find(' '));
  const std::size_t start = world.size() + 1;
  return "zub.vek.w." + world + ".m." + reportLine.substr(start, reportLine.find(' ', start) - start);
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
    SCOPED_TRACE("round " + std::to_string(round) + ", world " + std::to_string(world));
    LauncherProcess launcher;
    // Two ranges, so that the run is still playing when the kill comes.
    const int nextWorld = worlds[random() % worlds.size()];
    ASSERT_TRUE(launcher.start({"--headless", "--data-dir", folder.path(), "--autoplay",
                                std::to_string(world) + ":" + std::to_string(firstMap) + "-99", "--autoplay",
                                std::to_string(nextWorld)}));
    // Half the kills come after some levels were reported, the others at any moment from the start on.
    const bool afterLevels = random() % 2 == 0;
    const int levelsBefore = static_cast<int>(random() % 4);
    const int extraMicroseconds = static_cast<int>(random() % 400000);
    if (afterLevels) {
      for (int levels = 0; levels < levelsBefore;) {
        const auto line = launcher.readLine(60);
        if (!line) break;
        if (!isLevelLine(*line)) continue;
        ++levels;
        if (line->find(" ok") != std::string::npos) mustBeDone.insert(doneKeyOf(*line));
      }
    }
    ::usleep(static_cast<useconds_t>(extraMicroseconds + (afterLevels ? 0 : static_cast<int>(random() % 1500000))));
    launcher.signal(SIGKILL);
    for (const std::string& line : launcher.readRest(10)) {
      if (isLevelLine(line) && line.find(" ok") != std::string::npos) mustBeDone.insert(doneKeyOf(line));
    }
    const auto status = launcher.wait(10);
    ASSERT_TRUE(status);
    if (WIFSIGNALED(*status)) ++killedWhilePlaying;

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
      EXPECT_TRUE(found != parsed.entries.end() && found->second.number != 0) << key << " was reported done";
    }
    if (const auto records = tl::FileUtils::readWholeFile(folder.file("achievements.txt"))) {
      LocalRecords achievements("");
      EXPECT_EQ(achievements.parse(*records), 0) << "damaged achievements file";
    }
    EXPECT_FALSE(std::filesystem::exists(folder.file("settings.txt.broken"))) << "a store was set aside";
  }
  std::printf("%d kills, %d of them while the game ran; %zu levels reported done, all still done\n", rounds,
              killedWhilePlaying, mustBeDone.size());
}
