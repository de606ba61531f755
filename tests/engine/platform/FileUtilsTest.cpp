/*
 * Checks how asset names become paths, how files are read now or in the background, and how
 * finished work gets back to the main thread. Names are tried against the search folders in order,
 * and names that could lead outside them are refused. Background reads post their completions to
 * MainThreadQueue, and nothing reaches the caller until that queue is drained. The queue is shared
 * by the whole process, so its own tests drain it before they start.
 */
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <thread>

#include "engine/platform/MainThreadQueue.h"
#include "tests/engine/platform/LogCapture.h"
#include "tests/engine/platform/TempFolder.h"

namespace tl {
namespace {

// Sets up two search folders that both hold shared.txt, so the order of the folders decides which
// copy is found.
class FileUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = files().getSearchPaths();
    assets.write("shared.txt", "from assets");
    assets.write("sounds/tap.mp3", "mp3");
    assets.write("..hidden", "dots");
    levels.write("shared.txt", "from levels");
    // The length is given because the content has a zero byte; without it the string would end
    // after "level". 5 + 1 + 4 + 1 makes 11.
    levels.write("mapsdat", std::string("level\0data\n", 11));
    // One path ends in a slash and the other does not; the lookups below expect a single separator
    // in both cases.
    files().setSearchPaths({assets.path(), levels.path() + "/"});
  }
  void TearDown() override {
    // The reads must finish first, since each one may still post a completion. Draining before
    // that could leave a callback for the next test.
    FileUtils::waitForAsyncReads();
    MainThreadQueue::getInstance().drain();
    files().setSearchPaths(saved);
  }
  static FileUtils& files() { return FileUtils::getInstance(); }

  test::TempFolder assets;
  test::TempFolder levels;
  std::vector<std::string> saved;
};

TEST_F(FileUtilsTest, LooksNamesUpInSearchPathOrder) {
  EXPECT_EQ(files().fullPathForFilename("shared.txt"), assets.file("shared.txt"));
  EXPECT_EQ(files().fullPathForFilename("mapsdat"), levels.file("mapsdat"));
  EXPECT_EQ(files().fullPathForFilename("sounds/tap.mp3"), assets.file("sounds/tap.mp3"));
  EXPECT_EQ(files().fullPathForFilename("./sounds/tap.mp3"), assets.path() + "/./sounds/tap.mp3");
  EXPECT_EQ(files().fullPathForFilename("..hidden"), assets.file("..hidden"));
  EXPECT_EQ(files().fullPathForFilename("missing"), "");
  EXPECT_EQ(files().fullPathForFilename("sounds"), "") << "a folder is not a file";
  EXPECT_TRUE(files().isFileExist("mapsdat"));
  EXPECT_FALSE(files().isFileExist("sounds"));

  files().addSearchPath(levels.path());
  // Setting the paths replaces the whole list, so the assets folder no longer hides the copy in
  // levels.
  files().setSearchPaths({levels.path()});
  EXPECT_EQ(files().fullPathForFilename("shared.txt"), levels.file("shared.txt"));
}

TEST_F(FileUtilsTest, NamesThatLeaveTheAssetFoldersAreRefusedWithOneWarningEach) {
  // Real files, so only the refusal can explain an empty answer.
  std::string outside = assets.write("sub/inner.txt", "x");
  // These are an absolute path, a climb into the sibling folder, ".." in the middle and at the
  // end, ".." alone, and a name with a zero byte inside. File calls stop at that byte, so the last
  // one would open shared.txt while seeming to end in .png.
  const std::string refused[] = {outside,
                                 "../" + std::filesystem::path(levels.path()).filename().string() + "/mapsdat",
                                 "sub/../shared.txt",
                                 "sub/..",
                                 "..",
                                 std::string("shared.txt\0.png", 15)};
  for (const auto& name : refused) {
    SCOPED_TRACE(name);
    test::LogCapture log;
    EXPECT_EQ(files().fullPathForFilename(name), "");
    EXPECT_FALSE(files().isFileExist(name));
    EXPECT_FALSE(files().getStringFromFile(name).has_value());
    // Three questions about the same name give one warning, so the refusal is remembered per name.
    EXPECT_EQ(log.messages().size(), 1u);
  }
  test::LogCapture log;
  EXPECT_EQ(files().fullPathForFilename(""), "");
  EXPECT_TRUE(log.messages().empty());
}

TEST_F(FileUtilsTest, ReadsWholeFilesByteForByte) {
  EXPECT_EQ(files().getStringFromFile("mapsdat"), std::string("level\0data\n", 11));
  EXPECT_EQ(files().getStringFromFile("shared.txt"), "from assets");
  EXPECT_FALSE(files().getStringFromFile("missing").has_value());
  // An empty file gives an empty string, which differs from the empty optional that means failure.
  EXPECT_EQ(FileUtils::readWholeFile(assets.write("empty", "")), "");
}

TEST_F(FileUtilsTest, ReadWholeFileAnswersNothingForFoldersAndPipes) {
  EXPECT_FALSE(FileUtils::readWholeFile(assets.path()).has_value());
  std::string fifo = assets.file("pipe");
  // Opening a pipe for reading normally waits for a writer, and here there is none.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(FileUtils::readWholeFile(fifo).has_value()) << "and it must not block";
}

TEST_F(FileUtilsTest, AsyncReadsCompleteOnTheMainThreadInRequestOrder) {
  struct Result {
    std::string name;
    bool ok;
    std::string contents;
    std::thread::id thread;
  };
  std::vector<Result> results;
  for (std::string name : {"mapsdat", "missing", "shared.txt", "../escape"}) {
    test::LogCapture quiet;
    // The callback keeps its own copy of the name but refers to results, so the queue has to be
    // drained before this function ends.
    files().getStringFromFileAsync(name, [&results, name](bool ok, std::string contents) {
      results.push_back({name, ok, std::move(contents), std::this_thread::get_id()});
    });
  }
  FileUtils::waitForAsyncReads();
  EXPECT_TRUE(results.empty()) << "completions wait for the main thread's drain";
  MainThreadQueue::getInstance().drain();

  ASSERT_EQ(results.size(), 4u);
  EXPECT_EQ(results[0].name, "mapsdat");
  EXPECT_TRUE(results[0].ok);
  EXPECT_EQ(results[0].contents, std::string("level\0data\n", 11));
  EXPECT_FALSE(results[1].ok);
  EXPECT_EQ(results[1].contents, "");
  EXPECT_EQ(results[2].contents, "from assets");
  // A refused name is answered through the callback in its turn, like a missing file, and not at
  // once.
  EXPECT_FALSE(results[3].ok);
  for (const auto& r : results) EXPECT_EQ(r.thread, std::this_thread::get_id());
}

TEST(MainThreadQueueTest, RunsTasksInPostingOrderAndDefersTasksPostedWhileDraining) {
  auto& queue = MainThreadQueue::getInstance();
  queue.drain();
  std::vector<int> ran;
  queue.post([&] { ran.push_back(1); });
  queue.post([&] {
    ran.push_back(2);
    // This task waits for the next drain, so a task that keeps posting itself cannot hold a drain
    // forever.
    queue.post([&] { ran.push_back(4); });
  });
  queue.post([&] { ran.push_back(3); });
  // An empty function would throw if it were called, so the queue has to cope with it without
  // upsetting the order.
  queue.post(nullptr);
  EXPECT_FALSE(queue.empty());
  queue.drain();
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(queue.empty());
  queue.drain();
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_TRUE(queue.empty());
}

TEST(MainThreadQueueTest, TasksPostedFromManyThreadsEachRunOnce) {
  auto& queue = MainThreadQueue::getInstance();
  queue.drain();
  constexpr int kThreads = 8;
  constexpr int kPerThread = 500;
  std::vector<int> hits(kThreads * kPerThread, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      // Each task has its own slot: thread 3 with i = 7 raises hits[1507]. Plain ints are enough,
      // because the tasks run in the drain on this thread and not where they were posted.
      for (int i = 0; i < kPerThread; ++i) queue.post([&hits, n = t * kPerThread + i] { ++hits[n]; });
    });
  for (auto& thread : threads) thread.join();
  queue.drain();
  // Only slots with exactly 1 are counted, so a lost task and a task run twice would both show.
  EXPECT_EQ(std::count(hits.begin(), hits.end(), 1), kThreads * kPerThread);
}

TEST(MainThreadQueueTest, AFailingTaskDoesNotDropTheOthers) {
  auto& queue = MainThreadQueue::getInstance();
  queue.drain();
  bool later = false;
  // The exception must stop inside the drain and become one log message, or the next task would
  // never run.
  queue.post([] { throw std::runtime_error("boom"); });
  queue.post([&] { later = true; });
  test::LogCapture log;
  queue.drain();
  EXPECT_TRUE(later);
  EXPECT_EQ(log.messages().size(), 1u);
}

}  // namespace
}  // namespace tl
