// Generation is reproducible: a seed gives the same levels whatever the machine or the number of threads.
#include "tests/tools/levelgen/LevelgenTestSupport.h"
#include "tools/levelgen/Generate.h"
#include "tools/levelgen/LevelSet.h"

namespace levelgen {
namespace {

TEST(Generator, SameSeedSameFilesWhateverTheThreads) {
  GenerateOptions one;
  one.mapsPerWorld = 2;
  one.threads = 1;
  GenerateOptions many = one;
  many.threads = 4;
  const LevelFiles a = renderLevelSet(generateLevelSet(one));
  const LevelFiles b = renderLevelSet(generateLevelSet(many));
  EXPECT_EQ(a.registry, b.registry);
  EXPECT_EQ(a.data, b.data);
  EXPECT_EQ(a.solutions, b.solutions);
}

// The committed files are exactly what the generator makes: a faster search or a refactoring that changes
// any level (and so the saved progress keyed by its name) shows up here.
TEST(Generator, RegeneratesTheCommittedSetByteForByte) {
  GenerateOptions options;
  options.threads = 0;
  const LevelFiles made = renderLevelSet(generateLevelSet(options));
  const std::filesystem::path folder = test::shippedLevelFolder();
  EXPECT_TRUE(made.registry == test::readText(folder / kRegistryFile)) << "the registry differs";
  EXPECT_TRUE(made.solutions == test::readText(folder / kSolutionsFile)) << "the solutions differ";
  const std::string shipped = test::readText(folder / kDataFile);
  ASSERT_FALSE(shipped.empty());
  if (made.data != shipped) {
    // Name the first map line that differs rather than printing megabytes.
    size_t line = 1, at = 0;
    while (at < made.data.size() && at < shipped.size() && made.data[at] == shipped[at])
      line += made.data[at++] == '\n';
    ADD_FAILURE() << "the level data differs from line " << line;
  }
}

TEST(Generator, EachMapFollowsItsOwnSeed) {
  const std::vector<WorldPlan> plans = worldPlans();
  for (int w : {2, 6, 10, 14, 18, 22, 26}) {
    const Level a = generateMap(plans[static_cast<size_t>(w)], 7, 100, kSetSeed);
    const Level again = generateMap(plans[static_cast<size_t>(w)], 7, 100, kSetSeed);
    const Level other = generateMap(plans[static_cast<size_t>(w)], 7, 100, kSetSeed + 1);
    EXPECT_EQ(a.tiles, again.tiles) << "world " << w;
    EXPECT_EQ(a.side, again.side) << "world " << w;
    EXPECT_NE(a.tiles, other.tiles) << "world " << w;
  }
}

TEST(Generator, TheRegistryKeepsEveryWorldEvenWhenEmpty) {
  GenerateOptions options;
  options.mapsPerWorld = 1;
  options.onlyWorld = 29;
  const std::vector<WorldEntry> worlds = generateLevelSet(options);
  ASSERT_EQ(worlds.size(), 53u);
  for (size_t w = 0; w < worlds.size(); ++w) EXPECT_EQ(worlds[w].maps.empty(), w != 29) << worlds[w].name;
  const std::string registry = renderLevelSet(worlds).registry;
  EXPECT_NE(registry.find("<world name=\"w45\">\n  </world>"), std::string::npos);
}

}  // namespace
}  // namespace levelgen
