// Every question the scene asks goes through one dialog box: frame, title, content and one or two buttons.
// Here: the box and its recolouring, the three kept dialogs (use hint, no hints, reset), the skip dialog and
// the rating box.
#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/UserDefaults.h"
#include "game/data/FontFiles.h"
#include "game/data/GameDB.h"
#include "game/data/WorldTables.h"
#include "game/grid/GameMap.h"
#include "game/grid/GridModeBoard.h"
#include "game/grid/GridWorlds.h"
#include "game/host/QVInterface.h"
#include "game/host/ScreenFit.h"
#include "game/scene/DialogBox.h"
#include "game/scene/MainScene.h"
#include "game/scene/SceneColors.h"
#include "game/scene/SceneText.h"

namespace {

// Shared by the skip dialog and the rating box. The fixed offsets in the rating box, such as the
// stars at 240 and the text at 15, do not follow this height and must be moved by hand if it
// changes.
const tl::Size kTallDialogSize(654, 300);

struct ThemeImages {
  const char* side;
  const char* middle;
};

ThemeImages rateSkipImages(bool on) {
  return on ? ThemeImages{"pRateSkipBright1.png", "pRateSkipBright2.png"}
            : ThemeImages{"pRateSkipDark1.png", "pRateSkipDark2.png"};
}

}  // namespace

// The values fill the box's parameters by position, so their order here must match the struct's.
// Theme and screen size are those at the time of the call; a box kept across a theme switch has to
// go through updateDialogBoxColor.
tl::Node* MainScene::getDialogBox(const std::string& title, const std::string& confirm, const std::string& dismiss,
                                  const tl::Size& size, const std::string& sideImage, const std::string& middleImage,
                                  const tl::MenuItem::Callback& confirmAction,
                                  const tl::MenuItem::Callback& dismissAction) {
  return DialogBox::create({title, confirm, dismiss, size, sideImage, middleImage, confirmAction, dismissAction},
                           visible_, lightsOn());
}

// Only the width is compared, so a box that is too tall is not shrunk.
float MainScene::fitToScreen(const tl::Node* box) const {
  return scaleToFitWidth(box->getContentSize().width, visible_.width);
}

// The theme is read here but the image names are used as given, so the caller must pick names that
// belong to the current theme.
tl::Node* MainScene::updateDialogBoxColor(tl::Node* dialog, const std::string& sideImage,
                                          const std::string& middleImage) {
  return DialogBox::recolor(dialog, sideImage, middleImage, lightsOn());
}

// For dialogs that take the place of the whole bar. The hint questions hide just the help button
// and leave the bar's menu alone.
void MainScene::setBarAndInfoVisible(bool visible) {
  buttonMenu_->setVisible(visible);
  infoMenu_->setVisible(visible);
}

void MainScene::popIn(tl::Node* dialog) { DialogBox::popIn(dialog, visible_); }

void MainScene::buildKeptDialogs() {
  // The five actions are matched by position: confirm and dismiss of the use-hint box, dismiss of
  // the no-hints box, then confirm and dismiss of the reset box. Swapping two of them still
  // compiles. All capture this scene, so the dialogs must not outlive it.
  dialogs_.build(this, visible_, lightsOn(),
                 {[this] { onUseHintConfirmed(); }, [this] { onUseHintDismissed(); },
                  [this] {
                    playSE(SoundEffect::ButtonBack);
                    showMenuButtonToMode(true);
                    dialogs_.noHints()->setVisible(false);
                    infoMenu_->setVisible(true);
                  },
                  [this] { onResetConfirmed(); },
                  [this] {
                    playSE(SoundEffect::ButtonBack);
                    dialogs_.restart()->setVisible(false);
                    setBarAndInfoVisible(true);
                  }});
}

void MainScene::updateHintNumber() { dialogs_.showHintCount(GameDB::getInstance()->hints); }

// The help button is hidden before the case is known, so each branch must either open a dialog
// whose answers bring it back or show it again itself.
void MainScene::showUseHint() {
  if (!flags_.levelEndShowing) playSE(SoundEffect::ButtonPress);
  infoMenu_->setVisible(false);
  switch (GameDB::getInstance()->canUseHint()) {
    case 2: popIn(dialogs_.noHints()); break;
    case 1:
      // The box is kept between uses, so the count on it is refreshed each time before it opens.
      updateHintNumber();
      popIn(dialogs_.useHint());
      break;
    default:
      // Nothing to hint on this board: the help button comes back at once.
      infoMenu_->setVisible(true);
      break;
  }
}

void MainScene::onUseHintDismissed() {
  playSE(SoundEffect::ButtonBack);
  showMenuButtonToMode(true);
  dialogs_.useHint()->setVisible(false);
  infoMenu_->setVisible(true);
}

// This only asks the question; onResetConfirmed does the restart. Both hint dialogs are closed
// first so that no two kept dialogs lie over each other.
void MainScene::restartLevel() {
  if (flags_.ratingBoxShowing || flags_.levelEndAnimationRunning || titleMenuVisible() || flags_.levelEndShowing) {
    return;
  }
  playSE(SoundEffect::ButtonPress);
  dialogs_.useHint()->setVisible(false);
  dialogs_.noHints()->setVisible(false);
  setBarAndInfoVisible(false);
  popIn(dialogs_.restart());
}

void MainScene::onResetConfirmed() {
  playSE(SoundEffect::ButtonPress);
  dialogs_.restart()->setVisible(false);
  setBarAndInfoVisible(true);
  // With a board present, a one-line world never reaches the full restart below, even if there is
  // no mode board to take the line back.
  if (GridWorlds::isOneLineWorld(worldID()) && board_) {
    // The one-line board takes its line back (down to the hinted part) instead of a fresh board.
    if (GridModeBoard* modeBoard = activeMap_ ? activeMap_->getModeBoard() : nullptr) modeBoard->onUndoButtonClicked();
    return;
  }
  restartAfterBack();
}

// The box is built anew on each call, unlike the kept dialogs. The nextDialogOpen flag must match
// its presence, because deviceBackPressed relies on it to route the key to this box; both answers
// therefore remove the box and clear the flag together.
void MainScene::showSkipDialog() {
  const bool on = lightsOn();
  const ThemeImages images = rateSkipImages(on);
  tl::Node* dialog = getDialogBox(
      "Skip Level?", "Next", "Back", kTallDialogSize, images.side, images.middle,
      [this](tl::Ref*) {
        removeChildByTag(kNextDialogTag);
        flags_.nextDialogOpen = false;
        // When no next map can be selected the player stays on this level, and the bar hidden for
        // the question has to be shown again here.
        if (GameDB::getInstance()->selectNextMap()) {
          loadMap(true);
        } else {
          setBarAndInfoVisible(true);
        }
      },
      [this](tl::Ref*) {
        removeChildByTag(kNextDialogTag);
        flags_.nextDialogOpen = false;
        setBarAndInfoVisible(true);
      });
  tl::Node* content = dialog->getChildByTag(kDialogContentTag);
  tl::Label* text = tl::Label::createWithTTF(
      "Skipping a level won't earn you any\n\rexperience points,\n\rbut you can retry a skipped stage at any time.",
      kTitilliumFont, 36, tl::Size(), tl::TextHAlignment::CENTER);
  text->setColor(dialogBodyText(on));
  text->setPosition(content->getContentSize().width / 2, content->getContentSize().height / 2);
  content->addChild(text);
  // The skip button stays up while the bar's questions are open: the skip dialog takes their place.
  dialogs_.useHint()->setVisible(false);
  dialogs_.noHints()->setVisible(false);
  dialogs_.restart()->setVisible(false);
  // The level-up dialog uses the same tag. Removing whatever carries it leaves one box under the
  // tag, so the answers and the back key find the right one.
  removeChildByTag(kNextDialogTag);
  addChild(dialog, 9999, kNextDialogTag);
  flags_.nextDialogOpen = true;
  setBarAndInfoVisible(false);
}

void MainScene::createRatingBox() {
  const bool on = lightsOn();
  const ThemeImages images = rateSkipImages(on);
  tl::Node* box = getDialogBox(
      "Rating", "Rate", "Back", kTallDialogSize, images.side, images.middle,
      [this](tl::Ref*) {
        playSE(SoundEffect::ButtonPress);
        removeChildByTag(kRatingBoxTag);
        flags_.ratingBoxShowing = false;
        setBarAndInfoVisible(true);
        // The answer is stored before the rating page is asked for, so it does not depend on what
        // happens there. Back leaves the stored value as it was. Renaming the key would lose the
        // answers players have already given.
        tl::UserDefaults& store = tl::UserDefaults::getInstance();
        store.setBoolForKey("com.qz.ducts.rate.c", true);
        store.flushInBackground();
        QVInterface::rateApp();
      },
      [this](tl::Ref*) {
        playSE(SoundEffect::ButtonBack);
        removeChildByTag(kRatingBoxTag);
        setBarAndInfoVisible(true);
        flags_.ratingBoxShowing = false;
      });
  tl::Node* content = box->getChildByTag(kDialogContentTag);
  tl::Node* group = tl::Node::create();
  // The group sits at the bottom centre of the content, so x positions inside it count from the
  // middle and may be negative, and y counts up from the lower edge.
  group->setPosition(content->getContentSize().width / 2, 0.0f);
  content->addChild(group);

  for (int k = -2; k <= 2; ++k) {
    tl::Sprite* star = tl::Sprite::createWithSpriteFrameName("titleBoxStar.png");
    star->setScale(2.0f);
    star->setColor(on ? tl::Color3B(246, 178, 15) : tl::Color3B(255, 184, 12));
    // The star is drawn at double size while its content size stays unscaled, so the step is
    // doubled as well. With a star 40 wide the step is 90: centres at -180, -90, 0, 90 and 180,
    // each star 80 wide with 10 between.
    star->setPosition(2 * (star->getContentSize().width + 5) * static_cast<float>(k), 240.0f);
    group->addChild(star);
  }
  const tl::Color3B body = dialogBodyText(on);
  tl::Label* text = tl::Label::createWithTTF("Your feedback is a huge help\n\rfor future updates!", kTitilliumFont, 40,
                                             tl::Size(), tl::TextHAlignment::CENTER);
  text->setColor(body);
  text->setAnchorPoint(tl::Vec2(0.5f, 0.0f));
  text->setPosition(0.0f, 15.0f);
  group->addChild(text);
  // A label is given one colour as a whole, so the question is split into three to let the middle
  // part stand out, and the row is then laid out by hand.
  tl::Label* parts[3] = {tl::Label::createWithTTF("Having fun playing", kTitilliumFont, 40),
                         tl::Label::createWithTTF("Tubelinker", kTitilliumFont, 40),
                         tl::Label::createWithTTF("?", kTitilliumFont, 40)};
  parts[0]->setColor(body);
  parts[1]->setColor(on ? tl::Color3B(255, 147, 60) : tl::Color3B(30, 157, 216));
  parts[2]->setColor(body);
  const float gap = wordGap(kTitilliumFont, 40, 8.0f);
  const float rowWidth =
      parts[0]->getContentSize().width + gap + parts[1]->getContentSize().width + parts[2]->getContentSize().width;
  // The row is centred on the group, with the gap after the first part only, as the question mark
  // follows directly. With widths 300, 180 and 20 and a gap of 10 the row is 510 wide: the parts
  // start at -255, 55 and 235, and the last ends at 255.
  float x = -rowWidth / 2;
  // The row stands 10 above the top of the lower text, whatever its height: a text 96 high puts it
  // at 15 + 96 + 10 = 121.
  const float y = 15.0f + text->getContentSize().height + 10;
  for (int i = 0; i < 3; ++i) {
    parts[i]->setAnchorPoint(tl::Vec2(0.0f, 0.0f));
    parts[i]->setPosition(x, y);
    group->addChild(parts[i]);
    x += parts[i]->getContentSize().width + (i == 0 ? gap : 0.0f);
  }
  // An older rating box is replaced, so the tag names one box. At 191 it lies below the title
  // menu's z-order of 300.
  removeChildByTag(kRatingBoxTag);
  addChild(box, 191, kRatingBoxTag);
  setBarAndInfoVisible(false);
  // While this is set, restartLevel refuses to open its question and the back key closes the box.
  flags_.ratingBoxShowing = true;
}
