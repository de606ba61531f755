// Speed of the level tools: generating and validating the whole set (on 1, 2 and all threads), and the
// solvers on the largest boards each mode ships.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "game/data/WorldTables.h"
#include "tools/levelgen/Generate.h"
#include "tools/levelgen/Measure.h"
#include "tools/levelgen/Validator.h"
#include "tools/levelgen/modes/Blocks.h"

namespace {

using namespace levelgen;

int threadsArg(const benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  return n > 0 ? n : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// On one thread the whole set should take at most 5 s; `of_goal` is the time over those 5 s.
void BM_GenerateWholeSet(benchmark::State& state) {
  GenerateOptions options;
  options.threads = threadsArg(state);
  double seconds = 0;
  for (auto _ : state) {
    const auto started = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(generateLevelSet(options));
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  }
  if (state.range(0) == 1) state.counters["of_goal"] = seconds / static_cast<double>(state.iterations()) / 5.0;
}
BENCHMARK(BM_GenerateWholeSet)->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

// The worlds of one mode (its stored game type number) on one thread, each as generateLevelSet makes it. The
// Slide worlds (type 8) should take at most 5 s; `of_goal` is their time over those 5 s.
void BM_GenerateWorldsOfMode(benchmark::State& state) {
  const auto type = static_cast<GameType>(state.range(0));
  std::vector<int> worlds;
  for (const WorldPlan& plan : worldPlans())
    if (plan.gameType == type && plan.mapCount > 0) worlds.push_back(plan.index);
  if (worlds.empty()) {
    state.SkipWithError("no world of this mode is generated here");
    return;
  }
  double seconds = 0;
  for (auto _ : state) {
    const auto started = std::chrono::steady_clock::now();
    for (int world : worlds) {
      GenerateOptions options;
      options.threads = 1;
      options.onlyWorld = world;
      benchmark::DoNotOptimize(generateLevelSet(options));
    }
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  }
  state.SetLabel(std::to_string(worlds.size()) + " worlds");
  if (type == GameType::Slide) state.counters["of_goal"] = seconds / static_cast<double>(state.iterations()) / 5.0;
}
BENCHMARK(BM_GenerateWorldsOfMode)
    ->ArgName("type")
    ->Args({1})
    ->Args({2})
    ->Args({4})
    ->Args({5})
    ->Args({6})
    ->Args({7})
    ->Args({8})
    ->Args({9})
    ->Args({10})
    ->Args({11})
    ->Args({13})
    ->Args({14})
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);

void BM_ValidateShippedSet(benchmark::State& state) {
  ValidateOptions options;
  options.threads = threadsArg(state);
  for (auto _ : state) {
    const ValidationReport report = validateLevelFolder(TL_LEVEL_DIR, options);
    if (!report.ok()) state.SkipWithError("the shipped set does not validate");
  }
}
BENCHMARK(BM_ValidateShippedSet)->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

// The solver on the last (largest, hardest) map of each Master world, as the validator measures it.
void BM_SolveLargestBoard(benchmark::State& state) {
  const int world = static_cast<int>(state.range(0));
  const WorldPlan plan = worldPlans()[static_cast<size_t>(world)];
  Level hardest;
  long long cells = -1;
  for (int m = plan.mapCount - 4; m < plan.mapCount; ++m) {
    Level l = generateMap(plan, m, plan.mapCount, kSetSeed);
    const long long c = static_cast<long long>(l.stats.cols) * l.stats.rows * 1000000 + l.stats.effort;
    if (c > cells) cells = c, hardest = std::move(l);
  }
  std::vector<LevelTile> start = hardest.tiles;
  if (traitsOfGameType(plan.gameType).tray) {
    // The game starts a drag level with its tray pieces marked; the file marks the fixed ones.
    for (LevelTile& t : start) t.flagH = false;
    for (const CellRef& c : hardest.side.placements)
      for (LevelTile& t : start)
        if (t.col == c.col && t.row == c.row) t.flagH = true;
  }
  state.SetLabel(std::to_string(hardest.stats.cols) + "x" + std::to_string(hardest.stats.rows) + " type " +
                 std::to_string(gameTypeNumber(plan.gameType)));
  for (auto _ : state) benchmark::DoNotOptimize(measureMap(world, plan.gameType, start, false, hardest.side.slides));
}
BENCHMARK(BM_SolveLargestBoard)
    ->ArgName("world")
    ->Arg(4)
    ->Arg(8)
    ->Arg(12)
    ->Arg(16)
    ->Arg(20)
    ->Arg(24)
    ->Arg(28)
    ->Arg(52)
    ->Unit(benchmark::kMillisecond);

// Blocks: one level of the largest size shipped (the last Master map, 7x7 with up to twelve pieces), made from
// its seed with every candidate the generator tries, and the tiling solver alone on that board.
const WorldPlan& blocksMaster() {
  static const WorldPlan plan = worldPlans()[48];
  return plan;
}

void BM_GenerateLargestBlocksLevel(benchmark::State& state) {
  const WorldPlan& plan = blocksMaster();
  Level level;
  for (auto _ : state) benchmark::DoNotOptimize(level = generateMap(plan, plan.mapCount - 1, plan.mapCount, kSetSeed));
  state.SetLabel(std::to_string(level.stats.cols) + "x" + std::to_string(level.stats.rows) + ", " +
                 std::to_string(blocksPieceCount(level)) + " pieces");
}
BENCHMARK(BM_GenerateLargestBlocksLevel)->Unit(benchmark::kMillisecond);

void BM_SolveLargestBlocksBoard(benchmark::State& state) {
  const WorldPlan& plan = blocksMaster();
  // The hardest board of the largest size in the world, as the solver counts its work.
  BlocksBoard hardest;
  long long most = -1;
  for (int m = 0; m < plan.mapCount; ++m) {
    const BlocksBoard board = blocksBoardFromTiles(generateMap(plan, m, plan.mapCount, kSetSeed).tiles);
    const long long nodes = countTilings(board).nodes;
    const bool larger = board.cols * board.rows > hardest.cols * hardest.rows;
    if (larger || (board.cols * board.rows == hardest.cols * hardest.rows && nodes > most))
      most = nodes, hardest = board;
  }
  TilingCount count;
  for (auto _ : state) benchmark::DoNotOptimize(count = countTilings(hardest));
  state.SetLabel(std::to_string(hardest.cols) + "x" + std::to_string(hardest.rows) + ", " +
                 std::to_string(hardest.pieceCount()) + " pieces, " + std::to_string(count.nodes) + " placements");
}
BENCHMARK(BM_SolveLargestBlocksBoard)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
