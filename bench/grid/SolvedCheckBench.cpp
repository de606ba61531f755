// The solved check runs after every tap: this measures one tap (a turn, which recomputes the joins) followed by
// the solved check of the game type, on a 12 x 12 board covered by one long line.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/base/Ref.h"
#include "game/grid/GameMap.h"
#include "game/grid/GameTile.h"
#include "game/grid/GridContext.h"
#include "game/grid/TileTables.h"

namespace {

constexpr int kSide = 12;

// A line snaking through every cell from the top-left corner, its two ends of family `endFamily` and the
// pieces between of family `pieceFamily`.
std::string snakeSlice(int endFamily, int pieceFamily) {
  std::string slice;
  for (int r = 0; r < kSide; ++r) {
    const bool goingRight = r % 2 == 0;
    for (int c = 0; c < kSide; ++c) {
      const bool firstInRow = goingRight ? c == 0 : c == kSide - 1;
      const bool lastInRow = goingRight ? c == kSide - 1 : c == 0;
      int mask = 0;
      if (!lastInRow) mask |= goingRight ? 1 : 4;
      if (!firstInRow) mask |= goingRight ? 4 : 1;
      if (firstInRow && r > 0) mask |= 8;
      if (lastInRow && r < kSide - 1) mask |= 2;
      const TileTables::MaskPose pose = TileTables::poseForMask(mask);
      const int family = pose.shape == 0 ? endFamily : pieceFamily;
      slice += "x" + std::to_string(c) + "y" + std::to_string(r) + "i" +
               std::to_string(family * TileTables::kShapeCount + pose.shape) + "d" + std::to_string(pose.dir);
    }
  }
  return slice;
}

// The split mode is solved when nothing is joined: end pieces that all face up.
std::string unjoinedSlice() {
  std::string slice;
  for (int r = 0; r < kSide; ++r) {
    for (int c = 0; c < kSide; ++c) slice += "x" + std::to_string(c) + "y" + std::to_string(r) + "i0d2";
  }
  return slice;
}

struct TypeSetup {
  GameType type;
  int world;
  int endFamily;
  int pieceFamily;
  bool joined;  // one line through every cell, or nothing joined at all
};

constexpr TypeSetup kSetups[] = {
    {GameType::Loops, 2, 0, 0, true},         {GameType::Split, 14, 0, 0, false},
    {GameType::ColorLoops, 10, 0, 0, true},   {GameType::ColorTiles, 6, 0, 0, true},
    {GameType::PipeLoops, 18, 0, 0, true},    {GameType::PipeConnect, 22, 8, 8, true},
    {GameType::Slide, 26, 7, 7, true},        {GameType::ColorConnect, 42, 11, 11, true},
    {GameType::NumberMaze, 30, 10, 10, true}, {GameType::OneLine, 38, 10, 10, true},
};

void BM_SolvedCheckAfterTap(benchmark::State& state) {
  const TypeSetup& setup = kSetups[state.range(0)];
  StaticGridContext context;
  context.world = setup.world;
  context.type = setup.type;
  context.map = 5;
  ScopedGridContext scope(context);
  {
    GameMap map("bench", 0, 0);
    // Read as written: every tile on the board in its solved turn.
    map.loadDataFromText(setup.joined ? snakeSlice(setup.endFamily, setup.pieceFamily) : unjoinedSlice(),
                         GameType::Slide);
    map.prepareTileMap(GameType::Slide);
    GameTile* tapped = map.getTileAt(kSide / 2, kSide / 2);
    bool solved = map.getIsSolved(setup.type);
    if (!solved) state.SkipWithError("the benchmark board is not solved as written");
    for (auto _ : state) {
      tapped->moveDir((tapped->dir + 1) % 4);
      benchmark::DoNotOptimize(solved = map.getIsSolved(setup.type));
    }
    state.SetLabel("type " + std::to_string(gameTypeNumber(setup.type)));
  }
  tl::AutoreleasePool::current().clear();
}

BENCHMARK(BM_SolvedCheckAfterTap)->DenseRange(0, static_cast<int>(std::size(kSetups)) - 1);

}  // namespace

BENCHMARK_MAIN();
