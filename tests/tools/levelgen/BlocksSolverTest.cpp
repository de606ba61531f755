// The blocks tiling solver: it must count every way the pieces cover the board (alike pieces swapped included),
// because a shipped level needs exactly one.
#include <gtest/gtest.h>

#include "tools/levelgen/modes/Blocks.h"

namespace levelgen {
namespace {

constexpr int R = 1, D = 2, L = 4, U = 8;

// Three straight rows of three, each row one piece with its two joins drawn.
BlocksBoard threeRows() {
  BlocksBoard board(3, 3);
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      board.group[static_cast<size_t>(board.index(c, r))] = r;
      board.ownMask[static_cast<size_t>(board.index(c, r))] = (c > 0 ? L : 0) | (c < 2 ? R : 0);
    }
  }
  return board;
}

struct TilingCase {
  const char* what;
  BlocksBoard (*board)();
  int solutions;
};

const TilingCase kCases[] = {
    {"the tutorial board: two squares told apart by the join each leaves out", blocksTutorialBoard, 1},
    {"three alike rows swap places", threeRows, 2},
    {"the middle row leaves a join out: only the other two rows still swap",
     [] {
       BlocksBoard b = threeRows();
       // Row 1 draws no join between its first two cells (its first cell keeps a line to the edge), so the board
       // shows a gap there that rows 0 and 2 cannot cover; row 1 needs that edge line, which only row 1 shows.
       b.ownMask[static_cast<size_t>(b.index(0, 1))] = L;
       b.ownMask[static_cast<size_t>(b.index(1, 1))] = R;
       return b;
     },
     2},
    {"a line to the board's edge pins the top row too",
     [] {
       BlocksBoard b = threeRows();
       b.ownMask[static_cast<size_t>(b.index(0, 1))] = L;
       b.ownMask[static_cast<size_t>(b.index(1, 1))] = R;
       b.ownMask[static_cast<size_t>(b.index(2, 0))] |= R;
       return b;
     },
     1},
    {"a board that shows no line where a piece needs one takes no tiling",
     [] {
       BlocksBoard b(2, 1);
       b.group = {0, 0};
       b.ownMask = {R, L};
       b.shownSides = {0, L};
       return b;
     },
     0},
    {"stones and holes take no piece",
     [] {
       BlocksBoard b(3, 1);
       b.group = {0, BlocksBoard::kStone, 1};
       b.ownMask = {L, 0, R};
       return b;
     },
     1},
};

class BlocksTilings : public ::testing::TestWithParam<TilingCase> {};

TEST_P(BlocksTilings, CountsEveryWayToLayThePiecesUpToTwo) {
  const TilingCase& c = GetParam();
  EXPECT_EQ(countTilings(c.board(), 2).solutions, c.solutions) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Boards, BlocksTilings, ::testing::ValuesIn(kCases));

TEST(BlocksBoard, ShowsALineTowardsEveryOtherPieceAndItsOwnInside) {
  const BlocksBoard b = blocksTutorialBoard();
  // The left square's top-left cell: its own join down; its right neighbour is its own square, which leaves that
  // join out.
  EXPECT_EQ(b.boardMask(b.index(0, 0)), D);
  // The right square's bottom-left cell: up (own), left and down (piece 11 beside and below), not right.
  EXPECT_EQ(b.boardMask(b.index(3, 1)), U | L | D);
  EXPECT_EQ(lookAlikePairs(b), 1);
}

TEST(BlocksBoard, SurvivesTheLevelFileBothWays) {
  const BlocksBoard b = blocksTutorialBoard();
  const BlocksBoard back = blocksBoardFromTiles(blocksTiles(b));
  EXPECT_EQ(back.group, b.group);
  EXPECT_EQ(back.ownMask, b.ownMask);
}

}  // namespace
}  // namespace levelgen
