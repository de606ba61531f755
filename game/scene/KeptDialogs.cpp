/*
 * Builds three dialogs once and afterwards only shows, hides, moves and recolours them. build()
 * has to come first: it fills the raw pointers that the other methods work on and adds the dialogs
 * to the parent node. The button actions are handed over there too, copied into the callbacks. The
 * hint icon and count live inside the "Use Hint?" dialog and get their places from
 * showHintCount(), not from build().
 */
#include "game/scene/KeptDialogs.h"

#include <string>

#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "game/data/FontFiles.h"
#include "game/scene/DialogBox.h"
#include "game/scene/TutorialHand.h"

namespace {

const tl::Size kKeptDialogSize(654, 130);
// Over the tutorial hand, which would otherwise keep pointing through an open question.
constexpr int kDialogZ = TutorialHand::kZ + 1;

const char* sideImage(bool on) { return on ? "pUseHintBright1.png" : "pUseHintDark1.png"; }
const char* middleImage(bool on) { return on ? "pUseHintBright2.png" : "pUseHintDark2.png"; }

// Adapts a plain action to a menu callback. The action is captured by value, so the caller's
// Actions may go away after build(); an empty one makes the button do nothing.
tl::MenuItem::Callback run(const std::function<void()>& action) {
  return [action](tl::Ref*) {
    if (action) action();
  };
}

}  // namespace

void KeptDialogs::build(tl::Node* parent, const tl::Size& visible, bool lightsOn, const Actions& actions) {
  useHint_ = DialogBox::create({"Use Hint?", "Yes", "No", kKeptDialogSize, sideImage(lightsOn), middleImage(lightsOn),
                                run(actions.useHint), run(actions.keepHint)},
                               visible, lightsOn);
  tl::Node* content = DialogBox::content(useHint_);
  hintIcon_ = tl::Sprite::createWithSpriteFrameName("hHint.png");
  // The text is a placeholder. Neither the icon nor the label has a position yet, so
  // showHintCount() must run before the dialog is shown.
  hintCount_ = tl::Label::createWithTTF("5 left", kTitilliumFont, 56);
  content->addChild(hintIcon_);
  content->addChild(hintCount_);

  noHints_ = DialogBox::create({"No Hints Left", "", "Back", kKeptDialogSize, sideImage(lightsOn),
                                middleImage(lightsOn), nullptr, run(actions.noHintsBack)},
                               visible, lightsOn);
  // The reset dialog is built in the light theme's images; the first recolour gives it the current ones.
  restart_ = DialogBox::create({"Reset?", "Yes", "No", kKeptDialogSize, sideImage(true), middleImage(true),
                                run(actions.reset), run(actions.keepPlaying)},
                               visible, lightsOn);
  for (tl::Node* dialog : {useHint_, noHints_, restart_}) {
    dialog->setPosition(visible.width / 2, 0.6f * visible.height);
    dialog->setVisible(false);
    parent->addChild(dialog, kDialogZ);
  }
}

void KeptDialogs::reset() {
  for (tl::Node* dialog : {useHint_, noHints_, restart_}) {
    if (dialog) dialog->setVisible(false);
  }
}

// Moves only the two hint dialogs; "Reset?" keeps the 0.6 from build(). On a screen 1000 high they
// sit at 610 with the tray and at 600 without it.
void KeptDialogs::placeForTray(bool trayShown, const tl::Size& visible) {
  const float y = (trayShown ? 0.61f : 0.6f) * visible.height;
  for (tl::Node* dialog : {useHint_, noHints_}) {
    if (dialog) dialog->setPosition(visible.width / 2, y);
  }
}

void KeptDialogs::recolor(bool lightsOn) {
  for (tl::Node* dialog : {useHint_, restart_, noHints_}) {
    DialogBox::recolor(dialog, sideImage(lightsOn), middleImage(lightsOn), lightsOn);
  }
}

void KeptDialogs::showHintCount(int hints) {
  if (!hintCount_ || !hintIcon_) return;
  // The text must be set before the measuring below, as the label's width changes with the number
  // of digits.
  hintCount_->setString(std::to_string(hints) + " left");
  // The icon and the count sit side by side, 8 points apart, centred as a pair in the content node.
  const tl::Node* content = hintCount_->getParent();
  const tl::Size box = content ? content->getContentSize() : tl::Size();
  const float iconWidth = hintIcon_->getContentSize().width;
  const float labelWidth = hintCount_->getContentSize().width;
  // With a box 600 wide, an icon of 40 and a label of 152, the pair takes 200 and starts at 200.
  // The icon's centre lands at 220 and the label's at 324, leaving 200 free on the right as well.
  const float left = (box.width - (iconWidth + 8 + labelWidth)) / 2;
  hintIcon_->setPosition(left + iconWidth / 2, box.height / 2);
  hintCount_->setPosition(left + iconWidth + 8 + labelWidth / 2, box.height / 2);
}

bool KeptDialogs::hintDialogOpen() const {
  return (useHint_ && useHint_->isVisible()) || (noHints_ && noHints_->isVisible());
}
