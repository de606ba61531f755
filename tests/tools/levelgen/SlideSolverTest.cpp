// The slide search moves only loose tiles into empty neighbours and finds the fewest slides.
#include <algorithm>

#include "tests/tools/levelgen/LevelgenTestSupport.h"
#include "tools/levelgen/SlideSolver.h"

namespace levelgen {
namespace {

LevelTile tile(int c, int r, int shape, int dir, bool fixed = false, bool path = false) {
  LevelTile t;
  t.col = c;
  t.row = r;
  t.tileID = 140 + shape;
  t.dir = dir;
  t.flagH = fixed;
  t.flagE = path;
  return t;
}

// Start piece (end code 3) at the top right, goal (end code 2) at the bottom right, the pipe between them in
// the middle of the board: one slide right closes it.
std::vector<LevelTile> oneSlideBoard() {
  return {tile(0, 0, 8, 0, true),        tile(1, 0, 1, 0),       tile(2, 0, 15, 0), tile(0, 1, 1, 1),
          tile(1, 1, 1, 1, false, true), tile(0, 2, 8, 3, true), tile(1, 2, 1, 0),  tile(2, 2, 0, 2)};
}

TEST(SlideSolver, FindsTheSingleSlideThatClosesThePipe) {
  const TileRules rules = TileRules::forWorld(25);
  const SlideSearch search = solveSlides(SlideBoard(oneSlideBoard(), rules), 1000);
  ASSERT_TRUE(search.found);
  ASSERT_EQ(search.moves.size(), 1u);
  EXPECT_EQ(search.moves[0], (SlideMove{1, 1, 2, 1}));
}

TEST(SlideSolver, MovesOnlyLooseTilesIntoEmptyNeighbours) {
  const TileRules rules = TileRules::forWorld(25);
  const SlideBoard board(oneSlideBoard(), rules);
  const std::vector<SlideMove> moves = board.moves();
  // Only (2, 1) is empty; its neighbours are the start and goal pieces (fixed) and the middle piece.
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0], (SlideMove{1, 1, 2, 1}));
}

TEST(SlideSolver, ASolutionThatLeansOnABlockerDoesNotCountForTheStoredSlides) {
  const TileRules rules = TileRules::forWorld(25);
  std::vector<LevelTile> tiles = oneSlideBoard();
  // The middle piece is now a blocker: the pipe it closes would vanish with a hint.
  tiles[4].flagE = false;
  SlideBoard board(tiles, rules);
  board.apply({1, 1, 2, 1});
  EXPECT_TRUE(board.solved());
  EXPECT_FALSE(board.solved(true));
  EXPECT_FALSE(solveSlides(SlideBoard(tiles, rules), 1000).found);
}

}  // namespace
}  // namespace levelgen
