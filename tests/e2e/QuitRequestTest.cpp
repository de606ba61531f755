// The launcher's long runs end on a quit request (SIGTERM, SIGINT) within a frame or two, with every level that
// was reported done stored as done.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <set>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsFile.h"
#include "tests/e2e/LauncherProcess.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

// "w01 m004  moves 4 ... ok" -> the done flag the level end stored for it.
std::string doneKeyOf(const std::string& reportLine) {
  const std::string world = reportLine.substr(0, reportLine.find(' '));
  const std::size_t start = world.size() + 1;
  const std::string map = reportLine.substr(start, reportLine.find(' ', start) - start);
  return "zub.vek.w." + world + ".m." + map;
}

bool isLevelLine(const std::string& line) {
  return line.size() > 9 && line[0] == 'w' && line[3] == ' ' && line[4] == 'm';
}

}  // namespace

TEST(QuitRequest, StopsAnAutoplayRunAtOnceWithItsProgressStored) {
  for (const int number : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(number);
    tl::test::TempFolder folder;
    LauncherProcess launcher;
    // The four Loops worlds ten times over, four thousand levels: several seconds of play even now that a level
    // end no longer waits for the disk, far more than the few frames a quit may take.
    std::vector<std::string> args{"--headless", "--data-dir", folder.path()};
    for (int pass = 0; pass < 10; ++pass)
      for (const char* world : {"1", "2", "3", "4"}) args.insert(args.end(), {"--autoplay", world});
    ASSERT_TRUE(launcher.start(args));
    std::set<std::string> reportedDone;
    for (int levels = 0; levels < 3;) {
      const auto line = launcher.readLine(120);
      ASSERT_TRUE(line) << "the run printed no level lines";
      if (!isLevelLine(*line)) continue;
      ASSERT_NE(line->find(" ok"), std::string::npos) << *line;
      reportedDone.insert(doneKeyOf(*line));
      ++levels;
    }
    launcher.signal(number);
    int levelsAfter = 0;
    bool saidStopped = false;
    for (const std::string& line : launcher.readRest(60)) {
      if (isLevelLine(line)) {
        ++levelsAfter;
        if (line.find(" ok") != std::string::npos) reportedDone.insert(doneKeyOf(line));
      }
      saidStopped |= line.find("stopped") != std::string::npos;
    }
    const auto status = launcher.wait(30);
    ASSERT_TRUE(status) << "still running after the quit request";
    EXPECT_TRUE(WIFEXITED(*status)) << "it ends by itself, not by the signal";
    // The lines already in the pipe when the signal lands may be many more than the level then ending (on a
    // loaded machine this reader can fall far behind), but an ignored request plays out all the thousands left.
    EXPECT_LT(levelsAfter, 2000) << "the run went on after the quit request";
    EXPECT_TRUE(saidStopped);

    const auto text = tl::FileUtils::readWholeFile(folder.file("settings.txt"));
    ASSERT_TRUE(text);
    const tl::SettingsParseResult store = tl::parseSettings(*text);
    EXPECT_EQ(store.damagedLines, 0);
    for (const std::string& key : reportedDone) {
      const auto found = store.entries.find(key);
      EXPECT_TRUE(found != store.entries.end() && found->second.number != 0) << key << " reported done, not stored";
    }
  }
}
