/*
 * Answers the menus' questions about worlds and maps by forwarding each one to the stroke
 * registry, and passes their choice back through its active indices. An index without a world or
 * map counts as empty and not done.
 */
#include "game/stroke/StrokeLevels.h"

#include "game/menus/OneStrokeLevels.h"
#include "game/stroke/StrokeDB.h"
#include "game/stroke/StrokeMap.h"
#include "game/stroke/StrokeScene.h"
#include "game/stroke/StrokeWorld.h"

namespace {

class StrokeLevelSource : public OneStrokeLevels::Source {
 public:
  int getWorldCount() override { return db()->getWorldCount(); }
  int getMapCount(int world) override {
    StrokeWorld* w = db()->getWorld(world);
    return w ? w->getMapCount() : 0;
  }
  int getMapDoneCount(int world) override {
    StrokeWorld* w = db()->getWorld(world);
    return w ? w->getMapDoneCount() : 0;
  }
  bool isMapDone(int world, int map) override {
    StrokeWorld* w = db()->getWorld(world);
    StrokeMap* m = w ? w->getMap(map) : nullptr;
    return m && m->isDone(w->getName());
  }
  int getActiveWorldIndex() override { return db()->activeWorldIndex; }
  void setActiveWorldIndex(int world) override { db()->activeWorldIndex = world; }
  int getActiveMapIndex() override { return db()->activeMapIndex; }
  void setActiveMapIndex(int map) override { db()->activeMapIndex = map; }
  tl::Scene* createScene() override { return StrokeScene::createScene(); }

 private:
  // Fetched on each call and not kept, because destoryInstance can replace the registry.
  static StrokeDB* db() { return StrokeDB::getInstance(); }
};

}  // namespace

void registerStrokeMode() {
  // Static because the menus are given its address and use it after this function returns.
  static StrokeLevelSource source;
  OneStrokeLevels::setSource(&source);
}
