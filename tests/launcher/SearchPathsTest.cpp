/*
 * Runs a table of sources through searchPathsFor and compares the resulting folder lists. An
 * environment folder replaces the build folder of its own kind, while an installed layout keeps
 * its shared folders behind it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launcher/SearchPaths.h"

TEST(SearchPaths, EnvironmentFirstThenTheInstalledLayoutOrElseTheBuildFolders) {
  const struct {
    SearchPathSources sources;
    std::vector<std::string> expected;
  } cases[] = {
      {{"", "", "/b/assets", "/src/assets/levels", ""}, {"/b/assets", "/src/assets/levels"}},
      // Installed: its own data only (and whatever the environment names).
      {{"", "", "/b/assets", "/src/levels", "/usr/bin/", true},
       {"/usr/share/tubelinker/assets", "/usr/share/tubelinker/levels"}},
      {{"/env/a", "", "/b/assets", "/src/levels", "/usr/bin", true},
       {"/env/a", "/usr/share/tubelinker/levels", "/usr/share/tubelinker/assets"}},
      {{"/env/a", "", "/b/assets", "/src/levels", ""}, {"/env/a", "/src/levels"}},
      {{"/env/a", "/env/l", "/b/assets", "/src/levels", ""}, {"/env/a", "/env/l"}},
      {{"", "", "/b/assets", "/src/levels", "/opt/tl/bin/"},
       {"/b/assets", "/src/levels", "/opt/tl/share/tubelinker/assets", "/opt/tl/share/tubelinker/levels"}},
      // One folder named twice is searched once.
      {{"/same", "/same", "/b", "/c", ""}, {"/same"}},
  };
  // Vectors compare element by element, so the search order is checked too. A program in
  // /opt/tl/bin/ adds /opt/tl/share/tubelinker/assets and then levels, after the build folders.
  for (const auto& c : cases) EXPECT_EQ(searchPathsFor(c.sources), c.expected);
}
