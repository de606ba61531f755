/*
 * Hands out the single shared helper, created on first use, and passes a board's win on to the
 * scene if one is registered.
 */
#include "game/stroke/StrokeMapHelper.h"

#include <stdlib.h>

#include <ctime>

#include "game/stroke/StrokeScene.h"

StrokeMapHelper* StrokeMapHelper::getInstance() {
  static StrokeMapHelper helper;
  return &helper;
}

void StrokeMapHelper::rollTheme() { theme = static_cast<int>(lrand48() % 5); }

int StrokeMapHelper::getTime() { return static_cast<int>(std::time(nullptr)); }

void StrokeMapHelper::callGameWon() {
  ++wins;
  if (scene) scene->showLevelEnd();
}
