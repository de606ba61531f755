/*
 * Builds the maps of every planned world on several threads and then sorts and names them.
 * generateLevelSet first makes all the result slots and a flat job list, lets the workers fill the
 * slots through generateMap, and orders each world only after all threads have joined. The seed of
 * a map depends on the set seed, world and index alone, so the thread that happens to make it does
 * not matter.
 */
#include "tools/levelgen/Generate.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "tools/levelgen/TileRules.h"
#include "tools/levelgen/modes/Blocks.h"
#include "tools/levelgen/modes/Mode.h"

namespace levelgen {
namespace {

// Maps that keep their place whatever their difficulty: the tutorial boards and the gentle starts.
int pinnedMaps(const WorldPlan& world) {
  if (world.gameType == GameType::Loops) return 2;
  return 1;
}

// The order of a world's maps: small boards before large ones, then by the solver's effort.
struct Ordering {
  long long size;
  long long pieces;
  long long effort;
  long long depth;
  bool operator<(const Ordering& o) const {
    if (size != o.size) return size < o.size;
    if (pieces != o.pieces) return pieces < o.pieces;
    if (effort != o.effort) return effort < o.effort;
    return depth < o.depth;
  }
};

// The fields are compared from first to last, so their order here is the sort order. Slide worlds
// put effort in the size field: a 4x4 board with effort 10 comes before a 3x3 one with effort 12.
// In the other worlds the 3x3 board, with 9 cells against 16, comes first.
Ordering orderingOf(const WorldPlan& world, const Level& level) {
  const long long cells = static_cast<long long>(level.stats.cols) * level.stats.rows;
  switch (world.gameType) {
    case GameType::PipeConnect:
      return {cells, static_cast<long long>(level.side.placements.size()), level.stats.effort, level.stats.depth};
    case GameType::Slide: return {level.stats.effort, cells, level.stats.depth, 0};
    case GameType::Blocks:
      return {cells, static_cast<long long>(blocksPieceCount(level)), level.stats.effort, level.stats.depth};
    default: return {cells, 0, level.stats.effort, level.stats.depth};
  }
}

}  // namespace

Level generateMap(const WorldPlan& world, int index, int count, uint64_t setSeed) {
  MapRequest request;
  request.world = world.index;
  request.gameType = world.gameType;
  request.difficulty = world.difficulty;
  request.index = index;
  request.count = count;
  // Derives in two steps, first by world and then by index, so maps with the same index in two
  // worlds get separate seeds.
  request.seed =
      Rng::derive(Rng::derive(setSeed, static_cast<uint64_t>(world.index) + 1), static_cast<uint64_t>(index) + 1);
  return makeMap(request, TileRules::forWorld(world.index));
}

std::vector<WorldEntry> generateLevelSet(const GenerateOptions& options) {
  const std::vector<WorldPlan> plans = worldPlans();
  std::vector<WorldEntry> worlds;
  struct Job {
    size_t world;
    int index;
    int count;
  };
  std::vector<Job> jobs;
  for (const WorldPlan& plan : plans) {
    WorldEntry entry;
    entry.name = plan.name;
    entry.gameType = plan.gameType;
    int count = plan.mapCount;
    if (options.onlyWorld >= 0 && plan.index != options.onlyWorld) count = 0;
    if (options.mapsPerWorld >= 0) count = std::min(count, options.mapsPerWorld);
    entry.maps.resize(static_cast<size_t>(count));
    // worlds.size() is read before the entry is pushed, so it is this world's own position, which
    // is also its position in plans.
    for (int m = 0; m < count; ++m) jobs.push_back({worlds.size(), m, count});
    worlds.push_back(std::move(entry));
  }

  // Largest boards first keeps the threads evenly busy to the end.
  std::atomic<size_t> next{0};
  auto work = [&] {
    // The atomic counter hands each job to one thread. Jobs are taken from the back of the list:
    // with 10 jobs, k = 0 takes job 9. Every job writes its own slot in vectors that no longer
    // grow, so no lock is needed.
    for (size_t k = next++; k < jobs.size(); k = next++) {
      const Job& job = jobs[jobs.size() - 1 - k];
      worlds[job.world].maps[static_cast<size_t>(job.index)].level =
          generateMap(plans[job.world], job.index, job.count, options.seed);
    }
  };
  // hardware_concurrency may answer 0 when it cannot tell, hence the minimum of 1.
  const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
  const unsigned threads = options.threads > 0 ? static_cast<unsigned>(options.threads) : hardware;
  std::vector<std::thread> pool;
  // Starts at 1 because the calling thread works as well; with one thread the pool stays empty.
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();

  for (size_t w = 0; w < worlds.size(); ++w) {
    std::vector<MapEntry>& maps = worlds[w].maps;
    const size_t pinned = std::min(maps.size(), static_cast<size_t>(pinnedMaps(plans[w])));
    // Being stable, the sort leaves maps with equal keys in index order, which keeps the result
    // repeatable.
    std::stable_sort(maps.begin() + static_cast<long>(pinned), maps.end(), [&](const MapEntry& a, const MapEntry& b) {
      return orderingOf(plans[w], a.level) < orderingOf(plans[w], b.level);
    });
    // Names follow the sorted place, not the index a map was generated with.
    for (size_t m = 0; m < maps.size(); ++m) maps[m].name = mapName(static_cast<int>(m));
  }
  return worlds;
}

}  // namespace levelgen
