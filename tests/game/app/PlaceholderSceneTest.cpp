/*
 * Checks the placeholder overview scene against a registry the test writes itself. The registry
 * goes into a folder that openApp is then pointed at, the database reads it, and
 * registryOverviewLines turns the database into one line per world. The same lines then serve as
 * the keys for finding the scene's labels and checking that each lies on the screen.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Scene.h"
#include "game/app/PlaceholderScenes.h"
#include "game/data/GameDB.h"
#include "game/data/WorldTables.h"
#include "tests/game/app/StartupTestSupport.h"

namespace {

using PlaceholderSceneTest = StartupTest;

// A registry of every known world plus one the tables do not know; world i has i % 4 maps.
void writeRegistry(const std::filesystem::path& folder, int worlds) {
  std::filesystem::create_directories(folder);
  std::ofstream registry(folder / "mapsreg.mdata");
  registry << "<registry>\n";
  for (int w = 0; w < worlds; ++w) {
    registry << "<world name=\"w" << w << "\"/>\n";
    for (int m = 0; m < w % 4; ++m) registry << "<map name=\"m" << m << "\" s=\"0\" l=\"1\"/>\n";
  }
  registry << "</registry>\n";
  // This unnamed stream closes at the end of the statement and the registry's on return, so both
  // files are complete before openApp runs.
  std::ofstream(folder / "mapsdat") << "x";
}

}  // namespace

TEST_F(PlaceholderSceneTest, ListsEveryRegistryWorldWithItsModeGameTypeAndMapsOnScreen) {
  const std::filesystem::path levels = std::filesystem::path(dataDir_) / "levels";
  // The extra world has index kWorldCount, 53, one past the end of the tables, which exercises the
  // "unknown mode" line.
  writeRegistry(levels, kWorldCount + 1);
  openApp({levels.string()});
  const GameDB& db = *GameDB::getInstance();

  const std::vector<std::string> lines = registryOverviewLines(db);
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kWorldCount + 1));
  // The map counts follow from w % 4: 22 gives 2, while 33 and 53 give 1 and so the singular
  // "map".
  EXPECT_EQ(lines[22], "world 22: Pipe Connect, game type 7, 2 maps");
  EXPECT_EQ(lines[33], "world 33: Cross Path, game type 11, 1 map");
  EXPECT_EQ(lines[kWorldCount], "world 53: unknown mode, game type 0, 1 map");
  for (int w = 0; w < kWorldCount; ++w) {
    // The comma belongs to the search: without it "game type 1" would also match "game type 11".
    EXPECT_NE(lines[w].find("game type " + std::to_string(worldGameTypes[w]) + ","), std::string::npos) << lines[w];
  }

  app_->runScene(createRegistryOverviewScene());
  const tl::Size visible = tl::Director::getInstance().getVisibleSize();
  const tl::Rect screen(0, 0, visible.width, visible.height);
  for (const std::string& line : lines) {
    tl::Label* label = findLabel(line);
    ASSERT_NE(label, nullptr) << line;
    const tl::Rect box = label->getBoundingBox();
    EXPECT_TRUE(screen.containsPoint({box.getMinX(), box.getMinY()}) &&
                screen.containsPoint({box.getMaxX(), box.getMaxY()}))
        << line << " lies off the screen";
  }
}
