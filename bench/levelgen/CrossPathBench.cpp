// Cross Path: generating one unique level at the largest size the Master world ships (7 x 8), and the solver alone
// on the hardest shipped board of that size.
#include <benchmark/benchmark.h>

#include "tools/levelgen/Generate.h"
#include "tools/levelgen/modes/CrossPath.h"

namespace {

using namespace levelgen;

constexpr int kCrossPathMaster = 36;

const WorldPlan& masterPlan() {
  static const WorldPlan plan = worldPlans()[kCrossPathMaster];
  return plan;
}

// The last maps of the world are the largest; each call makes one from its own seed, as the set does.
void BM_CrossPathGenerateLargest(benchmark::State& state) {
  int index = masterPlan().mapCount - 1;
  for (auto _ : state) {
    const Level level = generateMap(masterPlan(), index, masterPlan().mapCount, kSetSeed);
    if (level.tiles.empty()) state.SkipWithError("no unique level found");
    state.SetLabel(std::to_string(level.stats.cols) + "x" + std::to_string(level.stats.rows));
    index = index == masterPlan().mapCount / 2 ? masterPlan().mapCount - 1 : index - 1;
  }
}
BENCHMARK(BM_CrossPathGenerateLargest)->Unit(benchmark::kMillisecond);

void BM_CrossPathSolveHardest(benchmark::State& state) {
  CrossBoard hardest;
  long long most = -1;
  for (int m = masterPlan().mapCount / 2; m < masterPlan().mapCount; ++m) {
    const Level level = generateMap(masterPlan(), m, masterPlan().mapCount, kSetSeed);
    CrossBoard board;
    if (!crossBoardFromTiles(level.tiles, board)) continue;
    const long long nodes = solveCross(board).nodes;
    if (board.cols * board.rows >= hardest.cols * hardest.rows && nodes > most) most = nodes, hardest = board;
  }
  state.SetLabel(std::to_string(hardest.cols) + "x" + std::to_string(hardest.rows) + ", " + std::to_string(most) +
                 " nodes");
  for (auto _ : state) benchmark::DoNotOptimize(solveCross(hardest));
}
BENCHMARK(BM_CrossPathSolveHardest)->Unit(benchmark::kMicrosecond);

}  // namespace
