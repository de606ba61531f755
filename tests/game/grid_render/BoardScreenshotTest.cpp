// Whole boards of the four tile modes, drawn from shipped levels before and after solving, saved as PNGs in
// grid_render/ of the build folder for review. Each solved board must also pass its mode's solved check, so the
// pictures show real solutions.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "tests/game/grid_render/RenderTestSupport.h"

namespace {

tl::test::HeadlessApp::Options screenshotSize() {
  tl::test::HeadlessApp::Options options;
  options.width = 720;
  options.height = 1280;
  return options;
}

struct Shot {
  const char* name;
  int world;
  int map;
  int schemeIndex;
  bool lightsOn;
};

class BoardScreenshots : public RenderTest {
 protected:
  BoardScreenshots() : RenderTest(screenshotSize()) {}

  // Builds the board of `shot`, shows it on the scene's background and saves it; `solve` runs before the picture.
  void shoot(const Shot& shot, const char* state, const std::function<void(GameMap&)>& solve) {
    useWorld(shot.world, shot.map);
    look.lights = shot.lightsOn;
    look.schemeIndex = shot.schemeIndex;
    const std::string slice = shippedSlice(shot.world, shot.map);
    ASSERT_FALSE(slice.empty()) << "no shipped level " << shot.world << "/" << shot.map;
    GameMap& map = parseMap(slice);
    tl::Node* board = map.getBatchedMap(context.type, false);
    ASSERT_NE(board, nullptr);
    if (solve) solve(map);
    const bool solved = map.getIsSolved(context.type);
    if (solve) {
      EXPECT_TRUE(solved) << shot.name << ": the solution does not solve the board";
    }
    recolour(board);

    tl::Scene* scene = tl::Scene::create();
    const tl::Size visible = scene->getContentSize();
    scene->addChild(tl::LayerColor::create(tl::Color4B(look.colorScheme()[0], 255)), -1);
    const tl::Size size = board->getContentSize();
    const float fit = std::min(0.92f * visible.width / size.width, 0.7f * visible.height / size.height);
    board->setScale(std::min(fit, 1.0f));
    board->setAnchorPoint(tl::Vec2(0.5f, 0.5f));
    board->setIgnoreAnchorPointForPosition(false);
    board->setPosition(visible.width / 2, visible.height / 2);
    scene->addChild(board);
    app.runScene(scene);
    app.step(2);

    const std::filesystem::path dir = TL_RENDER_OUT_DIR;
    std::filesystem::create_directories(dir);
    const std::string file = (dir / (std::string(shot.name) + "_" + state + ".png")).string();
    EXPECT_TRUE(app.saveScreenshot(file)) << file;
  }

  // What the scene does after every change: every tile's sprites take the colours of their (re-walked) tags.
  static void recolour(tl::Node* board) {
    for (tl::Node* child : board->getChildren()) {
      if (auto* tile = dynamic_cast<GameTile*>(child)) tile->updateSpriteColors();
    }
  }

  static void turnToSolution(GameMap& map) {
    for (GameTile* tile : map.tiles) tile->setDir(tile->solutionDir);
  }

  // Every tray piece goes into its own cell, turned as solved.
  static void placeTrayPieces(GameMap& map) {
    for (GameTile* tile : map.tiles) {
      if (!tile->flagH) continue;
      tile->setDir(tile->solutionDir);
      map.setGameTileAt(tile, tile->col, map.rows - 1 - tile->row);
    }
  }

  // The slides of the level's stored solution ("slide wNN mNNN c,r>c,r ...").
  static void slideSolution(GameMap& map, int world, int mapIndex) {
    const char* dir = std::getenv("TL_LEVEL_DIR");
    ASSERT_NE(dir, nullptr);
    std::ifstream in(std::string(dir) + "/solutions.txt");
    char prefix[32];
    std::snprintf(prefix, sizeof prefix, "slide w%02d m%03d ", world, mapIndex);
    std::string line;
    while (std::getline(in, line)) {
      if (line.rfind(prefix, 0) != 0) continue;
      std::istringstream moves(line.substr(std::string(prefix).size()));
      int c = 0, r = 0, c2 = 0, r2 = 0;
      char comma = 0, arrow = 0;
      while (moves >> c >> comma >> r >> arrow >> c2 >> comma >> r2) {
        GameTile* tile = map.getTileAt(c, r);
        ASSERT_NE(tile, nullptr) << "no tile at " << c << "," << r;
        ASSERT_TRUE(map.moveTileToNewPosition(tile, c, r, c2, r2));
        tile->col = c2;
        tile->row = r2;
        tile->setPosition(GameTile::cellCentre(c2, r2, map.rows));
      }
      return;
    }
    FAIL() << "no stored solution for " << prefix;
  }
};

const Shot kLoops{"loops", 2, 50, 3, true};
const Shot kColorLoops{"color_loops", 10, 70, 11, true};
const Shot kColorLoopsDark{"color_loops_dark", 10, 70, 11, false};
const Shot kPipeConnect{"pipe_connect", 22, 70, 11, true};
const Shot kSlide{"slide", 26, 50, 11, true};

TEST_F(BoardScreenshots, Loops) {
  ASSERT_TRUE(sheetsLoaded);
  shoot(kLoops, "unsolved", nullptr);
  shoot(kLoops, "solved", turnToSolution);
}

TEST_F(BoardScreenshots, ColorLoops) {
  ASSERT_TRUE(sheetsLoaded);
  shoot(kColorLoops, "unsolved", nullptr);
  shoot(kColorLoops, "solved", turnToSolution);
  shoot(kColorLoopsDark, "solved", turnToSolution);
}

TEST_F(BoardScreenshots, PipeConnect) {
  ASSERT_TRUE(sheetsLoaded);
  shoot(kPipeConnect, "unsolved", nullptr);
  shoot(kPipeConnect, "solved", placeTrayPieces);
}

TEST_F(BoardScreenshots, Slide) {
  ASSERT_TRUE(sheetsLoaded);
  shoot(kSlide, "unsolved", nullptr);
  shoot(kSlide, "solved", [](GameMap& map) { slideSolution(map, kSlide.world, kSlide.map); });
}

}  // namespace
