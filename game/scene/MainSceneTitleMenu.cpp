// The title menu laid over the scene (z 300). The menus are not part of the game yet: until they are, nothing
// opens, callers keep the player on the level, and the scene starts on the first level instead.
#include "game/scene/MainScene.h"

bool MainScene::canOpenTitleMenu() const { return false; }

bool MainScene::openTitleMenu(bool /*atMapSelect*/) { return false; }

tl::Node* MainScene::findTitleMenu() const { return nullptr; }

bool MainScene::titleMenuVisible() const {
  const tl::Node* menu = findTitleMenu();
  return menu && menu->isVisible();
}

bool MainScene::titleMenuTakesBackKey() { return false; }

void MainScene::removeTitleMenu() {
  if (tl::Node* menu = findTitleMenu()) menu->removeFromParent();
}
