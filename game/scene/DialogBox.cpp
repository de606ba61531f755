/*
 * Assembles a question box as one node tree and later restyles or opens that tree. create() lays
 * every part out in unscaled box units and scales the whole to the screen at the end. No object
 * outlives a call: recolor(), content() and popIn() get the bare node back and find its parts by
 * the tags create() gave them. A new part that must follow the theme therefore needs a tag and a
 * case in recolor().
 */
#include "game/scene/DialogBox.h"

#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"
#include "game/data/FontFiles.h"
#include "game/host/ScreenFit.h"
#include "game/scene/SceneColors.h"

namespace {

constexpr float kLabelSize = 70.0f;
constexpr float kButtonDrop = 5.0f;

// A button sprite with its label centred on it; `drop` lowers the pressed copy.
tl::Sprite* dialogButton(const std::string& text, float drop) {
  tl::Sprite* button = tl::Sprite::createWithSpriteFrameName("pButton.png");
  tl::Label* label = tl::Label::createWithTTF(text, kTitilliumFont, kLabelSize);
  const tl::Size size = button->getContentSize();
  label->setPosition(size.width / 2, size.height / 2);
  button->addChild(label);
  // The offset is inside the menu item, so only the image moves when pressed and the item's own
  // position stays put.
  button->setPosition(0.0f, -drop);
  return button;
}

// Colours the two images of a dialog item: the buttons and the labels on them.
void colorDialogItem(tl::Node* item, const tl::Color3B& button, const tl::Color3B& label) {
  // The cast also turns a null item into null, so recolor() may pass the result of a failed tag
  // lookup.
  auto* sprite = dynamic_cast<tl::MenuItemSprite*>(item);
  if (!sprite) return;
  for (tl::Node* image : {sprite->getNormalImage(), sprite->getSelectedImage()}) {
    if (!image) continue;
    image->setColor(button);
    // dialogButton() gives a button image no child but its label, so every child takes the label
    // colour.
    for (tl::Node* child : image->getChildren()) child->setColor(label);
  }
}

// Measures the unscaled content size, so the result does not depend on the scale the box has at
// the moment, even a flattened one.
float fitScale(const tl::Node* box, const tl::Size& visible) {
  return scaleToFitWidth(box->getContentSize().width, visible.width);
}

}  // namespace

tl::Node* DialogBox::create(const Spec& spec, const tl::Size& visible, bool lightsOn) {
  tl::Node* box = tl::Node::create();
  tl::Sprite* left = tl::Sprite::createWithSpriteFrameName(spec.sideImage);
  tl::Sprite* middle = tl::Sprite::createWithSpriteFrameName(spec.middleImage);
  tl::Sprite* right = tl::Sprite::createWithSpriteFrameName(spec.sideImage);
  // The side image sets the height of the whole box; spec.size.height reaches only the content
  // area.
  const tl::Size side = left->getContentSize();
  for (tl::Sprite* part : {left, middle, right}) part->setAnchorPoint(tl::Vec2(0.0f, 0.0f));
  middle->setPosition(side.width, 0.0f);
  // With a frame 10 wide and spec.size.width 600 the scale is 60. A frame without width keeps its
  // scale, which avoids a division by zero.
  if (middle->getContentSize().width > 0) middle->setScaleX(spec.size.width / middle->getContentSize().width);
  right->setFlippedX(true);
  right->setPosition(side.width + spec.size.width, 0.0f);
  // Both sides share one tag, so a lookup by tag cannot tell them apart; recolor() walks all
  // children instead.
  box->addChild(left, 0, kSideTag);
  box->addChild(middle, 0, kMiddleTag);
  box->addChild(right, 0, kSideTag);
  // For sides 40 wide and a middle of 600, the middle starts at 40, the right side at 640, and the
  // box is 680 wide.
  const tl::Size boxSize(2 * side.width + spec.size.width, side.height);
  box->setContentSize(boxSize);
  box->setAnchorPoint(tl::Vec2(0.5f, 0.5f));

  const DialogColors colors = dialogBuildColors(lightsOn);
  tl::Label* titleLabel = tl::Label::createWithTTF(spec.title, kTitilliumFont, kLabelSize);
  titleLabel->setColor(colors.title);
  titleLabel->setPosition(boxSize.width / 2, boxSize.height - 69);
  box->addChild(titleLabel, 1, kTitleTag);

  tl::MenuItemSprite* confirmItem = nullptr;
  tl::MenuItemSprite* dismissItem = nullptr;
  // confirmItem stays null unless both the text and the action are given; the placement below
  // relies on that to tell one button from two.
  if (!spec.confirm.empty() && spec.confirmAction) {
    confirmItem = tl::MenuItemSprite::create(dialogButton(spec.confirm, 0.0f), dialogButton(spec.confirm, kButtonDrop),
                                             spec.confirmAction);
    confirmItem->setTag(kConfirmTag);
    colorDialogItem(confirmItem, colors.confirmButton, colors.confirmLabel);
  }
  if (!spec.dismiss.empty() && spec.dismissAction) {
    dismissItem = tl::MenuItemSprite::create(dialogButton(spec.dismiss, 0.0f), dialogButton(spec.dismiss, kButtonDrop),
                                             spec.dismissAction);
    dismissItem->setTag(kDismissTag);
    colorDialogItem(dismissItem, colors.dismissButton, colors.dismissLabel);
  }
  tl::Menu* menu = tl::Menu::create();
  menu->setPosition(0.0f, 0.0f);
  // The inner edges sit 7 units either side of the middle, a gap of 14 whatever the width of the
  // buttons.
  if (confirmItem && dismissItem) {
    // Confirm on the right, dismiss on the left.
    confirmItem->setAnchorPoint(tl::Vec2(0.0f, 0.0f));
    confirmItem->setPosition(boxSize.width / 2 + 7, 33.0f);
    dismissItem->setAnchorPoint(tl::Vec2(1.0f, 0.0f));
    dismissItem->setPosition(boxSize.width / 2 - 7, 33.0f);
  }
  for (tl::MenuItemSprite* item : {confirmItem, dismissItem}) {
    if (!item) continue;
    if (!(confirmItem && dismissItem)) {
      item->setAnchorPoint(tl::Vec2(0.5f, 0.0f));
      item->setPosition(boxSize.width / 2, 33.0f);
    }
    menu->addChild(item);
  }
  // Added even when it holds no button, so the tag is present in each box.
  box->addChild(menu, 1, kMenuTag);

  tl::Node* contentArea = tl::Node::create();
  // The area hangs from its bottom centre, 211 units up and so above the button row at 33. Its
  // children are placed from its own lower left corner.
  contentArea->setContentSize(spec.size);
  contentArea->setAnchorPoint(tl::Vec2(0.5f, 0.0f));
  contentArea->setPosition(boxSize.width / 2, 211.0f);
  box->addChild(contentArea, 1, kContentTag);

  box->setPosition(visible.width / 2, visible.height / 2);
  box->setScale(fitScale(box, visible));
  return box;
}

tl::Node* DialogBox::recolor(tl::Node* dialog, const std::string& sideImage, const std::string& middleImage,
                             bool lightsOn) {
  if (!dialog) return nullptr;
  // A different colour set from the one create() uses: a change to dialogBuildColors() alone does
  // not show after a recolour.
  const DialogColors colors = dialogRecolorColors(lightsOn);
  for (tl::Node* child : dialog->getChildren()) {
    switch (child->getTag()) {
      case kTitleTag: child->setColor(colors.title); break;
      case kSideTag:
        if (auto* sprite = dynamic_cast<tl::Sprite*>(child)) sprite->setSpriteFrame(sideImage);
        break;
      case kMiddleTag:
        if (auto* sprite = dynamic_cast<tl::Sprite*>(child)) {
          // Measured before the swap, because the new frame replaces the content size. A frame 10
          // wide at scale 60 gives 600; a new frame 20 wide then gets scale 30.
          const float width = sprite->getContentSize().width * sprite->getScaleX();
          sprite->setSpriteFrame(middleImage);
          // The stretched width stays as built, whatever the new frame's own width.
          if (sprite->getContentSize().width > 0) sprite->setScaleX(width / sprite->getContentSize().width);
        }
        break;
      case kMenuTag:
        colorDialogItem(child->getChildByTag(kConfirmTag), colors.confirmButton, colors.confirmLabel);
        colorDialogItem(child->getChildByTag(kDismissTag), colors.dismissButton, colors.dismissLabel);
        break;
      // The content node is left as it is; it is returned so that the caller can recolour what it
      // put there.
      default: break;
    }
  }
  return content(dialog);
}

tl::Node* DialogBox::content(tl::Node* dialog) { return dialog ? dialog->getChildByTag(kContentTag) : nullptr; }

void DialogBox::popIn(tl::Node* dialog, const tl::Size& visible) {
  if (!dialog) return;
  dialog->setVisible(true);
  // A pop-in still running would go on changing the scale alongside the new one.
  dialog->stopAllActions();
  const float fit = fitScale(dialog, visible);
  dialog->setScale(fit, 0.0f);
  // The target scale applies to both axes, but X already starts at it, so only the height is seen
  // to grow.
  dialog->runAction(tl::EaseExponentialOut::create(tl::ScaleTo::create(0.6f, fit)));
}
