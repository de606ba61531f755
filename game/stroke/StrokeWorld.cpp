/*
 * Holds a world's maps by reference and keeps the tally of finished ones in the user defaults. The
 * tally is cached after its first read; finishing a map raises it, stores it and only then marks
 * the map.
 */
#include "game/stroke/StrokeWorld.h"

#include "engine/platform/UserDefaults.h"
#include "game/stroke/StrokeMap.h"
#include "game/stroke/StrokeProgressKeys.h"

StrokeWorld::StrokeWorld(std::string name) : name_(std::move(name)) {}

StrokeWorld::~StrokeWorld() {
  for (StrokeMap* map : maps_) map->release();
}

void StrokeWorld::addMap(StrokeMap* map) {
  if (!map) return;
  map->retain();
  maps_.push_back(map);
}

StrokeMap* StrokeWorld::getMap(int index) const {
  if (index < 0 || index >= getMapCount()) return nullptr;
  return maps_[static_cast<std::size_t>(index)];
}

int StrokeWorld::getMapDoneCount() {
  if (doneCount_ == -1) doneCount_ = tl::UserDefaults::getInstance().getIntegerForKey(strokeDoneCountKey(name_), 0);
  return doneCount_;
}

bool StrokeWorld::isDone() { return getMapDoneCount() >= getMapCount(); }

void StrokeWorld::setMapDone(StrokeMap* map) {
  if (!map || map->isDone(name_)) return;
  // Goes through the getter so that a tally still at -1 is loaded first: 3 stored becomes 4, not
  // 0.
  doneCount_ = getMapDoneCount() + 1;
  // Like the map's flag, written through without a flush of its own.
  tl::UserDefaults::getInstance().setIntegerForKey(strokeDoneCountKey(name_), doneCount_);
  map->setDone(name_);
}
