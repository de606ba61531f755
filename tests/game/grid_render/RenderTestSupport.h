#pragma once
// Shared fixture of the drawing tests: the real engine headless with the game's sprite sheets loaded, a plain grid
// context and look (no database), and maps built from level text or from the shipped levels.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "game/data/WorldTables.h"
#include "game/grid/GameMap.h"
#include "game/grid/GameTile.h"
#include "game/grid/GridContext.h"
#include "game/grid/GridLook.h"
#include "tests/harness/HeadlessApp.h"

namespace tl {
class Sprite;
}

class RenderTest : public ::testing::Test {
 protected:
  explicit RenderTest(const tl::test::HeadlessApp::Options& options = {});
  ~RenderTest() override;

  // Selects a world, its game type and its cell size.
  void useWorld(int world, int mapIndex = 5);
  // A map parsed from `slice` for the active world's game type (not prepared: getBatchedMap does that).
  GameMap& parseMap(const std::string& slice);
  // The slice of shipped map `map` of world `world` (empty when the level files cannot be read).
  static std::string shippedSlice(int world, int map);

  // The frame a sprite shows, by name among the names the tile renderer asks for ("?" when none matches).
  static std::string frameNameOf(const tl::Sprite* sprite);
  // The children of `node` with a tag in [lo, hi], in child order.
  static std::vector<tl::Node*> childrenTagged(const tl::Node* node, int lo, int hi);

  // The context and look outlive the app: tearing the scene down runs the tiles' exit hooks, which read them.
  StaticGridContext context;
  StaticGridLook look;

 private:
  ScopedGridContext contextScope_;
  ScopedGridLook lookScope_;

 protected:
  tl::test::HeadlessApp app;
  bool sheetsLoaded = false;

 private:
  std::vector<std::unique_ptr<GameMap>> maps_;
};
