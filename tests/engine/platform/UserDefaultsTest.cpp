/*
 * Exercises a settings store that lives as one process-wide instance and is saved as settings.txt
 * in a chosen folder. Tests set values, flush them and drop the instance, so that the next access
 * has to load from disk as a new launch would. The file holds a header line, one typed entry per
 * line and an end line with the entry count, and several tests write it by hand to see how damage
 * is handled. The last two tests set a reader thread and a killed child process against ongoing
 * flushes to check that the file holds one whole version.
 */
#include "engine/platform/UserDefaults.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "tests/engine/platform/LogCapture.h"
#include "tests/engine/platform/TempFolder.h"

namespace tl {
namespace {

namespace fs = std::filesystem;

class UserDefaultsTest : public ::testing::Test {
 protected:
  void SetUp() override { UserDefaults::setStorageDirectory(folder.path()); }
  // Runs before the fixture's folder member is destroyed, so the instance goes while its folder
  // still exists, and the next test does not inherit its values.
  void TearDown() override { UserDefaults::resetInstance(); }

  UserDefaults& store() { return UserDefaults::getInstance(); }
  std::string storeText() { return FileUtils::readWholeFile(UserDefaults::getStoreFilePath()).value_or("<none>"); }
  void writeStore(const std::string& text) { folder.write("settings.txt", text); }
  // What the next launch sees.
  UserDefaults& relaunch() {
    // Only the instance is dropped; the tests rely on the storage folder staying set, so the same
    // file is read again. They flush first whenever values have to survive.
    UserDefaults::resetInstance();
    return store();
  }

  test::TempFolder folder;
};

TEST_F(UserDefaultsTest, AbsentStoreAnswersDefaultsWithoutCreatingAFile) {
  test::LogCapture log;
  EXPECT_TRUE(store().getBoolForKey("qz.audio", true));
  EXPECT_EQ(store().getIntegerForKey("qz.h.i", 5), 5);
  // Asking for a key with a default must not store that default, so the key stays unknown and no
  // file appears.
  EXPECT_FALSE(store().hasKey("qz.h.i"));
  EXPECT_FALSE(fs::exists(UserDefaults::getStoreFilePath()));
  EXPECT_TRUE(log.messages().empty());
}

TEST_F(UserDefaultsTest, ValuesSurviveAFlushAndARelaunch) {
  struct Case {
    std::string key;
    bool isBool;
    int value;
  };
  // The keys are chosen to upset a file split by lines and spaces: line breaks, tabs, spaces,
  // percent signs that look like escapes, bytes outside ASCII, and the words "i" and "end", which
  // also open lines in the file. The numbers include both ends of the int range.
  const Case cases[] = {
      {"qz.lights", true, 0},
      {"zub.vek.w.World One.m.Map 7", true, 1},
      {"key\nwith\nnewlines", false, 3},
      {"tab\tand\rreturn", false, -4},
      {"100% sure", false, 100},
      {"%41 is not A", true, 1},
      {"caf\xC3\xA9", false, 9},
      {"i", false, 1},
      {"end", false, 2},
      {"qz.boots.count", false, INT_MAX},
      {"com.zub.vek.p.e", false, INT_MIN},
  };
  for (const auto& c : cases) {
    if (c.isBool)
      store().setBoolForKey(c.key, c.value != 0);
    else
      store().setIntegerForKey(c.key, c.value);
  }
  ASSERT_TRUE(store().flush());

  test::LogCapture log;
  UserDefaults& next = relaunch();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_TRUE(next.hasKey(c.key));
    // The default passed in differs from the stored value, so a lost key cannot pass: it is the
    // opposite bool, or the number with its lowest bit flipped, such as 2 for a stored 3.
    if (c.isBool)
      EXPECT_EQ(next.getBoolForKey(c.key, c.value == 0), c.value != 0);
    else
      EXPECT_EQ(next.getIntegerForKey(c.key, c.value ^ 1), c.value);
  }
  EXPECT_TRUE(log.messages().empty());

  // Keys never break the one-entry-per-line layout: header, entries, end.
  std::string text = storeText();
  // Eleven cases give 13 line breaks; a key written with its own raw breaks would raise the count.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), static_cast<long>(std::size(cases)) + 2);
}

TEST_F(UserDefaultsTest, BoolsAndIntsReadAcrossTypes) {
  store().setBoolForKey("b", true);
  store().setIntegerForKey("n", 7);
  EXPECT_EQ(store().getIntegerForKey("b"), 1);
  EXPECT_TRUE(store().getBoolForKey("n"));
  // Writing under the other type replaces the value instead of keeping one per type: the bool read
  // that follows gives false although its default is true.
  store().setIntegerForKey("b", 0);
  EXPECT_FALSE(store().getBoolForKey("b", true));
}

TEST_F(UserDefaultsTest, EmptyKeysAreRefused) {
  test::LogCapture log;
  store().setIntegerForKey("", 3);
  EXPECT_FALSE(store().hasKey(""));
  ASSERT_TRUE(store().flush());
  EXPECT_EQ(relaunch().getIntegerForKey("", 11), 11);
  EXPECT_FALSE(log.messages().empty());
}

TEST_F(UserDefaultsTest, FlushCreatesMissingFolders) {
  std::string nested = folder.file("a/b/c");
  UserDefaults::setStorageDirectory(nested);
  store().setIntegerForKey("x", 1);
  ASSERT_TRUE(store().flush());
  EXPECT_TRUE(fs::is_regular_file(nested + "/settings.txt"));
}

TEST_F(UserDefaultsTest, FlushFailureIsReportedAndKeepsValuesInMemory) {
  // A regular file where the folder should be: nothing can be created below it, even as root.
  folder.write("blocker", "x");
  UserDefaults::setStorageDirectory(folder.file("blocker/data"));
  test::LogCapture log;
  store().setIntegerForKey("x", 4);
  EXPECT_FALSE(store().flush());
  EXPECT_EQ(store().getIntegerForKey("x"), 4);
  EXPECT_FALSE(log.messages().empty());
}

TEST_F(UserDefaultsTest, ChangingTheFolderReadsThatFoldersStore) {
  store().setIntegerForKey("where", 1);
  ASSERT_TRUE(store().flush());
  test::TempFolder other;
  UserDefaults::setStorageDirectory(other.path());
  // Nothing was saved in the second folder, so finding the key here would mean that values were
  // carried over from the first.
  EXPECT_FALSE(store().hasKey("where"));
  UserDefaults::setStorageDirectory(folder.path());
  EXPECT_EQ(store().getIntegerForKey("where"), 1);
}

TEST_F(UserDefaultsTest, LeftoverTemporaryFileFromACrashIsIgnored) {
  store().setIntegerForKey("level", 3);
  ASSERT_TRUE(store().flush());
  // The leftover holds a higher level than the real store, so reading 3 shows that it was neither
  // loaded nor merged. The later flush must also succeed with this file already present.
  folder.write("settings.txt.tmp", "tubelinker-settings 1\ni level 9");
  test::LogCapture log;
  EXPECT_EQ(relaunch().getIntegerForKey("level"), 3);
  EXPECT_TRUE(log.messages().empty());
  store().setIntegerForKey("level", 4);
  ASSERT_TRUE(store().flush());
  EXPECT_EQ(relaunch().getIntegerForKey("level"), 4);
}

// Damaged lines are skipped, everything else is kept, one warning is logged and the original is copied aside.
TEST_F(UserDefaultsTest, DamagedLinesAreSkippedAndTheRestIsKept) {
  struct Case {
    const char* name;
    std::string text;
  };
  const std::string head = "tubelinker-settings 1\n";
  // In the first seven cases "end 2" agrees with the two good entries, so the bad line alone is at
  // fault. In the cut short case the last line has no line break: its 1 could be the start of a
  // longer number, so it must not be accepted.
  const Case cases[] = {
      {"garbage line", head + "b good.a 1\n\x01\xFFgarbage\ni good.b 5\nend 2\n"},
      {"unknown type", head + "b good.a 1\nx what 1\ni good.b 5\nend 2\n"},
      {"bool out of range", head + "b good.a 1\nb bad 2\ni good.b 5\nend 2\n"},
      {"int with trailing text", head + "b good.a 1\ni bad 12x\ni good.b 5\nend 2\n"},
      {"int overflow", head + "b good.a 1\ni bad 99999999999\ni good.b 5\nend 2\n"},
      {"broken key escape", head + "b good.a 1\nb bad%Z1 1\ni good.b 5\nend 2\n"},
      {"extra field", head + "b good.a 1\ni bad 1 2\ni good.b 5\nend 2\n"},
      {"cut short", head + "b good.a 1\ni good.b 5\ni bad 1"},
      {"no end line", head + "b good.a 1\ni good.b 5\n"},
      {"wrong count", head + "b good.a 1\ni good.b 5\nend 7\n"},
      {"no header", "b good.a 1\ni good.b 5\nend 2\n"},
      {"text after end", head + "b good.a 1\ni good.b 5\nend 2\ni bad 3\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder own;
    UserDefaults::setStorageDirectory(own.path());
    // The file is written after the folder is chosen and before the first access, as the test
    // relies on loading at that access. The capture has to exist by then to see the warning.
    own.write("settings.txt", c.text);

    test::LogCapture log;
    EXPECT_TRUE(store().getBoolForKey("good.a"));
    EXPECT_EQ(store().getIntegerForKey("good.b"), 5);
    EXPECT_FALSE(store().hasKey("bad"));
    EXPECT_EQ(log.messages().size(), 1u);
    // The copy has to equal the original byte for byte, bad lines included, because the repair
    // rewrites settings.txt itself.
    EXPECT_EQ(FileUtils::readWholeFile(own.file("settings.txt.broken")), c.text);

    // The store is repaired on the spot: the next launch finds it clean, with nothing new set aside.
    log.clear();
    EXPECT_EQ(relaunch().getIntegerForKey("good.b"), 5);
    EXPECT_TRUE(store().getBoolForKey("good.a"));
    EXPECT_TRUE(log.messages().empty());
    EXPECT_FALSE(fs::exists(own.file("settings.txt.broken.1")));
  }
}

TEST_F(UserDefaultsTest, UnreadableStoreIsMovedAsideAndTheGameStartsFromDefaults) {
  // The first text needs its length of 11, since it ends in zero bytes that a plain literal would
  // drop.
  const std::string garbage[] = {std::string("\x89PNG\r\n\x1A\n\0\0\0", 11), "", "just some words\n"};
  int round = 0;
  for (const auto& text : garbage) {
    SCOPED_TRACE(round);
    writeStore(text);
    test::LogCapture log;
    EXPECT_EQ(relaunch().getIntegerForKey("qz.h.i", 3), 3);
    EXPECT_EQ(log.messages().size(), 1u);
    EXPECT_FALSE(fs::exists(UserDefaults::getStoreFilePath()));
    // All rounds share one folder, so each copy needs a free name: settings.txt.broken, then
    // settings.txt.broken.1, then settings.txt.broken.2.
    std::string aside =
        folder.file(round == 0 ? "settings.txt.broken" : "settings.txt.broken." + std::to_string(round));
    // The left side is an optional, so in the round with the empty text a missing copy still
    // fails: no value is not equal to an empty string.
    EXPECT_EQ(FileUtils::readWholeFile(aside), text);
    ++round;
  }
  store().setIntegerForKey("qz.h.i", 8);
  ASSERT_TRUE(store().flush());
  EXPECT_EQ(relaunch().getIntegerForKey("qz.h.i"), 8);
}

TEST_F(UserDefaultsTest, AStoreWithCrLfLineEndsReadsAsItIs) {
  // The carriage return before each line feed must not count as part of a value or of the entry
  // count, or sound lines would be taken for damaged ones.
  writeStore("tubelinker-settings 1\r\nb qz.lights 1\r\ni zub.vek.w.w02.m.m004 1\r\nend 2\r\n");
  test::LogCapture log;
  EXPECT_TRUE(relaunch().getBoolForKey("qz.lights"));
  EXPECT_EQ(store().getIntegerForKey("zub.vek.w.w02.m.m004"), 1);
  EXPECT_TRUE(log.messages().empty());
  EXPECT_FALSE(fs::exists(folder.file("settings.txt.broken")));
}

// However many copies were set aside before, a new one never takes the place of an older one.
TEST_F(UserDefaultsTest, TheThousandAndFirstCopySetAsideOverwritesNothing) {
  folder.write("settings.txt.broken", "copy 0");
  // Together with the unnumbered copy this makes 1000 files, numbered up to 999, so the next free
  // name ends in 1000. A search that gave up at a fixed number would lose or replace a copy.
  for (int n = 1; n < 1000; ++n) folder.write("settings.txt.broken." + std::to_string(n), "copy " + std::to_string(n));
  writeStore("just some words\n");
  test::LogCapture log;
  EXPECT_EQ(relaunch().getIntegerForKey("k", 1), 1);
  EXPECT_EQ(FileUtils::readWholeFile(folder.file("settings.txt.broken.999")), "copy 999");
  EXPECT_EQ(FileUtils::readWholeFile(folder.file("settings.txt.broken.1000")), "just some words\n");
}

TEST_F(UserDefaultsTest, StoreThatIsAFolderIsMovedAsideNotOverwritten) {
  fs::create_directories(folder.file("settings.txt"));
  EXPECT_EQ(relaunch().getIntegerForKey("k", 1), 1);
  EXPECT_TRUE(fs::is_directory(folder.file("settings.txt.broken")));
  // Moving the folder aside has freed the name, so the flush can put a regular file there.
  store().setIntegerForKey("k", 2);
  EXPECT_TRUE(store().flush());
}

// Flushes from a frame hand the store to the background writer. While versions follow each other faster than
// the disk takes them, a reader of the file only ever finds one complete version, never an older one after a
// newer, and `flush` leaves the newest one there.
TEST_F(UserDefaultsTest, BackgroundFlushesReachTheFileInOrderAndWhole) {
  constexpr int kVersions = 300;
  std::atomic<bool> stop{false};
  // The reader thread alone touches seen and damaged until it is joined, and the main thread looks
  // at them after that, so they need no lock; stop is used by both at once and is atomic.
  std::vector<int> seen;
  int damaged = 0;
  std::thread reader([&] {
    while (!stop.load()) {
      std::optional<std::string> text = FileUtils::readWholeFile(UserDefaults::getStoreFilePath());
      // No file exists until the first background write lands, and that is not damage.
      if (!text) continue;
      const SettingsParseResult parsed = parseSettings(*text);
      if (!parsed.usable || parsed.damagedLines > 0) ++damaged;
      auto it = parsed.entries.find("version");
      if (it != parsed.entries.end()) seen.push_back(it->second.number);
    }
  });
  for (int v = 1; v <= kVersions; ++v) {
    store().setIntegerForKey("version", v);
    // The extra keys make each version longer to write, which gives the reader more chance to meet
    // a partial file.
    for (int i = 0; i < 50; ++i) store().setIntegerForKey("k." + std::to_string(i), v);
    store().flushInBackground();
  }
  ASSERT_TRUE(store().flush());
  stop = true;
  reader.join();
  EXPECT_EQ(damaged, 0);
  // Equal neighbours are fine, as the reader can find the same version several times in a row.
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << "the file went back to an older version";
  EXPECT_EQ(relaunch().getIntegerForKey("version"), kVersions);
}

// A child process flushes new versions of the whole store in a tight loop and is killed at different
// moments; every time, the store must load as one complete version, the last finished one or the one after.
TEST_F(UserDefaultsTest, KillDuringFlushLeavesTheOldOrTheNewStore) {
  constexpr int kKeys = 200;
  // Values are derived from the version, and with 200 keys below the factor of 1000 no two
  // versions share a number: k.5 is 3005 in version 3 and 4005 in version 4. A file mixed from two
  // versions therefore shows.
  auto writeVersion = [this](int version) {
    store().setIntegerForKey("version", version);
    for (int i = 0; i < kKeys; ++i) store().setIntegerForKey("k." + std::to_string(i), version * 1000 + i);
    store().setBoolForKey("odd", version % 2 == 1);
    return store().flush();
  };
  // Version 0 is on disk before the first child starts, so a kill before its first flush is done
  // still leaves a store to load.
  ASSERT_TRUE(writeVersion(0));

  // After a fork an ordinary variable is a separate copy in each process. A shared anonymous
  // mapping is seen by both, so the parent can follow the child's progress and still read it once
  // the child is dead.
  auto* finished = static_cast<std::atomic<int>*>(
      mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(finished, MAP_FAILED);
  new (finished) std::atomic<int>(0);

  int version = 0;
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE(round);
    finished->store(version);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int v = version + 1;; ++v) {
        // _exit skips destructors and exit handlers; an ordinary way out would run the fixture's
        // cleanup in the child and delete the folder that the parent is still using.
        if (!writeVersion(v)) _exit(3);
        finished->store(v);
      }
    }
    // Kill moments vary: before the first new version is done, and after one or more.
    const int flushesBeforeKill = round % 3;
    bool childDied = false;
    // With no flushes to wait for, the loop is skipped. Otherwise the parent polls the counter,
    // and the non-blocking waitpid keeps it from spinning forever if the child has already ended.
    while (finished->load() < version + flushesBeforeKill) {
      if (waitpid(child, nullptr, WNOHANG) == child) {
        childDied = true;
        break;
      }
    }
    ASSERT_FALSE(childDied) << "the flushing child stopped on its own";
    // The extra delay grows with the round: rounds 1 and 4 both wait for one finished flush, but
    // then for 150 and 600 microseconds, so the kill lands at different points of the work.
    usleep(static_cast<useconds_t>(round * 150));
    kill(child, SIGKILL);
    int status = 0;
    // Once the child has been reaped it can write nothing more, so the store may be loaded. The
    // signal check then rules out a child that left through _exit(3).
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    test::LogCapture log;
    UserDefaults& loaded = relaunch();
    int seen = loaded.getIntegerForKey("version", -1);
    int done = finished->load();
    // The counter is raised after the flush returns, so a kill between the two leaves the file one
    // ahead: done is 7 while the file holds 8.
    EXPECT_TRUE(seen == done || seen == done + 1) << "loaded " << seen << ", last finished " << done;
    for (int i = 0; i < kKeys; ++i) ASSERT_EQ(loaded.getIntegerForKey("k." + std::to_string(i), -1), seen * 1000 + i);
    EXPECT_EQ(loaded.getBoolForKey("odd", seen % 2 == 0), seen % 2 == 1);
    EXPECT_TRUE(log.messages().empty());
    EXPECT_FALSE(fs::exists(folder.file("settings.txt.broken")));
    // The next child continues from what the disk holds, which can be one ahead of the counter.
    version = seen;
  }
  munmap(finished, sizeof(std::atomic<int>));
}

}  // namespace
}  // namespace tl
