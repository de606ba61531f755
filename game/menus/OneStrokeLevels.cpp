#include "game/menus/OneStrokeLevels.h"

namespace {
// The mode's registry keeps these once it exists; until then the menus' choice is remembered here.
int activeWorld = 0;
int activeMap = 0;
}  // namespace

int OneStrokeLevels::getWorldCount() { return 0; }

int OneStrokeLevels::getMapCount(int) { return 0; }

int OneStrokeLevels::getMapDoneCount(int) { return 0; }

bool OneStrokeLevels::isMapDone(int, int) { return false; }

int OneStrokeLevels::getActiveWorldIndex() { return activeWorld; }

void OneStrokeLevels::setActiveWorldIndex(int world) { activeWorld = world; }

int OneStrokeLevels::getActiveMapIndex() { return activeMap; }

void OneStrokeLevels::setActiveMapIndex(int map) { activeMap = map; }

bool OneStrokeLevels::hasActiveWorld() { return activeWorld >= 0 && activeWorld < getWorldCount(); }

tl::Scene* OneStrokeLevels::createScene() { return nullptr; }
