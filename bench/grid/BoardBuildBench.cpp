// Building a board's nodes when a level starts: the map's preparation, every tile's sprites and shadows, the
// empty-cell marks, and tearing the previous board down. Measured on 12 x 12 boards of the four tile modes (too
// large for shadows, so they draw lines only) and on a 5 x 5 loop board that still draws both kinds of shadow.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "engine/platform/sdl/TextureCache.h"
#include "game/data/WorldTables.h"
#include "game/grid/GameMap.h"
#include "game/grid/GameTile.h"
#include "game/grid/GridContext.h"
#include "game/grid/GridLook.h"

namespace {

// The sheets stay loaded for the whole run: an offscreen renderer opened once.
bool openSheets() {
  static tl::SdlBackend backend;
  static const bool ready = [] {
    tl::BackendOptions options;
    options.headless = true;
    options.width = 540;
    options.height = 960;
    options.resizable = false;
    if (!backend.open(options)) return false;
    tl::Director::getInstance().setDesignResolutionSize(960, 1706, tl::ResolutionPolicy::FIXED_HEIGHT);
    tl::FileUtils::getInstance().addSearchPath(TL_BENCH_ASSET_DIR);
    for (const std::string sheet :
         {"sheet_map-0001-default", "sheet_map_i-0001-default", "sheet_map_i-0002-default", "sheet_b_0", "sheet_b_1"}) {
      tl::Texture2D* texture = tl::TextureCache::getInstance().addImage(sheet + ".png");
      if (!texture || !tl::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet + ".plist", texture)) {
        return false;
      }
    }
    return true;
  }();
  return ready;
}

// Every shape the pipe modes use, spread over the board; each row shifts the pattern.
std::string mixedSlice(int side, int family) {
  static constexpr int kShapes[] = {1, 8, 10, 13, 0, 9, 14, 2, 8, 1, 15, 10};
  std::string slice;
  for (int r = 0; r < side; ++r) {
    for (int c = 0; c < side; ++c) {
      const int shape = kShapes[(c + 3 * r) % std::size(kShapes)];
      slice += "x" + std::to_string(c) + "y" + std::to_string(r) + "i" + std::to_string(family * 20 + shape) + "d" +
               std::to_string((c + r) % 4);
    }
  }
  return slice;
}

struct BoardSetup {
  const char* name;
  GameType type;
  int world;
  int family;
  int side;
};

constexpr BoardSetup kBoards[] = {
    {"Loops 12x12", GameType::Loops, 2, 4, 12},
    {"Color Loops 12x12", GameType::ColorLoops, 10, 4, 12},
    {"Pipe Connect 12x12", GameType::PipeConnect, 22, 8, 12},
    {"Slide 12x12", GameType::Slide, 26, 7, 12},
    {"Loops 5x5 with shadows", GameType::Loops, 2, 4, 5},
};

void BM_BuildBoardNodes(benchmark::State& state) {
  const BoardSetup& setup = kBoards[state.range(0)];
  if (!openSheets()) {
    state.SkipWithError("no offscreen renderer or sprite sheets");
    return;
  }
  StaticGridContext context;
  context.world = setup.world;
  context.type = setup.type;
  context.map = 5;
  context.shadows = traitsOfGameType(setup.type).tileShadows;
  StaticGridLook look;
  ScopedGridContext contextScope(context);
  ScopedGridLook lookScope(look);
  GameTile::setTileSize(192.0f, 192.0f);
  std::size_t nodes = 0;
  {
    GameMap map("bench", 0, 0);
    map.loadDataFromText(mixedSlice(setup.side, setup.family), setup.type);
    for (auto _ : state) {
      tl::Node* board = map.getBatchedMap(setup.type, false);
      benchmark::DoNotOptimize(board);
      nodes = board->getChildrenCount();
      for (tl::Node* child : board->getChildren()) nodes += child->getChildrenCount();
      // The board a play leaves behind goes away with the next frame's pool.
      tl::AutoreleasePool::current().clear();
    }
    map.clearTMP();
  }
  tl::AutoreleasePool::current().clear();
  state.SetLabel(std::string(setup.name) + ", " + std::to_string(nodes) + " nodes");
}

BENCHMARK(BM_BuildBoardNodes)->DenseRange(0, static_cast<int>(std::size(kBoards)) - 1)->Unit(benchmark::kMicrosecond);

}  // namespace
