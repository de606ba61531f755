// A slice loaded as a map of every game type the worlds use: parsed, rewritten for the mode, laid out on a
// board, checked for solved and asked for hints, then cleared, without a fault. The first byte picks the game
// type, so that the fuzzer explores each mode's rewriting.
#include <set>
#include <vector>

#include "engine/base/Ref.h"
#include "game/data/WorldTables.h"
#include "game/grid/GameMap.h"
#include "game/grid/GameTile.h"
#include "game/grid/GridContext.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// Every game type some world plays, and one world of it (the board rules test world ranges).
struct TypeWorld {
  GameType type;
  int world;
};

const std::vector<TypeWorld>& typeWorlds() {
  static const std::vector<TypeWorld> all = [] {
    std::vector<TypeWorld> out;
    std::set<GameType> seen;
    for (int w = 0; w < kWorldCount; ++w) {
      const GameType type = gameTypeOfWorld(w);
      if (type != GameType::None && seen.insert(type).second) out.push_back({type, w});
    }
    return out;
  }();
  return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietLogs();
  if (size == 0) return 0;
  const TypeWorld& pick = typeWorlds()[data[0] % typeWorlds().size()];
  StaticGridContext context;
  context.world = pick.world;
  context.type = pick.type;
  context.map = data[0] / 64;  // 0..3: the gentle first maps and the others
  context.data = fuzz::text(data + 1, size - 1);
  ScopedGridContext scope(context);
  GameTile::setTileSize(100.0f, 100.0f);
  {
    GameMap map("m", 0, static_cast<int>(context.data.size()));
    map.prepareTileMap(pick.type);
    map.getIsSolved(pick.type);
    map.possibleHintNumber(pick.type);
    map.clearTMP();
    map.prepareTileMap(pick.type);  // a second play of the same map
    map.getIsSolved(pick.type);
    map.clearTMP();
  }
  tl::AutoreleasePool::current().clear();
  return 0;
}
