/*
 * Checks how a tile answers touches: which presses it accepts, what a tap does at once, and how a
 * slide follows the finger and snaps on release. The tests call the tile's handlers directly with
 * hand-made touches, then read the tile, the map and what the fixture's scene and context
 * recorded. Slide and drag tests choose a world with useWorld before they load a map.
 */
#include "engine/core/Touch.h"
#include "tests/game/grid/GridTestSupport.h"

namespace {

class TileTouch : public GridTest {
 protected:
  // A tile drawn with its centre at (500, 500) in world space.
  GameTile* placedTile(int id) {
    // The tile gets no parent here, so its position is also its world position, which the touch
    // coordinates below rely on.
    GameTile* t = GameTile::create();
    t->setID(id);
    t->createTileContent(1);
    t->setPosition(500.0f, 500.0f);
    return t;
  }

  static bool touch(GameTile* t, float x, float y) {
    tl::Touch finger(0, tl::Vec2(x, y));
    return t->handleTouchBegan(&finger);
  }

  // Releases a slide that moved (dx, dy) design pixels.
  static void slide(GameTile* t, float dx, float dy) {
    // The touch starts at the origin, so its new location equals the distance moved. The release
    // handler runs without a press before it.
    tl::Touch finger(0, tl::Vec2(0.0f, 0.0f));
    finger.setLocation(tl::Vec2(dx, dy));
    t->slideTouchEnded(&finger);
  }
};

TEST_F(TileTouch, HitAreaIsTheTileSquareScaledByZoomEdgesIncluded) {
  GameTile* t = placedTile(1);
  EXPECT_TRUE(touch(t, 550.0f, 450.0f));
  EXPECT_FALSE(touch(t, 551.0f, 500.0f));
  EXPECT_FALSE(touch(t, 500.0f, 449.0f));
  // Half a side is 50 at zoom 1, so 550 is in and 551 is out. At zoom 2 it is 100, which moves the
  // edge to 600.
  scene.zoom = 2.0f;
  EXPECT_TRUE(touch(t, 600.0f, 400.0f));
  EXPECT_FALSE(touch(t, 601.0f, 500.0f));
}

TEST_F(TileTouch, RefusedWhileTheSceneBlocksTilesOrAfterAHint) {
  GameTile* t = placedTile(1);
  scene.enabled = false;
  EXPECT_FALSE(touch(t, 500.0f, 500.0f));
  EXPECT_EQ(t->dir, 0);
  scene.enabled = true;
  t->setGotHint(true);
  EXPECT_FALSE(touch(t, 500.0f, 500.0f));
  EXPECT_EQ(t->dir, 0);
  // This case comes last because it removes the scene. It needs a new tile, as the first one
  // already refuses touches because of its hint.
  TileSceneDelegate::setCurrent(nullptr);
  GameTile* other = placedTile(1);
  EXPECT_FALSE(touch(other, 500.0f, 500.0f)) << "no scene, no touches";
}

TEST_F(TileTouch, TapTurnsTheTileAtOnce) {
  GameTile* t = placedTile(8);
  // Only the press is sent, so the turn cannot depend on a release.
  EXPECT_TRUE(touch(t, 500.0f, 500.0f));
  EXPECT_EQ(t->dir, 1);
  ASSERT_EQ(scene.touched.size(), 1u);
  EXPECT_EQ(scene.touched[0], t);
  EXPECT_EQ(scene.updates, 1);
}

TEST_F(TileTouch, SlideWorldTakesTouchesOnlyOnLooseTiles) {
  useWorld(26);
  // Starts from a leftover axis, so that the reset to 0 is visible.
  context.axis = 2;
  EXPECT_TRUE(touch(placedTile(1), 500.0f, 500.0f));
  EXPECT_EQ(context.axis, 0) << "a new slide starts without an axis";
  EXPECT_FALSE(touch(placedTile(0), 500.0f, 500.0f)) << "end pieces are fixed";
  EXPECT_FALSE(touch(placedTile(15), 500.0f, 500.0f));
  EXPECT_TRUE(scene.touched.empty()) << "a slide does not turn anything";
}

TEST_F(TileTouch, ReleasedSlideSnapsIntoAFreeNeighbour) {
  useWorld(25);
  GameMap& map = loadMap("x0y0i1x2y0i1");
  ASSERT_EQ(map.cols, 3);
  GameTile* left = map.getTileAt(0, 0);
  ASSERT_NE(left, nullptr);

  slide(left, -10.0f, 0.0f);  // no column to the left
  EXPECT_EQ(left->col, 0);
  slide(left, 10.0f, 0.0f);  // a tenth of a cell right is enough
  EXPECT_EQ(left->col, 1);
  EXPECT_EQ(map.getTileAt(1, 0), left);
  EXPECT_EQ(map.getTileAt(0, 0), nullptr);
  EXPECT_EQ(scene.updates, 1);
  EXPECT_EQ(context.lastSound, SoundEffect::PlacePipe);
  EXPECT_EQ(left->getPosition(), GameTile::cellCentre(1, 0, 1));

  slide(left, 60.0f, 0.0f);  // the right neighbour is taken
  EXPECT_EQ(left->col, 1);
  // Column 0 is free again here, so distance alone stops the move: 10 to the left is too little,
  // 30 is enough.
  slide(left, -10.0f, 0.0f);  // a short move left stays
  EXPECT_EQ(left->col, 1);
  slide(left, -30.0f, 5.0f);
  EXPECT_EQ(left->col, 0);
  EXPECT_EQ(scene.updates, 2);
}

TEST_F(TileTouch, VerticalSlideCountsScreenUpAsRowMinusOne) {
  useWorld(27);
  GameMap& map = loadMap("x0y0i1x0y2i1");
  ASSERT_EQ(map.rows, 3);
  GameTile* bottom = map.getTileAt(0, 2);
  ASSERT_NE(bottom, nullptr);
  // Rows count downwards while y grows upwards, so a positive dy leads from row 2 to row 1.
  slide(bottom, 0.0f, 5.0f);  // up, even a little
  EXPECT_EQ(bottom->row, 1);
  slide(bottom, 0.0f, 80.0f);  // row 0 is taken
  EXPECT_EQ(bottom->row, 1);
  slide(bottom, 0.0f, -80.0f);
  EXPECT_EQ(bottom->row, 2);
  EXPECT_EQ(map.getTileAt(0, 2), bottom);
}

TEST_F(TileTouch, FollowingFingerStaysWithinOneCellOnTheLockedAxis) {
  useWorld(25);
  GameMap& map = loadMap("x0y1i1x1y0i1x2y1i1");  // a free cell on the tile's right, one above it
  GameTile* t = map.getTileAt(0, 1);
  ASSERT_NE(t, nullptr);
  const tl::Vec2 centre = GameTile::cellCentre(0, 1, map.rows);
  tl::Touch finger(0, tl::Vec2(0.0f, 0.0f));
  // 250 to the right is cut to one cell, 100, and the 10 upwards are dropped once the horizontal
  // axis is chosen.
  finger.setLocation(tl::Vec2(250.0f, 10.0f));
  t->handleTouchMoved(&finger);
  EXPECT_EQ(context.axis, 1);
  EXPECT_EQ(t->getPosition(), centre + tl::Vec2(100.0f, 0.0f));
  // Vertical movement is larger now and the cell above is free, so only the axis kept from the
  // first move stops the tile from going up.
  finger.setLocation(tl::Vec2(-30.0f, 200.0f));  // the axis stays horizontal; nothing free to the left
  t->handleTouchMoved(&finger);
  EXPECT_EQ(t->getPosition(), centre);
}

TEST_F(TileTouch, DragModeTapSendsAPlacedPieceBackToTheTray) {
  useWorld(22);
  GameMap& map = loadMap("x0y0i0d3x1y0i1x2y0i0d1");
  GameTile* hole = map.tiles[1];
  ASSERT_TRUE(hole->flagH) << "the unmarked straight waits in the tray";
  ASSERT_EQ(map.getTileAt(1, 0), nullptr);
  // The placed piece is a second tile made from the tray piece, so the tap has to report the tray
  // piece's ID.
  GameTile* placed = GameTile::create(hole);
  map.setGameTileAt(placed, 1, 0);
  ASSERT_EQ(map.getTileAt(1, 0), placed);

  placed->itemTouched();
  EXPECT_EQ(map.getTileAt(1, 0), nullptr);
  ASSERT_EQ(scene.returned.size(), 1u);
  EXPECT_EQ(scene.returned[0], hole->tileID);
  EXPECT_EQ(scene.updates, 1);
  EXPECT_EQ(scene.labelUpdates, 1);
}

}  // namespace
