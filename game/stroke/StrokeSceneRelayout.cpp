// Laying the one-stroke scene out again when the window changes its width (the height is always the design
// height): the bars and buttons follow the edges, the display area and the board fit the new width, and whatever
// is open (a dialog, the level-end panel, the help layer) stays open and centred. The figure drawn so far, the
// moves and the flags are not touched.
#include "engine/base/Geometry.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"
#include "game/host/ScreenFit.h"
#include "game/stroke/StrokeScene.h"

void StrokeScene::onVisibleSizeChanged(const tl::Size& size) {
  if (!topBar_ || !buttonMenu_ || size.width <= 0.0f) return;
  const float shift = (size.width - visible_.width) / 2;
  visible_ = size;
  setContentSize(size);

  const float barWidth = topBar_->getContentSize().width;
  if (barWidth > 0) topBar_->setScaleX(visible_.width / barWidth);
  levelBadge_->setPositionX(visible_.width / 2);
  fitTopLabels();
  placeBarButtons();
  placeLooseItems();
  calcDisplaySize();
  fitBoard();
  if (tl::Node* fade = getChildByTag(kBackgroundFadeTag)) fade->setContentSize(size);

  refitCentredBoxes(*this, {useHintDialog_, noHintsDialog_, resetDialog_}, {kLevelEndPanelTag, kTopDialogTag}, shift,
                    visible_);

  // Full-width overlays are built again for the new width, as they were.
  const bool overlayShown = hideMenuOverlay_ && hideMenuOverlay_->isVisible();
  if (hideMenuOverlay_) hideMenuOverlay_->removeFromParent();
  buildHideMenuOverlay();
  hideMenuOverlay_->setVisible(overlayShown);
  if (getChildByTag(kHelpLayerTag)) showHelpLayer();
}
