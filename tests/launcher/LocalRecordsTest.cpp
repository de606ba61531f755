/*
 * Checks that achievement percentages and board scores survive saving and loading, and that bad
 * input costs only itself. Records are changed through the update calls or parsed from text, then
 * compared as whole maps, so an extra entry fails as surely as a lost one. Where a log capture is
 * used, it has to exist before the call whose messages are counted.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <map>
#include <string>

#include "engine/platform/FileUtils.h"
#include "launcher/LocalRecords.h"
#include "tests/engine/platform/LogCapture.h"
#include "tests/engine/platform/TempFolder.h"

TEST(LocalRecords, SurvivesARoundTripThroughItsFile) {
  tl::test::TempFolder folder;
  // The test never creates deep/er, so save() has to succeed without that folder being prepared.
  LocalRecords records(folder.file("deep/er/achievements.txt"));
  records.updateAchievement(2, 40);
  records.updateAchievement(-1, 100);
  // INT_MAX is the largest int, so the range check that refuses 99999999999 must still let it
  // through.
  records.updateScore("player-level", INT_MAX);
  ASSERT_TRUE(records.save());

  LocalRecords again(records.filePath());
  again.load();
  EXPECT_EQ(again.achievements(), records.achievements());
  EXPECT_EQ(again.scores(), records.scores());
}

TEST(LocalRecords, SkipsDamagedLinesAndKeepsTheRest) {
  tl::test::LogCapture log;
  LocalRecords records("");
  records.parse(
      "tubelinker-records 1\r\n"
      "achievement 1 30\n"
      "achievement 1\n"              // missing percentage
      "achievement x 20\n"           // not a number
      "achievement 2 99999999999\n"  // out of range
      "score player-level 12\n"
      "score player-level 3\n"  // a lower score of the same board does not replace the higher one
      "score 5\n"
      "trophy 1 2\n"
      "\n");
  EXPECT_EQ(records.achievements(), (std::map<int, int>{{1, 30}}));
  EXPECT_EQ(records.scores(), (std::map<std::string, int>{{"player-level", 12}}));
  ASSERT_EQ(log.messages().size(), 1u);
  // The five are the three bad achievement lines, "score 5" and "trophy 1 2"; the lower score and
  // the blank line are not counted.
  EXPECT_NE(log.messages()[0].find("skipped 5"), std::string::npos) << log.messages()[0];
}

TEST(LocalRecords, ClampsPercentagesAndRefusesBoardNamesThatWouldBreakTheFile) {
  LocalRecords records("");
  const struct {
    int given;
    int kept;
  } percentages[] = {{-20, 0}, {0, 0}, {64, 64}, {100, 100}, {250, 100}};
  for (const auto& c : percentages) {
    // A fresh object for each case keeps an earlier percentage from influencing the next.
    LocalRecords one("");
    one.updateAchievement(1, c.given);
    EXPECT_EQ(one.achievements().at(1), c.kept) << c.given;
  }
  // Spaces and line breaks separate the file's fields and entries, so such a name could not be
  // read back.
  for (const char* bad : {"", "two words", "line\nbreak", "tab\t"}) EXPECT_FALSE(records.updateScore(bad, 1)) << bad;
  EXPECT_TRUE(records.scores().empty());
}

TEST(LocalRecords, AMissingFileIsAnEmptyRecordAndAnUnwritableOneAnError) {
  tl::test::TempFolder folder;
  LocalRecords missing(folder.file("none.txt"));
  missing.load();
  EXPECT_TRUE(missing.achievements().empty());
  EXPECT_NE(missing.describe().find("none yet"), std::string::npos);

  // A plain file cannot hold achievements.txt, which makes the save fail.
  folder.write("blocker", "a file where the folder should be");
  tl::test::LogCapture log;
  LocalRecords blocked(folder.file("blocker/achievements.txt"));
  blocked.updateAchievement(1, 10);
  EXPECT_FALSE(blocked.save());
  EXPECT_FALSE(log.messages().empty());
}

// A damaged file keeps a copy of itself before the next save drops its bad lines; a folder in its place is named.
TEST(LocalRecords, ADamagedFileIsKeptAsideAndAnUnreadableOneIsNamed) {
  tl::test::TempFolder folder;
  const std::string damaged = "tubelinker-records 1\nachievement 1 30\nachievem\x01nt 2\n";
  folder.write("achievements.txt", damaged);
  tl::test::LogCapture log;
  LocalRecords records(folder.file("achievements.txt"));
  records.load();
  EXPECT_EQ(records.achievements(), (std::map<int, int>{{1, 30}}));
  ASSERT_TRUE(records.save());
  EXPECT_EQ(tl::FileUtils::readWholeFile(folder.file("achievements.txt.broken")), damaged);

  std::filesystem::create_directories(folder.file("as-folder/achievements.txt"));
  // Drops what the damaged file logged, so the count below covers the folder alone.
  log.clear();
  LocalRecords inFolder(folder.file("as-folder/achievements.txt"));
  inFolder.load();
  EXPECT_TRUE(inFolder.achievements().empty());
  EXPECT_EQ(log.messages().size(), 1u);
}
