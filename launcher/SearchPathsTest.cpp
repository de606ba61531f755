/*
 * Feeds searchPathsFor made-up sources and compares the full list, so order, length and dropped
 * duplicates are all checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launcher/SearchPaths.h"

// The rows leave installedLayoutExists at false, so build folders come before the share folders.
// In the fourth, "/opt/tl/bin/" becomes "/opt/tl/share/tubelinker".
TEST(SearchPaths, EnvironmentOverridesTheBuildFoldersAndTheInstalledLayoutComesLast) {
  const struct {
    SearchPathSources sources;
    std::vector<std::string> expected;
  } cases[] = {
      {{"", "", "/b/assets", "/src/assets/levels", ""}, {"/b/assets", "/src/assets/levels"}},
      {{"/env/a", "", "/b/assets", "/src/levels", ""}, {"/env/a", "/src/levels"}},
      {{"/env/a", "/env/l", "/b/assets", "/src/levels", ""}, {"/env/a", "/env/l"}},
      {{"", "", "/b/assets", "/src/levels", "/opt/tl/bin/"},
       {"/b/assets", "/src/levels", "/opt/tl/share/tubelinker/assets", "/opt/tl/share/tubelinker/levels"}},
      // One folder named twice is searched once.
      {{"/same", "/same", "/b", "/c", ""}, {"/same"}},
  };
  for (const auto& c : cases) EXPECT_EQ(searchPathsFor(c.sources), c.expected);
}
