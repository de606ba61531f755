/*
 * Keeps one unowned pointer to the registered scene; passing null clears it.
 */
#include "game/grid/TileSceneDelegate.h"

namespace {
TileSceneDelegate* registered = nullptr;
}

TileSceneDelegate* TileSceneDelegate::current() { return registered; }

void TileSceneDelegate::setCurrent(TileSceneDelegate* scene) { registered = scene; }
