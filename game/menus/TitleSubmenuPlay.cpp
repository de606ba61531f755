// Growing in, shrinking away and starting a level.
#include <algorithm>
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/TransitionFade.h"
#include "game/data/GameDB.h"
#include "game/menus/OneStrokeLevels.h"
#include "game/menus/TitleMenu.h"
#include "game/menus/TitleModes.h"
#include "game/menus/TitleSubmenu.h"
#include "game/menus/TitleSubmenuItem.h"
#include "game/scene/MainScene.h"

namespace {
constexpr float kGrowSeconds = 0.5f;
constexpr float kGrowDelayPerLevel = 0.025f;
constexpr float kShrinkSeconds = 0.5f;
constexpr float kShrinkDelayPerRow = 0.005f;
constexpr float kSceneFadeSeconds = 1.0f;
}  // namespace

void TitleSubmenu::animateIn() {
  // Has to come first: setContentOffset also culls, so the visibility tests below pick the buttons
  // in view at the top. Hidden ones keep their full scale and need no animation when scrolled in.
  setContentOffset(minContainerOffset(), false);
  for (tl::Node* node : itemLayer->getChildren()) {
    if (!node->isVisible()) continue;
    auto* item = static_cast<TitleSubmenuItem*>(node);
    item->stopAllActions();
    // Only the height is flattened; the width scale stays and is handed to ScaleTo as its own
    // target.
    item->setScaleY(0.0f);
    item->runAction(tl::Sequence::create({
        tl::DelayTime::create(static_cast<float>(item->getTag()) * kGrowDelayPerLevel),
        tl::EaseBounceOut::create(tl::ScaleTo::create(kGrowSeconds, item->getScaleX(), fullScaleY(item))),
    }));
  }
  for (tl::Node* label : labelLayer->getChildren()) {
    if (!label->isVisible()) continue;
    label->stopAllActions();
    label->setScale(1.0f, 0.0f);
    label->runAction(tl::Sequence::create({
        tl::DelayTime::create(static_cast<float>(label->getTag()) * kGrowDelayPerLevel),
        tl::EaseBounceOut::create(tl::ScaleTo::create(kGrowSeconds, 1.0f)),
    }));
  }
}

void TitleSubmenu::animateOut(int i) {
  const int tappedRow = i / kColumns;
  // Rows at or above the tapped one start at once, lower ones 0.005 s later per row: with index 7
  // tapped (row 1), index 23 (row 4) waits 0.015 s.
  auto delayFor = [tappedRow](int tag) {
    return std::max(0.0f, static_cast<float>(tag / kColumns - tappedRow) * kShrinkDelayPerRow);
  };
  float frameHeight = 0.0f;
  for (tl::Node* node : itemLayer->getChildren()) {
    auto* item = static_cast<TitleSubmenuItem*>(node);
    // Taken before the visibility test, so a culled first button still supplies the height; it
    // stays 0 when the grid has no buttons.
    if (frameHeight == 0.0f) frameHeight = item->getContentSize().height;
    if (!item->isVisible()) continue;
    item->stopAllActions();
    // Stopping an unfinished grow-in can leave a button part grown, so the shrink starts from the
    // full size.
    item->setScale(buttonSize_ / std::max(1.0f, item->getContentSize().width), fullScaleY(item));
    item->runAction(tl::Sequence::create({
        tl::DelayTime::create(delayFor(item->getTag())),
        tl::EaseExponentialOut::create(tl::ScaleTo::create(kShrinkSeconds, 0.0f)),
    }));
  }
  for (tl::Node* label : labelLayer->getChildren()) {
    if (!label->isVisible()) continue;
    label->stopAllActions();
    label->setScale(1.0f);
    label->runAction(tl::Sequence::create({
        tl::DelayTime::create(delayFor(label->getTag())),
        tl::EaseExponentialOut::create(tl::ScaleTo::create(kShrinkSeconds, 0.0f)),
    }));
  }
  const float rowStep = std::floor(frameHeight / 5.0f);
  const float screenHeight = tl::Director::getInstance().getVisibleSize().height;
  // A 100-point frame on a 2000-point screen gives a step of 20 and a wait of 0.2 + 0.005 x 2000 /
  // 20 = 0.7 s. The test avoids dividing by zero for an empty grid.
  const float wait = 0.2f + (rowStep > 0 ? kShrinkDelayPerRow * screenHeight / rowStep : 0.0f);
  runAction(tl::Sequence::create({
      tl::DelayTime::create(wait),
      tl::CallFunc::create([] {
        // The removed menu uncovers the game scene with the loaded level.
        if (TitleMenu* menu = TitleMenu::getSharedInstance()) menu->removeFromParent();
        // Cleared after the removal, because the line above still looks the menu up through the
        // shared instance.
        TitleMenu::clearSharedInstance();
      }),
  }));
}

void TitleSubmenu::menuItemClicked(int i) {
  // Taps arrive through a scheduled call, so the index is checked against the grid as it is now.
  if (i < 0 || i >= levelCount_) return;
  GameDB* db = GameDB::getInstance();
  if (db->titlePage == kOneStrokeMode) {
    // Set before createScene, which is given no level number.
    OneStrokeLevels::setActiveMapIndex(i);
    tl::Scene* scene = OneStrokeLevels::createScene();
    if (!scene) return;  // the mode cannot be played: the player stays on the grid
    setTouchEnabled(false);
    if (TitleMenu* menu = TitleMenu::getSharedInstance()) menu->beginLeaving();
    db->playSE(SoundEffect::LevelStart);
    TitleMenu::clearSharedInstance();
    tl::Director::getInstance().replaceScene(tl::TransitionFade::create(kSceneFadeSeconds, scene));
    return;
  }
  db->setActiveMapID(i);
  // With touch off, onVisibleSizeChanged also returns early, so a width change cannot rebuild the
  // buttons while they shrink.
  setTouchEnabled(false);
  if (TitleMenu* menu = TitleMenu::getSharedInstance()) menu->beginLeaving();
  db->playSE(SoundEffect::LevelStart);
  if (MainScene* scene = MainScene::getSharedScene()) scene->loadMap(false);
  animateOut(i);
}
