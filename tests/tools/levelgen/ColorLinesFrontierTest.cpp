// The frontier counter must count exactly what the line-growing search counts (the search is itself checked
// against a plain enumeration), on random boards and on boards made to catch its rules: a loop, two colours
// meeting, a dot whose partner cannot be reached.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tools/levelgen/Rng.h"
#include "tools/levelgen/modes/ColorLines.h"
#include "tools/levelgen/modes/ColorLinesFrontier.h"

namespace levelgen {
namespace {

// A random partition of the board with some of its lines joined end to end, so that many boards have more than
// one filling; empty when the partition failed.
DotBoard joinedBoard(int cols, int rows, Rng& rng) {
  std::vector<std::vector<int>> lines = randomLines(cols, rows, 8, rng);
  if (lines.empty()) return {};
  for (size_t a = 0; a < lines.size(); ++a) {
    for (size_t b = 0; b < lines.size(); ++b) {
      const int end = lines[a].back(), start = lines[b].front();
      if (a == b || !rng.chance(50) || std::abs(end % cols - start % cols) + std::abs(end / cols - start / cols) != 1)
        continue;
      lines[a].insert(lines[a].end(), lines[b].begin(), lines[b].end());
      lines.erase(lines.begin() + static_cast<long>(b));
      if (b < a) --a;
      break;
    }
  }
  return dotBoardOf(lines, cols, rows);
}

TEST(ColorConnectFrontier, CountsWhatTheSearchCountsOnRandomBoards) {
  Rng rng(13);
  int boards = 0, withSeveral = 0, capped = 0;
  // Square and oblong (swept across the narrower side), up to 7 x 7.
  for (const auto& [cols, rows] : {std::pair{4, 4}, {5, 4}, {3, 6}, {5, 5}, {6, 5}, {4, 7}, {6, 6}, {7, 6}, {7, 7}}) {
    for (int k = 0; k < 40;) {
      const DotBoard board = joinedBoard(cols, rows, rng);
      if (board.dots.empty()) continue;
      ++k;
      const DotCount search = countFillings(board, 1000);
      ASSERT_FALSE(search.aborted);
      const std::string where = std::to_string(cols) + " x " + std::to_string(rows) + " board " + std::to_string(k);
      const FrontierCount exact = countFillingsByFrontier(board, 1000);
      ASSERT_FALSE(exact.unanswered) << where;
      ASSERT_EQ(exact.solutions, search.solutions) << where;
      // Capped at two, as the validator asks.
      ASSERT_EQ(countFillingsByFrontier(board).solutions, std::min(search.solutions, 2)) << where;
      ++boards;
      withSeveral += search.solutions > 1 ? 1 : 0;
      capped += search.solutions > 2 ? 1 : 0;
    }
  }
  EXPECT_GT(withSeveral, boards / 4) << "the boards must try the counter on more than one filling";
  EXPECT_GT(capped, 0) << "some boards must have more fillings than the cap";
}

TEST(ColorConnectFrontier, KeepsTheRulesOfAFilling) {
  struct Case {
    const char* what;
    DotBoard board;
    int fillings;
  };
  const Case cases[] = {
      {"two dots side by side", {2, 1, {{0, 1}}}, 1},
      {"two lines that would have to cross", {2, 2, {{0, 3}, {1, 2}}}, 0},
      {"a board without dots: only a loop could cover it", {2, 2, {}}, 0},
      // Joined directly, the dots would leave the bottom 2 x 2 to a loop; only the way round covers the board.
      {"dots side by side above a square", {2, 3, {{0, 1}}}, 1},
      // On a line of four cells, 0-2 and 1-3: every cell is a dot, and the only joins are of two colours.
      {"a row of interleaved colours", {4, 1, {{0, 2}, {1, 3}}}, 0},
      // Colour 1 stands between colour 0's dots and walls off (0, 0) from (2, 0).
      {"a dot whose partner cannot be reached", {3, 2, {{0, 2}, {1, 4}}}, 0},
      // Five cells of one chessboard colour, four of the other: a line over all nine starts and ends on the five.
      {"one line on 3 x 3 from a corner to the middle of a side", {3, 3, {{0, 1}}}, 0},
      {"one line on 3 x 3 between two corners", {3, 3, {{0, 2}}}, 2},
      {"an open 4 x 4 board, one line between the top corners", {4, 4, {{0, 3}}}, 8},
  };
  for (const Case& c : cases) {
    const FrontierCount count = countFillingsByFrontier(c.board, 1000);
    EXPECT_FALSE(count.unanswered) << c.what;
    EXPECT_EQ(count.solutions, c.fillings) << c.what;
    EXPECT_EQ(countFillings(c.board, 1000).solutions, c.fillings) << c.what << " (the search)";
  }
}

TEST(ColorConnectFrontier, LeavesUnansweredWhatItCannotEncode) {
  const DotBoard cases[] = {
      {3, 3, {{0, 9}}},          // a dot off the board
      {3, 3, {{0, 4}, {4, 8}}},  // two dots on one cell
      {22, 22, {{0, 1}}},        // both sides over 21 cells
      {0, 0, {}},                // no board
  };
  for (const DotBoard& board : cases) EXPECT_TRUE(countFillingsByFrontier(board).unanswered);
  DotBoard many{30, 2, {}};
  for (int k = 0; k < 30; ++k) many.dots.push_back({k, k + 30});
  EXPECT_TRUE(countFillingsByFrontier(many).unanswered) << "30 colours";
  many.dots.pop_back();
  many.dots.back().second = 59;
  EXPECT_FALSE(countFillingsByFrontier(many).unanswered) << "29 colours, swept across the two rows";
  // An open board's frontier soon holds more than ten states.
  EXPECT_TRUE(countFillingsByFrontier(DotBoard{6, 6, {{0, 5}}}, 2, 10).unanswered);
  EXPECT_FALSE(countFillingsByFrontier(DotBoard{6, 6, {{0, 5}}}, 2, 1000).unanswered);
}

TEST(ColorConnectFrontier, AnswersWhenTheSearchGivesUp) {
  // One line on an 8 x 8 board between two cells of one chessboard colour: a line covering every cell steps
  // from colour to colour and so ends on the other one; no filling. The search cannot see that and runs out of
  // nodes, with and without restarts; the frontier counter proves it.
  const DotBoard board{8, 8, {{0, 2}}};
  ASSERT_TRUE(countFillings(board, 2, 100000).aborted);
  const DotCount count = solveFillings(board);
  EXPECT_FALSE(count.aborted);
  EXPECT_EQ(count.solutions, 0);
  EXPECT_GT(count.peakStates, 0);
}

TEST(ColorConnectRestarts, FindTwoFillingsWithoutCountingOneTwice) {
  // The open 4 x 4 board has 8 fillings and each short run finds some of them: the runs together count each one
  // once, and a run that finishes gives the exact number whatever was found before it.
  const DotBoard open{4, 4, {{0, 3}}};
  for (uint64_t seed = 1; seed <= 5; ++seed) {
    EXPECT_EQ(countFillingsRestarting(open, 2, 1000000, seed).solutions, 2);
    EXPECT_EQ(countFillingsRestarting(open, 1000, 1000000, seed).solutions, 8);
  }
  // A unique Master-sized board that takes the search thousands of nodes to prove: the short runs find its one
  // filling and give up, again and again, until a run is long enough to finish. Still one.
  Rng rng(3);
  DotCount made;
  std::vector<std::vector<int>> lines;
  while (made.nodes < 3000) lines = uniqueColorLines(9, 10, 18, rng, &made);
  const DotCount unique = countFillingsRestarting(dotBoardOf(lines, 9, 10), 2, 1000000);
  EXPECT_FALSE(unique.aborted);
  EXPECT_EQ(unique.solutions, 1);
  EXPECT_TRUE(countFillingsRestarting(DotBoard{8, 8, {{0, 2}}}, 2, 20000).aborted);
}

}  // namespace
}  // namespace levelgen
