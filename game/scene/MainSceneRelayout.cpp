// Laying the scene out again when the window changes its width (the height is always the design height): the
// bars and buttons follow the edges, the play area and the board fit the new width, and whatever is open (a
// dialog, the level-end panel, the help layer, the exit screen) stays open and centred. The state of the level
// (board, moves, flags) is not touched.
#include "engine/nodes/Layer.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"
#include "game/data/GameDB.h"
#include "game/grid/GameMap.h"
#include "game/grid/GridModeBoard.h"
#include "game/host/ScreenFit.h"
#include "game/scene/MainScene.h"

namespace {
constexpr float kNarrowedByBanner = 24.0f;
}  // namespace

void MainScene::onVisibleSizeChanged(const tl::Size& size) {
  if (!topBar_ || size.width <= 0.0f) return;
  const float shift = (size.width - visible_.width) / 2;
  visible_ = size;
  setContentSize(size);

  const float barWidth = topBar_->getContentSize().width;
  if (barWidth > 0) topBar_->setScaleX(visible_.width / barWidth);
  levelBadge_->setPositionX(visible_.width / 2);
  fitTopLabels();
  infoMenu_->setPositionX(visible_.width - topBar_->getContentSize().height / 2);
  getButton(SceneButton::Next)->setPositionX(visible_.width);

  // The tray keeps its pieces around the centre.
  tray_.widen(visible_.width, shift);
  if (blocksColorBar_) {
    blocksColorBar_->setContentSize(tl::Size(visible_.width, blocksColorBar_->getContentSize().height));
    for (tl::Node* child : blocksColorBar_->getChildren()) {
      child->setContentSize(tl::Size(visible_.width, child->getContentSize().height));
    }
  }

  computePlayAreas(largestBannerHeight_ > 0 ? kNarrowedByBanner : 0.0f);
  placeCameraContainer();
  fitBoard();
  if (GridModeBoard* modeBoard = board_ && activeMap_ ? activeMap_->getModeBoard() : nullptr) {
    modeBoard->onBannerChanged();
  }
  const int world = worldID();
  if (world >= 0 && world < static_cast<int>(GameDB::getInstance()->worlds.size())) setBarButtonPositions();

  refitCentredBoxes(*this, {dialogs_.useHint(), dialogs_.noHints(), dialogs_.restart()},
                    {kLevelEndPanelTag, kRatingBoxTag, kNextDialogTag}, shift, visible_);

  // Full-width overlays are built again for the new width, as they were.
  const bool overlayShown = hideMenuOverlay_ && hideMenuOverlay_->isVisible();
  if (hideMenuOverlay_) hideMenuOverlay_->removeFromParent();
  buildHideMenuOverlay();
  hideMenuOverlay_->setVisible(overlayShown);
  if (exitScreen_) {
    exitScreen_->removeAllChildren();
    exitContent_ = tl::Node::create();
    exitScreen_->addChild(exitContent_, 1);
    buildExitScreenContent();
  }
  if (getChildByTag(kHelpLayerTag)) showHelpLayer();
  relayTutorialGesture();
}
