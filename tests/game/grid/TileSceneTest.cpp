// Tiles in a running scene: their own touch listeners, animated turns, slides through real touches, and what
// leaving the scene undoes.
#include "engine/core/Director.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/sdl/TextureCache.h"
#include "tests/game/grid/GridTestSupport.h"
#include "tests/harness/HeadlessApp.h"
#include "tests/harness/LaunchArt.h"

namespace {

// Runs tiles inside a live scene so that touches pass through the dispatcher and turns and slides
// play as actions. A test loads a map, calls show, sends touches in scene coordinates and waits
// for the actions to end before comparing positions or rotations.
class TilesInScene : public GridTest {
 protected:
  TilesInScene() {
    // Tiles shown on a board build their sprites from the game's sheets.
    EXPECT_TRUE(tl::test::loadLaunchArt());
  }

  // Shows `map` on a board layer at the scene's origin.
  tl::Layer* show(GameMap& map) {
    tl::Layer* boardLayer = tl::Layer::create();
    boardLayer->setPosition(0.0f, 0.0f);
    map.setBoard(boardLayer);
    for (GameTile* t : map.tiles) {
      // Tiles that are not the one standing in their own cell are skipped, so nothing off the
      // board gets placed by accident.
      if (map.getTileAt(t->col, t->row) == t) {
        // Each tile is taken out and set again so that it joins the new board layer. setGameTileAt
        // counts rows from the bottom while t->row counts from the top: with two rows, row 0
        // becomes 1.
        map.setGameTileAt(nullptr, t->col, map.rows - 1 - t->row);
        map.setGameTileAt(t, t->col, map.rows - 1 - t->row);
      }
    }
    scene_ = tl::Scene::create();
    scene_->addChild(boardLayer);
    app.runScene(scene_);
    return boardLayer;
  }

  static tl::Vec2 centreOf(const GameMap& map, int c, int r) { return GameTile::cellCentre(c, r, map.rows); }

  // As a member, the app exists before the constructor body loads the sheets, and it is destroyed
  // before the GridTest base.
  tl::test::HeadlessApp app;
  tl::Scene* scene_ = nullptr;
};

TEST_F(TilesInScene, TapThroughTheDispatcherTurnsWithAnAnimation) {
  ASSERT_TRUE(app.isOpen());
  useWorld(6);  // colour connect on the grid: taps turn tiles
  GameMap& map = loadMap("x0y0i8x1y0i8", GameType::ColorTiles);
  show(map);
  GameTile* t = map.getTileAt(0, 0);
  ASSERT_TRUE(t->isTakingTouches());
  const int before = t->dir;
  app.touchBegan(centreOf(map, 0, 0));
  app.touchEnded(centreOf(map, 0, 0));
  // The logical turn changes with the touch itself, before any frame runs; only the drawn rotation
  // lags behind, so it is compared after the action has finished.
  EXPECT_EQ(t->dir, (before + 1) % 4);
  EXPECT_EQ(scene.updates, 1) << "the scene hears of the turn at once";
  ASSERT_TRUE(app.runUntil(30, [&] { return t->getNumberOfRunningActions() == 0; }));
  EXPECT_FLOAT_EQ(t->getRotation(), static_cast<float>(t->dir * 90));
}

TEST_F(TilesInScene, HintedAndBlocksTilesTakeNoTouches) {
  ASSERT_TRUE(app.isOpen());
  useWorld(6);
  GameMap& map = loadMap("x0y0i8x1y0i8", GameType::ColorTiles);
  map.tiles[1]->gotHint = true;  // locked before it enters; no hint look needed here
  show(map);
  EXPECT_TRUE(map.tiles[0]->isTakingTouches());
  EXPECT_FALSE(map.tiles[1]->isTakingTouches());

  useWorld(46);
  GameMap& blocks = loadMap("x0y0i1", GameType::Blocks);
  tl::Layer* boardLayer = tl::Layer::create();
  blocks.setBoard(boardLayer);
  blocks.setGameTileAt(nullptr, 0, 0);
  blocks.setGameTileAt(blocks.tiles[0], 0, 0);
  // The scene is already running, so adding the layer makes its tile enter at once, which is when
  // a listener would be registered.
  scene_->addChild(boardLayer);
  EXPECT_FALSE(blocks.tiles[0]->isTakingTouches()) << "the blocks board takes the touches itself";
  blocks.setBoard(nullptr);
}

TEST_F(TilesInScene, LeavingTheSceneRestoresTheFileTurnAndDropsTheListener) {
  ASSERT_TRUE(app.isOpen());
  useWorld(6);
  GameMap& map = loadMap("x0y0i8d2x1y0i8", GameType::ColorTiles);
  tl::Layer* boardLayer = show(map);
  GameTile* t = map.tiles[0];
  // Turn, overlay and child are all changed from their loaded state, so each check after the
  // removal proves a reset. The turn goes back to the 2 written in the map, not to 0.
  t->setDir(1);
  t->overlayColor = 31;
  t->addChild(tl::Node::create());
  boardLayer->removeChild(t);
  EXPECT_FALSE(t->isTakingTouches());
  EXPECT_EQ(t->dir, 2);
  EXPECT_FLOAT_EQ(t->getRotation(), 180.0f);
  EXPECT_EQ(t->getChildrenCount(), 0u);
  EXPECT_EQ(t->overlayColor, 0);
  map.setBoard(nullptr);
}

TEST_F(TilesInScene, DraggedTileSlidesIntoTheFreeCell) {
  ASSERT_TRUE(app.isOpen());
  useWorld(25);
  GameMap& map = loadMap("x0y0i1x2y0i1");
  show(map);
  GameTile* t = map.getTileAt(0, 0);
  // A release to the right rounds up to a full cell and is capped at one, so the tile lands in
  // column 1 without being dragged to its centre.
  app.drag(centreOf(map, 0, 0), centreOf(map, 0, 0) + tl::Vec2(70.0f, 0.0f));
  EXPECT_EQ(map.getTileAt(1, 0), t);
  EXPECT_EQ(t->col, 1);
  EXPECT_EQ(context.lastSound, SoundEffect::PlacePipe);
  ASSERT_TRUE(app.runUntil(30, [&] { return t->getNumberOfRunningActions() == 0; }));
  EXPECT_EQ(t->getPosition(), centreOf(map, 1, 0));

  // Column 2 holds the other tile, so the release step is 0 and the tile must end exactly on its
  // own centre again.
  app.drag(centreOf(map, 1, 0), centreOf(map, 1, 0) + tl::Vec2(90.0f, 0.0f));
  EXPECT_EQ(t->col, 1) << "the right neighbour is taken";
  ASSERT_TRUE(app.runUntil(30, [&] { return t->getNumberOfRunningActions() == 0; }));
  EXPECT_EQ(t->getPosition(), centreOf(map, 1, 0));
}

}  // namespace
