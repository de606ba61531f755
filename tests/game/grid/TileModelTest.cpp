/*
 * Exercises single tiles without a running scene: how an id and a world give the starting tags,
 * how turns advance and fold, and how ports, hints, copies and colours behave. The tile helper
 * builds a tile from an id and a turn, and the tests read its public fields back. The current
 * world is shared state that setID and several later calls consult, so useWorld has to come before
 * the tile is made.
 */
#include "engine/nodes/Node.h"
#include "tests/game/grid/GridTestSupport.h"

namespace {

class TileModel : public GridTest {
 protected:
  GameTile* tile(int id, int dir = 0) {
    GameTile* t = GameTile::create();
    t->setID(id);
    t->setDir(dir);
    return t;
  }
};

TEST_F(TileModel, SetIdStartsTagsAtTheEndCodeOrTheNeutralTag) {
  struct Case {
    int world;
    int id;
    int tag;
  };
  // Ends start at their end code: id 220 gives 18 in world 42. Pipes start at a neutral tag that
  // also varies by world: 2 for id 1 in world 1, but 16 for id 201 in world 30.
  const Case cases[] = {{1, 0, 2}, {1, 15, 3}, {1, 16, 15}, {1, 1, 2}, {30, 201, 16}, {22, 8, 2}, {42, 220, 18}};
  for (const Case& c : cases) {
    useWorld(c.world);
    GameTile* t = GameTile::create();
    EXPECT_EQ(t->setID(c.id), c.tag) << "world " << c.world << " id " << c.id;
    EXPECT_EQ(t->colorTags[0], c.tag);
    EXPECT_EQ(t->colorTags[1], c.tag);
  }
}

TEST_F(TileModel, TapTurnsToTheNextDistinctDirection) {
  struct Case {
    int id;
    int dir;
    int next;
  };
  // The next turn is (dir + 1) modulo the shape's rotation count: a straight has 2, so 1 goes to
  // 0, while a corner has 4, so 3 goes to 0. Shapes 13 and 14 have 1 and stay at 0.
  const Case cases[] = {{1, 1, 0}, {1, 0, 1}, {13, 0, 0}, {14, 0, 0}, {8, 3, 0}, {8, 1, 2}, {5, 1, 0}, {2, 2, 3}};
  for (const Case& c : cases) {
    GameTile* t = tile(c.id, c.dir);
    t->itemTouched();
    EXPECT_EQ(t->dir, c.next) << "id " << c.id << " from " << c.dir;
    EXPECT_FLOAT_EQ(t->getRotation(), c.next * 90.0f) << "a tile off screen turns at once";
  }
  // Taps on shapes 13 and 14 count too, although their turn does not change.
  EXPECT_EQ(scene.touched.size(), std::size(cases));
  EXPECT_EQ(scene.updates, static_cast<int>(std::size(cases)));
}

// Both the current and the solution turn are reduced modulo the rotation count. For the straight,
// 3 becomes 1 and 2 becomes 0; a corner has four distinct turns and keeps its values.
TEST_F(TileModel, MinimizeFoldsTurnsByRotationCount) {
  GameTile* straight = tile(1, 3);
  straight->solutionDir = 2;
  straight->minimizeData();
  EXPECT_EQ(straight->dir, 1);
  EXPECT_EQ(straight->solutionDir, 0);
  EXPECT_FLOAT_EQ(straight->getRotation(), 90.0f);

  GameTile* cross = tile(13, 2);
  cross->solutionDir = 3;
  cross->minimizeData();
  EXPECT_EQ(cross->dir, 0);
  EXPECT_EQ(cross->solutionDir, 0);

  GameTile* corner = tile(8, 3);
  corner->solutionDir = 2;
  corner->minimizeData();
  EXPECT_EQ(corner->dir, 3);
  EXPECT_EQ(corner->solutionDir, 2);
}

TEST_F(TileModel, ForgeBuildsThePieceOfAPortMaskKeepingTheFamily) {
  GameTile* t = tile(32 * 20 + 5, 0);
  // Bit n of the mask opens side n, counted right, down, left, up, so 9 = 1 + 8. The result is
  // true while sprites have to be built.
  EXPECT_TRUE(t->forgeTileS(9));  // right + up: a corner turned twice
  EXPECT_EQ(t->tileID, 32 * 20 + 8);
  EXPECT_EQ(t->dir, 2);
  EXPECT_EQ(t->loadDir, 2);
  // After forging, solutionDir holds the port mask itself, not a number of turns.
  EXPECT_EQ(t->solutionDir, 9);
  EXPECT_TRUE(t->forgeTileS(9)) << "unchanged, but it still has no sprites";
  t->addChild(tl::Node::create());
  EXPECT_FALSE(t->forgeTileS(9));
  EXPECT_TRUE(t->forgeTileS(0));
  EXPECT_EQ(t->shape(), 0);
  // An empty mask has no turn of its own; the port table reads -1 as three turns.
  EXPECT_EQ(t->dir, -1);
}

TEST_F(TileModel, CountsPortsAndOpenOnes) {
  GameTile* t = tile(10, 1);
  EXPECT_EQ(t->numberOfAviableConnections(), 3);
  EXPECT_EQ(t->numberOfOpenConnections(), 3);
  GameTile* other = tile(1, 0);
  // A three-way piece has a single closed side, so if side 0 has no port, side 2 must have one.
  t->connect(t->hasPortOnSide(0) ? 0 : 2, other);
  EXPECT_EQ(t->numberOfOpenConnections(), 2);
  t->connect(9, other);  // no such side
  EXPECT_EQ(t->getNextTile(9), nullptr);
  useWorld(30);
  EXPECT_EQ(tile(4)->numberOfAviableConnections(), 0) << "a blank wall in the number worlds";
}

// Whether an end accepts a colour depends on the world, while the plain pipes listed here accept
// it in both segments' worlds of use. Segments 0 and 1 are the two colour tags; 2 addresses the
// overlay instead.
TEST_F(TileModel, AssignToColorLeavesModeEndsTheirOwnColour) {
  struct Case {
    int world;
    int id;
    int which;
    bool changes;
  };
  // clang-format off
  const Case cases[] = {
      {1, 0, 0, true},     // loops: ends recolour like any pipe
      {14, 0, 1, true},    // split: too
      {25, 0, 0, false},   // slide: the end of code 2 keeps its colour
      {25, 15, 0, false},  // and so does every other end there
      {25, 1, 0, true},    // a slide pipe takes the colour
      {10, 15, 0, false},  // colour loops: ends keep theirs
      {42, 220, 0, false},
      {42, 223, 1, true},
      {50, 0, 0, true},
  };
  // clang-format on
  for (const Case& c : cases) {
    useWorld(c.world);
    GameTile* t = tile(c.id);
    const int before = t->colorTags[c.which];
    t->assignToColor(77, c.which);
    EXPECT_EQ(t->colorTags[c.which], c.changes ? 77 : before) << "world " << c.world << " id " << c.id;
  }
  GameTile* t = tile(1);
  t->assignToColor(31, 2);
  EXPECT_EQ(t->overlayColor, 31);
  t->assignToColor(5, -1);  // no such segment: nothing happens
  EXPECT_EQ(t->colorTags[0], 2);
  EXPECT_EQ(t->colorTags[1], 2);
}

TEST_F(TileModel, TagColorIdFollowsTheWorld) {
  useWorld(30);
  GameTile* knot = tile(201);
  knot->colorTags = {18, 22};
  // In the number worlds a tag from the end code range is shifted by 37: 18 gives 55 and 22 gives
  // 59. The tags 16 and 23, just outside 17 to 22, both give 54.
  EXPECT_EQ(knot->getTagColorID(0), 55);
  EXPECT_EQ(knot->getTagColorID(1), 59);
  knot->colorTags = {16, 23};
  EXPECT_EQ(knot->getTagColorID(0), 54);
  EXPECT_EQ(knot->getTagColorID(1), 54);
  EXPECT_EQ(tile(204)->getTagColorID(0), 66);
  useWorld(46);
  // Here the result comes from the family, not from the tag: 33 + 66 = 99.
  EXPECT_EQ(tile(33 * 20 + 1)->getTagColorID(0), 33 + 66);
  useWorld(1);
  GameTile* pipe = tile(1);
  pipe->colorTags = {7, 9};
  EXPECT_EQ(pipe->getTagColorID(1), 9);
}

TEST_F(TileModel, LeadsToTheCellBehindTheOtherPort) {
  GameTile* straight = tile(1, 0);
  straight->col = 2;
  straight->row = 2;
  EXPECT_EQ(straight->leadsTo({3, 2}), (GridCell{1, 2}));
  EXPECT_EQ(straight->leadsTo({1, 2}), (GridCell{3, 2}));
  GameTile* end = tile(0, 0);
  end->col = 4;
  end->row = 4;
  EXPECT_EQ(end->leadsTo({4, 5}), GridCell{}) << "an end piece leads nowhere but back";
  // Asked from a cell that is not behind its port, the end answers with the cell it opens to: down
  // from row 4 is row 5.
  EXPECT_EQ(end->leadsTo({0, 0}), (GridCell{4, 5}));
}

// This comparison is not the rotation count used for taps. Shape 14 has a count of 1, yet turn 0
// against 1 is useful; id 21 has shape 1, yet 2 against 0 is useful, unlike for id 1.
TEST_F(TileModel, HintIsUsefulOnlyWhereTheTurnLooksDifferent) {
  struct Case {
    int id;
    int dir;
    int solution;
    bool useful;
  };
  const Case cases[] = {
      {1, 2, 0, false},  {1, 1, 0, true},  {1, 3, 1, false}, {14, 0, 1, true}, {9, 0, 2, false},  {13, 0, 1, false},
      {11, 1, 0, false}, {8, 1, 1, false}, {8, 1, 3, true},  {21, 2, 0, true}, {21, 0, 0, false}, {0, 0, 2, true},
  };
  for (const Case& c : cases) {
    GameTile* t = tile(c.id, c.dir);
    t->solutionDir = c.solution;
    EXPECT_EQ(t->isHintUsefull(GameType::None), c.useful)
        << "id " << c.id << " dir " << c.dir << " solved " << c.solution;
  }
  GameTile* dot = tile(200);
  EXPECT_TRUE(dot->isHintUsefull(GameType::ColorConnect));
  dot->setGotHint(true);
  EXPECT_FALSE(dot->isHintUsefull(GameType::ColorConnect));
  EXPECT_FALSE(dot->isHintUsefull(GameType::OneLine));
}

TEST_F(TileModel, DragCopyTakesPlacementButNotColours) {
  GameTile* source = tile(0, 3);
  source->col = 4;
  source->row = 1;
  source->solutionDir = 2;
  source->flagH = true;
  source->assignToColor(40, 0);
  GameTile* copy = GameTile::create(source);
  EXPECT_EQ(copy->tileID, 0);
  EXPECT_EQ(copy->dir, 3);
  EXPECT_EQ(copy->col, 4);
  EXPECT_EQ(copy->row, 1);
  EXPECT_EQ(copy->solutionDir, 2);
  EXPECT_TRUE(copy->flagH);
  // The source was painted 40 and the copy shows neither that nor the equal pair setID writes, so
  // a copy's tags must not be taken for the source's colours.
  EXPECT_EQ(copy->colorTags[0], 2);
  EXPECT_EQ(copy->colorTags[1], 3);
}

TEST_F(TileModel, GrantHintTurnsToTheSolutionAndLocks) {
  GameTile* t = tile(8, 1);
  t->solutionDir = 3;
  t->grantHint();
  EXPECT_EQ(t->dir, 3);
  EXPECT_TRUE(t->gotHint);
  EXPECT_EQ(t->overlayColor, 31);
  useWorld(30);
  GameTile* dot = tile(200);
  dot->setGotHint(true);
  EXPECT_EQ(dot->overlayColor, 0) << "no hint frame in the board-mode worlds";
}

}  // namespace
