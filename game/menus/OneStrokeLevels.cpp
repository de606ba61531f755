/*
 * Passes the menus' questions to the installed source and answers with zero, false or null when
 * there is none. Active indices set without a source go to two local variables instead.
 */
#include "game/menus/OneStrokeLevels.h"

namespace {
OneStrokeLevels::Source* source = nullptr;
// Without a source the menus' choice is still remembered here.
int activeWorld = 0;
int activeMap = 0;

// Also false without a source, because the count is then 0; the callers below rely on this when
// they use source without a null check of their own.
bool validWorld(int world) { return world >= 0 && world < OneStrokeLevels::getWorldCount(); }
}  // namespace

void OneStrokeLevels::setSource(Source* newSource) { source = newSource; }

OneStrokeLevels::Source* OneStrokeLevels::getSource() { return source; }

int OneStrokeLevels::getWorldCount() { return source ? source->getWorldCount() : 0; }

int OneStrokeLevels::getMapCount(int world) { return validWorld(world) ? source->getMapCount(world) : 0; }

int OneStrokeLevels::getMapDoneCount(int world) { return validWorld(world) ? source->getMapDoneCount(world) : 0; }

bool OneStrokeLevels::isMapDone(int world, int map) { return validWorld(world) && source->isMapDone(world, map); }

int OneStrokeLevels::getActiveWorldIndex() { return source ? source->getActiveWorldIndex() : activeWorld; }

// The index is not checked here; hasActiveWorld() tells whether it names a world.
void OneStrokeLevels::setActiveWorldIndex(int world) {
  if (source) {
    source->setActiveWorldIndex(world);
  } else {
    activeWorld = world;
  }
}

int OneStrokeLevels::getActiveMapIndex() { return source ? source->getActiveMapIndex() : activeMap; }

void OneStrokeLevels::setActiveMapIndex(int map) {
  if (source) {
    source->setActiveMapIndex(map);
  } else {
    activeMap = map;
  }
}

bool OneStrokeLevels::hasActiveWorld() { return validWorld(getActiveWorldIndex()); }

tl::Scene* OneStrokeLevels::createScene() { return source ? source->createScene() : nullptr; }
