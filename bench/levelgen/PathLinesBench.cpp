// Color Connect on the path-drawing board: generating one uniquely solvable board at 7 x 7, 10 x 10 and the
// largest size the Master world ships (9 x 10), and the solver alone (counting fillings up to two) on boards of
// those sizes and on random 14 x 14 boards, one benchmark a board. Each generation call starts from its own seed,
// so the median is over different boards, as the set's generation sees them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/levelgen/Rng.h"
#include "tools/levelgen/modes/ColorLines.h"
#include "tools/levelgen/modes/ColorLinesFrontier.h"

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

// 14 x 14: random boards of at most 14 colours (need not be unique). A whole board rarely partitions in one go
// (some cell or two is always left over), so each is four random 7 x 7 partitions side by side, with lines whose
// ends meet across a seam joined until at most 14 are left. Each benchmark is one board, its fillings counted to
// two once; the label tells the search nodes and whether the solver gave up (its limit is 5 million nodes).
// The goal of under a second a board is the validator's solver's (`solveFillings`).
std::vector<std::vector<int>> tiled14(Rng& rng) {
  std::vector<std::vector<int>> lines;
  for (int q = 0; q < 4; ++q) {
    std::vector<std::vector<int>> part;
    while (part.empty()) part = randomLines(7, 7, 30, rng);
    const int dc = (q % 2) * 7, dr = (q / 2) * 7;
    for (std::vector<int>& line : part) {
      for (int& cell : line) cell = (cell % 7 + dc) + (cell / 7 + dr) * 14;
      lines.push_back(line);
    }
  }
  const auto touch = [](int a, int b) { return std::abs(a % 14 - b % 14) + std::abs(a / 14 - b / 14) == 1; };
  for (bool joined = true; joined && lines.size() > 14;) {
    joined = false;
    for (size_t a = 0; a < lines.size() && !joined; ++a) {
      for (size_t b = 0; b < lines.size() && !joined; ++b) {
        if (a == b || !touch(lines[a].back(), lines[b].front())) continue;
        lines[a].insert(lines[a].end(), lines[b].begin(), lines[b].end());
        lines.erase(lines.begin() + static_cast<long>(b));
        joined = true;
      }
    }
  }
  return lines.size() <= 14 ? lines : std::vector<std::vector<int>>{};
}

constexpr int kBoards14 = 8;
// The validator's solver also runs on the boards that follow those eight from the same seed.
constexpr int kMoreBoards14 = 32;

const std::vector<DotBoard>& boards14() {
  static const std::vector<DotBoard> boards = [] {
    std::vector<DotBoard> out;
    Rng rng(14);
    while (out.size() < kMoreBoards14) {
      const std::vector<std::vector<int>> lines = tiled14(rng);
      if (!lines.empty()) out.push_back(dotBoardOf(lines, 14, 14));
    }
    return out;
  }();
  return boards;
}

// The search alone, as the generator runs it.
void BM_ColorConnectSolve14(benchmark::State& state) {
  const DotBoard& board = boards14()[static_cast<size_t>(state.range(0))];
  DotCount count;
  for (auto _ : state) count = countFillings(board);
  state.SetLabel(std::to_string(board.dots.size()) + " colours, " + std::to_string(count.nodes) + " nodes, " +
                 (count.aborted ? "gave up" : std::to_string(count.solutions) + " fillings found"));
}
BENCHMARK(BM_ColorConnectSolve14)->DenseRange(0, kBoards14 - 1)->Unit(benchmark::kMillisecond)->Iterations(1);

// The validator's solver: the search, then the search restarted at random, then the frontier counter.
void BM_ColorConnectSolveFillings14(benchmark::State& state) {
  const DotBoard& board = boards14()[static_cast<size_t>(state.range(0))];
  DotCount count;
  for (auto _ : state) count = solveFillings(board);
  state.counters["solutions"] = count.solutions;
  state.counters["gave_up"] = count.aborted;
  state.counters["nodes"] = static_cast<double>(count.nodes);
  state.counters["peak_states"] = static_cast<double>(count.peakStates);
}
BENCHMARK(BM_ColorConnectSolveFillings14)
    ->DenseRange(0, kMoreBoards14 - 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The frontier counter alone (many seconds a board; bench/run.sh leaves it out).
void BM_ColorConnectFrontierAlone14(benchmark::State& state) {
  const DotBoard& board = boards14()[static_cast<size_t>(state.range(0))];
  FrontierCount count;
  for (auto _ : state) count = countFillingsByFrontier(board);
  state.counters["solutions"] = count.solutions;
  state.counters["peak_states"] = static_cast<double>(count.peakStates);
  state.counters["steps"] = static_cast<double>(count.steps);
}
BENCHMARK(BM_ColorConnectFrontierAlone14)->DenseRange(0, kBoards14 - 1)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
