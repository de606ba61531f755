// The Color Connect solver against the one it replaced (bench/levelgen/reference): both solve every shipped
// Color Connect board (the generator's output, which a test keeps byte for byte equal to the shipped files) and
// must give the same answers: solution count, the solutions found, search nodes, guesses and rounds.
//
//   color_connect_solver_bench                    every board with both solvers: answers, wall times, ratio;
//                                                 names the hardest 6 x 6 board (most search nodes)
//   color_connect_solver_bench --board W:M --solver current|before [--repeat N]
//                                                 solves one board N times between callgrind's collection
//                                                 toggles (bench/levelgen/color_connect_callgrind.py counts
//                                                 the instructions of each solver there)
#include <valgrind/callgrind.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "bench/levelgen/reference/SolverBeforeWorklist.h"
#include "tools/levelgen/Generate.h"
#include "tools/levelgen/modes/Mode.h"

namespace {

using namespace levelgen;
using Clock = std::chrono::steady_clock;

constexpr GameType kColorConnect = GameType::ColorTiles;  // game type 5, Color Connect in the level tool
const SolverLimits kLimits{2, 2'000'000};                 // as the validator measures a map

struct Board {
  int world = 0;
  int map = 0;
  BoardSize size;
  SolverPuzzle puzzle;
};

Board boardOf(const WorldPlan& plan, int map) {
  const Level level = generateMap(plan, map, plan.mapCount, kSetSeed);
  const TileRules rules = TileRules::forWorld(plan.index);
  Board b;
  b.world = plan.index;
  b.map = map;
  b.size = boardSize(level.tiles);
  b.puzzle = turningPuzzle(level.tiles, ruleForType(kColorConnect, level.tiles, rules), rules);
  return b;
}

bool sameAnswers(const SolverResult& a, const SolverResult& b) {
  return a.solutions == b.solutions && a.found == b.found && a.nodes == b.nodes && a.guesses == b.guesses &&
         a.rounds == b.rounds && a.aborted == b.aborted;
}

double secondsOf(const std::function<void()>& f) {
  const Clock::time_point t = Clock::now();
  f();
  return std::chrono::duration<double>(Clock::now() - t).count();
}

int compareAll() {
  int boards = 0, differ = 0;
  double currentSeconds = 0, beforeSeconds = 0;
  Board hardest;
  long long hardestNodes = -1;
  for (const WorldPlan& plan : worldPlans()) {
    if (plan.gameType != kColorConnect) continue;
    for (int m = 0; m < plan.mapCount; ++m) {
      const Board b = boardOf(plan, m);
      SolverResult current, before;
      currentSeconds += secondsOf([&] { current = solve(b.puzzle, kLimits); });
      beforeSeconds += secondsOf([&] { before = solveBeforeWorklist(b.puzzle, kLimits); });
      ++boards;
      if (!sameAnswers(current, before)) {
        ++differ;
        std::printf("w%02d m%03d: the solvers disagree (solutions %d/%d, nodes %lld/%lld, guesses %lld/%lld)\n",
                    b.world, m, current.solutions, before.solutions, current.nodes, before.nodes, current.guesses,
                    before.guesses);
      }
      if (b.size.cols == 6 && b.size.rows == 6 && current.nodes > hardestNodes) {
        hardestNodes = current.nodes;
        hardest = b;
      }
    }
  }
  std::printf("color connect: %d shipped boards, answers the same on %d, different on %d\n", boards, boards - differ,
              differ);
  std::printf("color connect: every board once: current %.1f ms, before %.1f ms: %.2fx the time (%.1fx faster)\n",
              currentSeconds * 1e3, beforeSeconds * 1e3, currentSeconds / beforeSeconds,
              beforeSeconds / currentSeconds);
  if (hardestNodes >= 0)
    std::printf("hardest 6x6: %d:%d (%lld search nodes)\n", hardest.world, hardest.map, hardestNodes);
  return differ == 0 ? 0 : 1;
}

int solveOne(int world, int map, bool before, int repeat) {
  const std::vector<WorldPlan> plans = worldPlans();
  if (world < 0 || world >= static_cast<int>(plans.size()) || plans[world].gameType != kColorConnect || map < 0 ||
      map >= plans[world].mapCount) {
    std::fprintf(stderr, "no Color Connect board %d:%d\n", world, map);
    return 2;
  }
  const Board b = boardOf(plans[world], map);
  SolverResult r;
  CALLGRIND_TOGGLE_COLLECT;
  for (int k = 0; k < repeat; ++k) r = before ? solveBeforeWorklist(b.puzzle, kLimits) : solve(b.puzzle, kLimits);
  CALLGRIND_TOGGLE_COLLECT;
  std::printf("w%02d m%03d %dx%d: %d solutions, %lld nodes, %lld guesses, %lld rounds\n", world, map, b.size.cols,
              b.size.rows, r.solutions, r.nodes, r.guesses, r.rounds);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  int world = -1, map = -1, repeat = 1;
  std::string solver;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--board") == 0) {
      if (std::sscanf(argv[i + 1], "%d:%d", &world, &map) != 2) world = -1;
    } else if (std::strcmp(argv[i], "--solver") == 0) {
      solver = argv[i + 1];
    } else if (std::strcmp(argv[i], "--repeat") == 0) {
      repeat = std::max(1, std::atoi(argv[i + 1]));
    }
  }
  if (solver.empty()) return compareAll();
  if (solver != "current" && solver != "before") {
    std::fprintf(stderr, "--solver is current or before\n");
    return 2;
  }
  return solveOne(world, map, solver == "before", repeat);
}
