// The game's blocks board driven by the validator's finger (no window): the board answers for boards without
// pieces, and a finger can only lay a piece on free cells of the board.
#include <gtest/gtest.h>

#include "game/boards/DaDMap.h"
#include "game/boards/DragableTileCont.h"
#include "tests/tools/levelgen/LevelgenTestSupport.h"
#include "tools/levelgen/BoardDrop.h"
#include "tools/levelgen/modes/Blocks.h"

namespace levelgen {
namespace {

constexpr int kBlocksWorld = 46;

TEST(BlocksBoardDrop, ABoardOfStonesOnlyIsSolvedAndMeasuresOneByOne) {
  BlocksBoard stones(2, 1);
  stones.group = {BlocksBoard::kStone, BlocksBoard::kStone};
  stones.ownMask = {0, 0};
  test::LoadedMap loaded(blocksTiles(stones), kBlocksWorld);
  BoardDrop drop(loaded.map());
  ASSERT_NE(drop.board(), nullptr);
  EXPECT_TRUE(drop.board()->getPieces().empty());
  EXPECT_TRUE(drop.board()->isSolved());
  EXPECT_EQ(drop.board()->getSizeOfContent(tl::Size(360.0f, 180.0f)).width, 1.0f);
  EXPECT_EQ(drop.board()->getSizeOfContent(tl::Size(360.0f, 180.0f)).height, 1.0f);
  drop.board()->onBannerChanged();  // no tray row to divide among
  EXPECT_EQ(drop.board()->canGetHint(), 0);
  EXPECT_TRUE(drop.board()->onUndoButtonClicked()) << "nothing to undo";
}

struct FingerCase {
  const char* what;
  int col, row;   // where the dragged piece's top-left cell is aimed
  bool layFirst;  // the tutorial's piece 11 lies on the board first
  BoardDrop::Result result;
};

void PrintTo(const FingerCase& c, std::ostream* out) { *out << c.what; }

class BlocksFinger : public ::testing::TestWithParam<FingerCase> {};

// On the tutorial board (5 x 3): piece 7 is the left 2 x 2 square, piece 11 the T of the bottom row.
TEST_P(BlocksFinger, LaysAPieceOnlyOnFreeCellsWhoseLinesItFits) {
  const FingerCase& c = GetParam();
  test::LoadedMap loaded(blocksTiles(blocksTutorialBoard()), kBlocksWorld);
  BoardDrop drop(loaded.map());
  ASSERT_NE(drop.board(), nullptr);
  if (c.layFirst) {
    ASSERT_EQ(drop.dropAtSolution(drop.board()->getPiece(11)), BoardDrop::Result::Placed);
  }
  DragableTileCont* square = drop.board()->getPiece(7);
  EXPECT_EQ(drop.drop(square, c.col, c.row), c.result) << c.what;
  EXPECT_EQ(square->isPlaced(), c.result == BoardDrop::Result::Placed) << c.what;
}

const FingerCase kFingerCases[] = {
    {"onto its own cells", 0, 0, false, BoardDrop::Result::Placed},
    {"half off the board's right edge", 4, 0, false, BoardDrop::Result::Refused},
    {"above the board", 0, -1, false, BoardDrop::Result::Refused},
    {"onto the other square, whose missing join its lines need", 3, 0, false, BoardDrop::Result::Refused},
    {"over the T lying on the board", 1, 1, true, BoardDrop::Result::Refused},
};

INSTANTIATE_TEST_SUITE_P(Cases, BlocksFinger, ::testing::ValuesIn(kFingerCases));

}  // namespace
}  // namespace levelgen
