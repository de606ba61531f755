// Color Connect on the path-drawing board: generating one uniquely solvable board at 7 x 7, 10 x 10 and the
// largest size the Master world ships (9 x 10), and the solver alone (counting fillings up to two) on boards of
// those sizes and on random 14 x 14 boards. Each generation call starts from its own seed, so
// the median is over different boards, as the set's generation sees them.
#include <benchmark/benchmark.h>

#include <algorithm>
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

// 14 x 14: random partitions into at most 14 lines (up to 30 cells each), which need not be unique; each
// iteration counts the next board's fillings to two. The label tells how many of them the solver gave up on
// (its limit is 5 million search nodes) and the most nodes one took.
std::vector<DotBoard> boards14() {
  std::vector<DotBoard> boards;
  Rng rng(14);
  while (boards.size() < 6) {
    const std::vector<std::vector<int>> lines = randomLines(14, 14, 30, rng);
    if (!lines.empty() && lines.size() <= 14) boards.push_back(dotBoardOf(lines, 14, 14));
  }
  return boards;
}

void BM_ColorConnectSolve14(benchmark::State& state) {
  static const std::vector<DotBoard> boards = boards14();
  size_t k = 0;
  int aborted = 0;
  long long most = 0;
  for (auto _ : state) {
    const DotCount count = countFillings(boards[k++ % boards.size()]);
    aborted += count.aborted ? 1 : 0;
    most = std::max(most, count.nodes);
  }
  state.SetLabel(std::to_string(aborted) + " of " + std::to_string(k) + " gave up, most nodes " +
                 std::to_string(most));
}
BENCHMARK(BM_ColorConnectSolve14)->Unit(benchmark::kMillisecond)->Iterations(6);

}  // namespace
