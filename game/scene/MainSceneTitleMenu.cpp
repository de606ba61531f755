// The title menu laid over the scene (z 300), through which the player picks a mode, a difficulty and a level.
// The menus sit above the scene, so the scene reaches the menu through the seam they register.
#include "engine/actions/ActionInstant.h"
#include "game/scene/MainScene.h"
#include "game/scene/TitleMenuSeam.h"

bool MainScene::openTitleMenu(bool atMapSelect) {
  TitleMenuSeam* seam = TitleMenuSeam::current();
  tl::Node* menu = seam ? seam->createMenu() : nullptr;
  if (!menu) return false;
  if (!menu->getParent()) addChild(menu, kTitleMenuZ);
  menu->setVisible(true);
  // The menu covers the level: a question left open under it would take the next back key unseen.
  dialogs_.reset();
  if (atMapSelect) {
    // The level grid opens once the menu is in the scene and has run its enter hook.
    menu->runAction(tl::CallFunc::create([seam, menu] { seam->showMapMenu(menu); }));
  }
  return true;
}

tl::Node* MainScene::findTitleMenu() const {
  TitleMenuSeam* seam = TitleMenuSeam::current();
  tl::Node* menu = seam ? seam->sharedMenu() : nullptr;
  return menu && menu->getParent() == this ? menu : nullptr;
}

bool MainScene::titleMenuVisible() const {
  const tl::Node* menu = findTitleMenu();
  return menu && menu->isVisible();
}

bool MainScene::titleMenuTakesBackKey() {
  tl::Node* menu = findTitleMenu();
  return menu && TitleMenuSeam::current()->backButtonUsed(menu);
}

void MainScene::removeTitleMenu() {
  if (tl::Node* menu = findTitleMenu()) menu->removeFromParent();
  if (TitleMenuSeam* seam = TitleMenuSeam::current()) seam->clearSharedMenu();
}
