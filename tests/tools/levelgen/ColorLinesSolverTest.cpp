// The Color Connect solver counts the fillings of a board: every pair of dots joined by its own line, the lines
// covering every cell. Its pruning and forced steps must never lose a filling, so its counts are checked against
// a plain enumeration on many small boards.
#include <cstdlib>
#include <vector>

#include "tests/tools/levelgen/LevelgenTestSupport.h"
#include "tools/levelgen/Rng.h"
#include "tools/levelgen/modes/ColorLines.h"

namespace levelgen {
namespace {

// Every filling, found by drawing the lines one after the other along every free path, nothing pruned.
class PlainCount {
 public:
  explicit PlainCount(const DotBoard& b) : b_(b), owner_(static_cast<size_t>(b.cols * b.rows), -1) {
    for (size_t c = 0; c < b.dots.size(); ++c) {
      owner_[static_cast<size_t>(b.dots[c].first)] = static_cast<int>(c);
      owner_[static_cast<size_t>(b.dots[c].second)] = static_cast<int>(c);
    }
  }
  int run() {
    line(0);
    return count_;
  }

 private:
  void line(size_t c) {
    if (c == b_.dots.size()) {
      for (const int o : owner_)
        if (o < 0) return;
      ++count_;
      return;
    }
    walk(c, b_.dots[c].first);
  }
  void walk(size_t c, int at) {
    static constexpr int kDx[4] = {1, 0, -1, 0};
    static constexpr int kDy[4] = {0, 1, 0, -1};
    for (int s = 0; s < 4; ++s) {
      const int col = at % b_.cols + kDx[s], row = at / b_.cols + kDy[s];
      if (col < 0 || row < 0 || col >= b_.cols || row >= b_.rows) continue;
      const int j = col + row * b_.cols;
      if (j == b_.dots[c].second) {
        line(c + 1);
      } else if (owner_[static_cast<size_t>(j)] == -1) {
        owner_[static_cast<size_t>(j)] = static_cast<int>(c);
        walk(c, j);
        owner_[static_cast<size_t>(j)] = -1;
      }
    }
  }

  const DotBoard& b_;
  std::vector<int> owner_;
  int count_ = 0;
};

TEST(ColorConnectSolver, CountsWhatAPlainEnumerationCounts) {
  // Random partitions of small boards, their lines now and then joined end to end so that many boards have more
  // than one filling (a joined line can take other ways through the cells of the two).
  Rng rng(5);
  int boards = 0, withSeveral = 0;
  for (const auto& [cols, rows] : {std::pair{3, 3}, {4, 3}, {4, 4}, {5, 4}, {5, 5}}) {
    for (int k = 0; k < 60;) {
      std::vector<std::vector<int>> lines = randomLines(cols, rows, 8, rng);
      if (lines.empty()) continue;
      for (size_t a = 0; a < lines.size(); ++a) {
        for (size_t b = 0; b < lines.size(); ++b) {
          const int end = lines[a].back(), start = lines[b].front();
          if (a == b || !rng.chance(50) ||
              std::abs(end % cols - start % cols) + std::abs(end / cols - start / cols) != 1)
            continue;
          lines[a].insert(lines[a].end(), lines[b].begin(), lines[b].end());
          lines.erase(lines.begin() + static_cast<long>(b));
          if (b < a) --a;
          break;
        }
      }
      ++k;
      const DotBoard board = dotBoardOf(lines, cols, rows);
      const int expected = PlainCount(board).run();
      const DotCount count = countFillings(board, 1000);
      ASSERT_FALSE(count.aborted);
      ASSERT_EQ(count.solutions, expected) << cols << " x " << rows << " board " << k;
      ++boards;
      withSeveral += expected > 1 ? 1 : 0;
    }
  }
  EXPECT_GT(withSeveral, boards / 4) << "the boards must try the solver on more than one filling";
}

TEST(ColorConnectSolver, StopsAtItsCapAndGivesUpAtItsNodeLimit) {
  // One line between the two top corners of an open 4 x 4 board: many fillings.
  const DotBoard open{4, 4, {{0, 3}}};
  EXPECT_EQ(countFillings(open, 2).solutions, 2);
  const DotCount limited = countFillings(open, 1000, 3);
  EXPECT_TRUE(limited.aborted);
  // Two dots of a line side by side on a 1 x 2 board: joined directly, the one filling.
  EXPECT_EQ(countFillings(DotBoard{2, 1, {{0, 1}}}).solutions, 1);
  // A 2 x 2 board whose two lines would have to cross: none.
  EXPECT_EQ(countFillings(DotBoard{2, 2, {{0, 3}, {1, 2}}}).solutions, 0);
}

}  // namespace
}  // namespace levelgen
