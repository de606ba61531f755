// Which frames a tile is drawn from, how each piece is turned, where its shadows fall, and the pictures other
// boards make from a tile.
#include <cmath>
#include <sstream>

#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"
#include "game/grid/TileSpriteTag.h"
#include "game/grid/TileTables.h"
#include "tests/game/grid_render/RenderTestSupport.h"

namespace {

// The defaulted comparison lets whole vectors of pieces be checked with one EXPECT_EQ, so a wrong
// frame, turn, tag, order or count all fail alike. The rotation is the piece's own, in degrees,
// without the tile's turn.
struct Piece {
  std::string frame;
  int rotation;
  int tag;
  bool operator==(const Piece&) const = default;
};

std::string describe(const std::vector<Piece>& pieces) {
  std::ostringstream out;
  for (const Piece& p : pieces) out << "[" << p.frame << " at " << p.rotation << ", tag " << p.tag << "] ";
  return out.str();
}

// Chooses the children that draw the line and leaves out the rest, such as shadows. The first test
// is a range, so it relies on the tags from Line0 to BorderLine1 being numbered without a foreign
// tag between them; the other three are matched singly.
bool isLineTag(int tag) {
  return (tag >= TileSpriteTag::Line0 && tag <= TileSpriteTag::BorderLine1) || tag == TileSpriteTag::FlowSecondLayer ||
         tag == TileSpriteTag::Overlay || tag == TileSpriteTag::SecondOverlay;
}

class TileSprites : public RenderTest {
 protected:
  // The world is selected before the tile exists, because the context is shared by the whole
  // fixture. A later call with another world therefore changes what earlier tiles read as well.
  // The native cell is set to the same place as the current one, as for a tile that has not been
  // moved.
  GameTile* makeTile(int world, int id, int d, int c = 0, int r = 0) {
    useWorld(world);
    GameTile* tile = GameTile::create();
    tile->setID(id);
    tile->setDir(d);
    tile->col = tile->nativeCol = c;
    tile->row = tile->nativeRow = r;
    return tile;
  }

  // Keeps child order, so an expected list also fixes the order in which the pieces were added.
  // Rotations are cut to whole degrees by the cast, which is exact for the quarter turns used
  // here.
  std::vector<Piece> linePieces(GameTile* tile) {
    std::vector<Piece> pieces;
    for (tl::Node* child : tile->getChildren()) {
      if (!isLineTag(child->getTag())) continue;
      pieces.push_back(
          {frameNameOf(dynamic_cast<tl::Sprite*>(child)), static_cast<int>(child->getRotation()), child->getTag()});
    }
    return pieces;
  }

  // Where a child of the tile shows up on the board, relative to the tile's centre.
  static tl::Vec2 screenOffset(const GameTile* tile, const tl::Node* child) {
    // Both points go through the tile's own transform before they are subtracted. The tile's
    // position cancels out and its rotation is already applied, so the result is measured along
    // the board's axes however the tile is turned.
    const tl::Vec2 at = tile->convertToWorldSpace(child->getPosition());
    const tl::Vec2 centre = tile->convertToWorldSpace(tl::Vec2(0, 0));
    return {at.x - centre.x, at.y - centre.y};
  }
};

struct SpriteCase {
  std::string what;
  int world;
  int family;
  int shape;
  int dir;
  std::vector<Piece> pieces;
};

TEST_F(TileSprites, EachShapeIsLaidOutFromItsSkinsPieces) {
  // Every expectation below names a frame from the loaded sheets, so without them the test stops
  // here instead of failing once per case.
  ASSERT_TRUE(sheetsLoaded);
  const std::vector<SpriteCase> cases = {
      {"a straight", 1, 3, 1, 1, {{"tLoops1.png", 0, 0}}},
      {"a three-way from a straight and a corner",
       2,
       4,
       2,
       0,
       {{"tLoopsRails1.png", 0, 0}, {"tLoopsRails2.png", 180, 0}}},
      {"a four-way of pipe shapes",
       2,
       4,
       4,
       3,
       {{"tLoopsRails1.png", 0, 0}, {"tLoopsRails2.png", 0, 0}, {"tLoopsRails2.png", 180, 0}}},
      {"two corners on two segments", 1, 3, 9, 2, {{"tLoops2.png", 0, 0}, {"tLoops2.png", 180, 1}}},
      {"a crossing on a shadowed board needs no border", 1, 3, 14, 0, {{"tLoops1.png", 90, 0}, {"tLoops1.png", 0, 1}}},
      {"a crossing without shadows cuts a gap with a border piece",
       5,
       2,
       14,
       1,
       {{"t90rails1.png", 90, 0}, {"t90railsBorder1.png", 0, 3}, {"t90rails1.png", 0, 1}}},
      {"a three-way corner pair without shadows",
       5,
       2,
       10,
       0,
       {{"t90rails2.png", 0, 0}, {"t90railsBorder2.png", 90, 2}, {"t90rails2.png", 90, 0}}},
      {"the sliding skin turns its corner", 25, 7, 8, 2, {{"slideThePipe2.png", 90, 0}}},
      {"and its end", 25, 7, 0, 0, {{"slideThePipe3.png", 90, 0}}},
      {"but not its straight", 25, 7, 1, 0, {{"slideThePipe1.png", 0, 0}}},
      {"the drag skin turns its end", 21, 8, 0, 3, {{"dragMode4.png", 90, 0}}},
      {"family 9 shares the drag frames and their turn", 1, 9, 0, 0, {{"dragMode4.png", 90, 0}}},
      {"family 9's corner is not turned", 1, 9, 8, 0, {{"dragMode2.png", 0, 0}}},
      {"families above 10 fall back to the flow skin", 1, 12, 2, 0, {{"flow1.png", 0, 0}, {"flow2.png", 180, 0}}},
      {"colour connect draws a second colour layer",
       41,
       12,
       1,
       0,
       {{"flow1_1.png", 0, 0}, {"flow1_2.png", 0, TileSpriteTag::FlowSecondLayer}}},
      {"one line adds its overlay pieces",
       38,
       10,
       8,
       1,
       {{"onelinePath3.png", 0, 0}, {"onelinePathAddition3.png", 0, TileSpriteTag::Overlay}}},
  };
  for (const SpriteCase& c : cases) {
    // An id packs family and shape as family * 20 + shape: family 3 with shape 9 is 69, family 12
    // with shape 1 is 241.
    GameTile* tile = makeTile(c.world, c.family * 20 + c.shape, c.dir);
    tile->createTileContent(1);
    const std::vector<Piece> got = linePieces(tile);
    EXPECT_EQ(got, c.pieces) << c.what << ": got " << describe(got);
    // The direction turns the tile node as a whole, a quarter per step, so direction 3 gives 270.
    // That is why the piece rotations in the table stay separate from the direction beside them.
    EXPECT_FLOAT_EQ(tile->getRotation(), static_cast<float>(c.dir * 90)) << c.what;
  }
}

TEST_F(TileSprites, FamilyNineEndsOpenDownwardLikeEveryEndCap) {
  // The frame is drawn open to the right; both drag families turn it a quarter clockwise so it opens downward.
  ASSERT_TRUE(sheetsLoaded);
  // Shape 0 makes the ids 160 and 180. The tile's direction is 0 in both, so the 90 degrees found
  // on the sprite come from the skin and not from the tile.
  for (int family : {8, 9}) {
    GameTile* tile = makeTile(family == 8 ? 21 : 1, family * 20, 0);
    tl::Sprite* end = tile->getTileSpr(2, false, 0, 0);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(frameNameOf(end), "dragMode4.png");
    EXPECT_FLOAT_EQ(end->getRotation(), 90.0f) << "family " << family;
  }
}

TEST_F(TileSprites, ShadowsFallStraightDownWhateverTheTurn) {
  ASSERT_TRUE(sheetsLoaded);
  for (int d = 0; d < 4; ++d) {
    // Id 69 is the shape with two corners on two segments, hence the two shadows of each kind
    // expected below.
    GameTile* tile = makeTile(1, 3 * 20 + 9, d);
    tile->createTileContent(3);
    // The lower bound comes first, so the tag ending in 1 must have the smaller number of the two;
    // with the bounds swapped the range would be empty.
    std::vector<tl::Node*> drops = childrenTagged(tile, TileSpriteTag::DropShadow1, TileSpriteTag::DropShadow0);
    std::vector<tl::Node*> walls = childrenTagged(tile, TileSpriteTag::WallShadow1, TileSpriteTag::WallShadow0);
    ASSERT_EQ(drops.size(), 2u) << "one drop shadow per corner";
    ASSERT_EQ(walls.size(), 2u) << "one wall shadow per corner";
    // The offset on the board has to be (0, -8) for every direction, so the position inside the
    // tile must undo the turn. At direction 1, a quarter clockwise, a local offset of (8, 0) ends
    // up as (0, -8) on the board.
    for (tl::Node* shadow : drops) {
      const tl::Vec2 off = screenOffset(tile, shadow);
      EXPECT_NEAR(off.x, 0.0f, 1e-3f) << "dir " << d;
      EXPECT_NEAR(off.y, -8.0f, 1e-3f) << "dir " << d;
    }
    for (tl::Node* shadow : walls) {
      const tl::Vec2 off = screenOffset(tile, shadow);
      EXPECT_NEAR(off.x, 0.0f, 1e-3f) << "dir " << d;
      EXPECT_NEAR(off.y, -16.0f, 1e-3f) << "dir " << d;
    }
    // Turned afterwards, the shadows follow.
    tile->setDir((d + 1) % 4);
    // The nodes collected before the turn are measured again, so setDir has to move the existing
    // shadows and not replace them. Starting from 3 the direction wraps to 0.
    for (tl::Node* shadow : drops) EXPECT_NEAR(screenOffset(tile, shadow).y, -8.0f, 1e-3f) << "turned from " << d;
  }
}

TEST_F(TileSprites, ShadowsAreLeftOutWhileTheBoardHasThemOff) {
  ASSERT_TRUE(sheetsLoaded);
  struct Case {
    bool tiles, walls;
    std::size_t drops, wallCount;
  };
  // Tile shadows and wall shadows are switched separately: the first row keeps both drop shadows
  // while the walls disappear. The look is set before the tile builds its content, since that is
  // when the shadows are made.
  for (const Case& c : {Case{true, false, 2, 0}, Case{false, false, 0, 0}, Case{true, true, 2, 2}}) {
    look.setShadowUsage(c.tiles, c.walls);
    GameTile* tile = makeTile(1, 3 * 20 + 9, 0);
    tile->createTileContent(1);
    EXPECT_EQ(childrenTagged(tile, TileSpriteTag::DropShadow1, TileSpriteTag::DropShadow0).size(), c.drops)
        << c.tiles << c.walls;
    EXPECT_EQ(childrenTagged(tile, TileSpriteTag::WallShadow1, TileSpriteTag::WallShadow0).size(), c.wallCount)
        << c.tiles << c.walls;
  }
  // Worlds whose tiles have no shadows at all draw none, whatever the board allows.
  look.setShadowUsage(true, true);
  GameTile* slide = makeTile(25, 7 * 20 + 1, 0);
  slide->createTileContent(1);
  // One range is used for both kinds of shadow, which needs the wall tags to be numbered below the
  // drop tags.
  EXPECT_TRUE(childrenTagged(slide, TileSpriteTag::WallShadow1, TileSpriteTag::DropShadow0).empty());
}

TEST_F(TileSprites, TheMiniatureShowsThePieceInOneColourAtItsFileTurn) {
  ASSERT_TRUE(sheetsLoaded);
  // The direction is 0 while loadDir is 3, so the 270 degrees expected of the picture can only
  // come from loadDir. The two colour tags differ from each other, yet both pieces must show the
  // colour for tag 0.
  GameTile* tile = makeTile(21, 8 * 20 + 9, 0, 2, 1);
  tile->loadDir = 3;
  tile->colorTags = {16, 2};
  tl::Layer* mini = tile->createMiniatureImage(4);
  ASSERT_NE(mini, nullptr);
  EXPECT_FLOAT_EQ(mini->getRotation(), 270.0f);
  EXPECT_EQ(mini->getPosition(), tl::Vec2(2 * 192.0f, 2 * 192.0f));
  // The shape has two segments and so two pieces, but in the picture both carry tag 0 where the
  // tile itself would number them 0 and 1.
  ASSERT_EQ(mini->getChildrenCount(), 2u);
  for (tl::Node* piece : mini->getChildren()) {
    EXPECT_EQ(piece->getTag(), 0);
    EXPECT_EQ(piece->getColor(), tile->lineColorForTag(0)) << "both segments in the neutral line colour";
  }
}

TEST_F(TileSprites, BlocksPicturesAreOutlinesInBlocksColours) {
  ASSERT_TRUE(sheetsLoaded);
  GameTile* corner = makeTile(46, 40 * 20 + 8, 1, 1, 0);
  corner->solutionDir = 6;  // sides down and right: a corner turned once
  tl::Node* outline = corner->getShadowTileContent(2, false);
  ASSERT_NE(outline, nullptr);
  EXPECT_EQ(outline->getTag(), TileSpriteTag::Overlay);
  EXPECT_EQ(outline->getPosition(), GameTile::cellCentre(1, 0, 2));
  EXPECT_FLOAT_EQ(outline->getRotation(), 90.0f);
  // Children are told apart by tag: 1 is the dot, anything else counts as a line. A corner with
  // two open sides needs two lines and a single dot where they meet.
  int lines = 0;
  int dots = 0;
  for (tl::Node* child : outline->getChildren()) {
    if (child->getTag() == 1) {
      ++dots;
      EXPECT_EQ(child->getColor(), look.blocksColor(0));
      EXPECT_FLOAT_EQ(child->getScaleX(), 1.0f);
    } else {
      ++lines;
      EXPECT_EQ(frameNameOf(dynamic_cast<tl::Sprite*>(child)), "lineBlocksLine.png");
      EXPECT_EQ(child->getColor(), look.blocksColor(1));
      EXPECT_FLOAT_EQ(child->getScaleX(), 0.75f);
    }
  }
  EXPECT_EQ(lines, 2);
  EXPECT_EQ(dots, 1);

  tl::Node* slot = corner->getShadowTileContent(0, true);
  ASSERT_NE(slot, nullptr);
  // The expected turn is looked up from the side mask 6, the value stored in solutionDir, so the
  // slot has to agree with the pose table.
  EXPECT_FLOAT_EQ(slot->getRotation(), static_cast<float>(TileTables::poseForMask(6).dir * 90));
  tl::Node* tray = corner->getBlocksTileContent();
  // In the tray the dot shrinks evenly to a half, while the lines keep three quarters of their
  // width and only half of their length scale.
  for (tl::Node* child : tray->getChildren()) {
    const bool dot = child->getTag() == 1;
    EXPECT_FLOAT_EQ(child->getScaleX(), dot ? 0.5f : 0.75f);
    EXPECT_FLOAT_EQ(child->getScaleY(), 0.5f);
  }
  tl::Node* preview = corner->getBlocksPreviewTileContent();
  ASSERT_NE(preview->getChildByTag(TileSpriteTag::BlocksPreview), nullptr);
  // The preview scales lines and dot alike, unlike the tray, where the two axes differ.
  for (tl::Node* child : preview->getChildren()) EXPECT_FLOAT_EQ(child->getScale(), 0.75f);

  // Id 865 is 43 * 20 + 5, so family 43 and shape 5. The call that gave the corner an outline now
  // has to return a node tagged as a stone, placed by the same cell formula.
  GameTile* stone = makeTile(46, 865, 0, 0, 1);
  tl::Node* stoneNode = stone->getShadowTileContent(2, false);
  ASSERT_NE(stoneNode, nullptr);
  EXPECT_EQ(stoneNode->getTag(), TileSpriteTag::Stone);
  EXPECT_EQ(stoneNode->getPosition(), GameTile::cellCentre(0, 1, 2));
}

}  // namespace
