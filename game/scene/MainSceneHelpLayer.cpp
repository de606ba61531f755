// The help layer of the "i" button for the active grid mode (HelpLayer builds it).
#include "engine/nodes/Menu.h"
#include "game/scene/HelpLayer.h"
#include "game/scene/MainScene.h"

void MainScene::showHelpLayer() {
  buttonMenu_->setVisible(false);
  removeChildByTag(kHelpLayerTag);
  // The band never covers the "Next" button above it.
  float ceiling = visible_.height;
  if (const tl::MenuItemSprite* next = getButton(SceneButton::Next); next && next->isVisible()) {
    ceiling = next->getPositionY() - next->getContentSize().height;
  }
  tl::Node* help = HelpLayer::build(HelpLayer::pageFor(gameType()), visible_, lightsOn(), ceiling, [this] {
    playSE(SoundEffect::ButtonPress);
    flags_.helpShowing = false;
    setBarAndInfoVisible(true);
    removeChildByTag(kHelpLayerTag);
  });
  addChild(help, HelpLayer::kZOrder, kHelpLayerTag);
  flags_.helpShowing = true;
  infoMenu_->setVisible(false);
}
