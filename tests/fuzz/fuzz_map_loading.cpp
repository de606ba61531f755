// A slice loaded as a map of every game type the worlds use: parsed, rewritten for the mode, laid out on a
// board, checked for solved and asked for hints, then cleared, without a fault. The first byte picks the world
// (byte % 53, so its game type) and the map (byte / 53: 0 the gentle first map, 1-4 later ones), so that the
// fuzzer explores each mode's rewriting and a seed of world W map 0 starts with the byte W.
#include "engine/base/Ref.h"
#include "game/data/WorldTables.h"
#include "game/grid/GameMap.h"
#include "game/grid/GameTile.h"
#include "game/grid/GridContext.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietLogs();
  if (size == 0) return 0;
  const GameType type = gameTypeOfWorld(data[0] % kWorldCount);
  StaticGridContext context;
  context.world = data[0] % kWorldCount;
  context.type = type;
  context.map = data[0] / kWorldCount;
  context.data = fuzz::text(data + 1, size - 1);
  ScopedGridContext scope(context);
  GameTile::setTileSize(100.0f, 100.0f);
  {
    GameMap map("m", 0, static_cast<int>(context.data.size()));
    map.prepareTileMap(type);
    map.getIsSolved(type);
    map.possibleHintNumber(type);
    map.clearTMP();
    map.prepareTileMap(type);  // a second play of the same map
    map.getIsSolved(type);
    map.clearTMP();
  }
  tl::AutoreleasePool::current().clear();
  return 0;
}
