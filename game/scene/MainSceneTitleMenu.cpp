// The title menu laid over the scene (z 300), through which the player picks a mode, a difficulty and a level.
#include "engine/actions/ActionInstant.h"
#include "game/menus/TitleMenu.h"
#include "game/scene/MainScene.h"

bool MainScene::openTitleMenu(bool atMapSelect) {
  TitleMenu* menu = TitleMenu::create();
  if (!menu) return false;
  if (!menu->getParent()) addChild(menu, kTitleMenuZ);
  menu->setVisible(true);
  if (atMapSelect) {
    // The level grid opens once the menu is in the scene and has run its enter hook.
    menu->runAction(tl::CallFunc::create([menu] { menu->showMapMenu(); }));
  }
  return true;
}

tl::Node* MainScene::findTitleMenu() const {
  TitleMenu* menu = TitleMenu::getSharedInstance();
  return menu && menu->getParent() == this ? menu : nullptr;
}

bool MainScene::titleMenuVisible() const {
  const tl::Node* menu = findTitleMenu();
  return menu && menu->isVisible();
}

bool MainScene::titleMenuTakesBackKey() {
  auto* menu = static_cast<TitleMenu*>(findTitleMenu());
  return menu && menu->backButtonUsed();
}

void MainScene::removeTitleMenu() {
  if (tl::Node* menu = findTitleMenu()) menu->removeFromParent();
  TitleMenu::clearSharedInstance();
}
