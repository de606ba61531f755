// Color Connect on the path-drawing board: generating one uniquely solvable board at 7 x 7, 10 x 10 and the
// largest size the Master world ships (9 x 10), and the solver alone (counting fillings up to two) on boards of
// those sizes and on the hardest of a batch of 14 x 14 boards. Each generation call starts from its own seed, so
// the median is over different boards, as the set's generation sees them.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "tools/levelgen/Rng.h"
#include "tools/levelgen/modes/ColorLines.h"

namespace {

using namespace levelgen;

// The Master world's longest line; shorter on the smallest board, as the easier worlds draw them.
int longestFor(int cols) { return cols <= 7 ? 10 : 18; }

void BM_ColorConnectGenerateUnique(benchmark::State& state) {
  const int cols = static_cast<int>(state.range(0)), rows = static_cast<int>(state.range(1));
  uint64_t seed = 1;
  for (auto _ : state) {
    Rng rng(seed++);
    const std::vector<std::vector<int>> lines = uniqueColorLines(cols, rows, longestFor(cols), rng);
    if (lines.empty()) state.SkipWithError("no unique board found");
    benchmark::DoNotOptimize(lines.data());
  }
}
BENCHMARK(BM_ColorConnectGenerateUnique)
    ->Args({7, 7})
    ->Args({10, 10})
    ->Args({9, 10})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Unique boards of the size, made once; the solver proves each in turn.
std::vector<DotBoard> uniqueBoards(int cols, int rows, int count) {
  std::vector<DotBoard> boards;
  Rng rng(7);
  while (static_cast<int>(boards.size()) < count) {
    const std::vector<std::vector<int>> lines = uniqueColorLines(cols, rows, longestFor(cols), rng);
    if (!lines.empty()) boards.push_back(dotBoardOf(lines, cols, rows));
  }
  return boards;
}

void BM_ColorConnectSolve(benchmark::State& state) {
  const int cols = static_cast<int>(state.range(0)), rows = static_cast<int>(state.range(1));
  const std::vector<DotBoard> boards = uniqueBoards(cols, rows, 16);
  size_t k = 0;
  for (auto _ : state) {
    const DotCount count = countFillings(boards[k++ % boards.size()]);
    if (count.aborted || count.solutions != 1) state.SkipWithError("a unique board was not proved unique");
  }
}
BENCHMARK(BM_ColorConnectSolve)->Args({7, 7})->Args({10, 10})->Args({9, 10})->Unit(benchmark::kMillisecond);

// 14 x 14 boards need not be unique: of 40 random partitions (lines up to 25 cells) the one whose count to two
// takes the solver the most search nodes.
DotBoard hardest14() {
  Rng rng(14);
  DotBoard hardest;
  long long most = -1;
  for (int made = 0; made < 40;) {
    const std::vector<std::vector<int>> lines = randomLines(14, 14, 25, rng);
    if (lines.empty() || lines.size() > 14) continue;
    ++made;
    const DotBoard board = dotBoardOf(lines, 14, 14);
    const long long nodes = countFillings(board).nodes;
    if (nodes > most) most = nodes, hardest = board;
  }
  return hardest;
}

void BM_ColorConnectSolveHard14(benchmark::State& state) {
  static const DotBoard board = hardest14();
  DotCount count;
  for (auto _ : state) {
    count = countFillings(board);
    if (count.aborted) state.SkipWithError("the solver gave up");
  }
  state.SetLabel(std::to_string(board.dots.size()) + " colours, " + std::to_string(count.nodes) + " nodes, " +
                 std::to_string(count.solutions) + " solution(s) counted");
}
BENCHMARK(BM_ColorConnectSolveHard14)->Unit(benchmark::kMillisecond);

}  // namespace
