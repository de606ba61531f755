// The one-stroke scene's dialogs (use hint, no hints, reset, skip), its level end with the experience rule of the
// mode, and its help layer, all built with the game scene's parts.
#include <stdlib.h>

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "game/data/ColorTables.h"
#include "game/data/FontFiles.h"
#include "game/data/GameDB.h"
#include "game/host/QVInterface.h"
#include "game/scene/DialogBox.h"
#include "game/scene/HelpLayer.h"
#include "game/scene/LevelEndPanel.h"
#include "game/scene/LevelEndTitles.h"
#include "game/scene/MainSceneActions.h"
#include "game/scene/SceneColors.h"
#include "game/stroke/StrokeDB.h"
#include "game/stroke/StrokeMap.h"
#include "game/stroke/StrokeScene.h"
#include "game/stroke/StrokeWorld.h"

namespace {

// The hint, no-hints and reset dialogs are built once and then only shown and hidden. The skip
// dialog is built anew at each opening and is taller, to hold three lines of text.
const tl::Size kKeptDialogSize(654, 130);
const tl::Size kSkipDialogSize(654, 300);

// The page is a function-local static: it is built on the first call, and each later call returns
// a reference to the same object, so the help layer can be opened again without filling the texts
// anew.
const HelpPage& strokeHelpPage() {
  using enum HelpInk;
  static const HelpPage page = {
      {"tutorialOneStrokeBright1.png", "tutorialOneStrokeBright2.png"},
      {"tutorialOneStrokeDark1.png", "tutorialOneStrokeDark2.png"},
      false,
      HelpFinger::Second,
      0.44f,
      {{{Normal, "Connect"}, {Green, "all lines"}, {Normal, "with a"}, {Green, "single stroke."}},
       {{Highlight, "Arrows"}, {Normal, "determine the"}, {Emphasis, "direction"}},
       {{Highlight, "Dashed lines"}, {Normal, "have to be connected"}, {Emphasis, "twice."}}},
  };
  return page;
}

// Finishing a map of world index 1, 2 or 3 earns 10, 20 or 30; any other (Beginner) 5.
int strokeReward(int worldIndex) { return worldIndex >= 1 && worldIndex <= 3 ? 10 * worldIndex : 5; }

}  // namespace

// Builds the two hint dialogs hidden, then the reset dialog and the overlay. visible_ must be set
// before, since the dialogs are laid out with it. The show methods and the overlay's callbacks use
// the resulting pointers without a null test, so this has to run before any of them.
void StrokeScene::createHintMenu() {
  const bool on = lightsOn();
  const char* side = on ? "pUseHintBright1.png" : "pUseHintDark1.png";
  const char* middle = on ? "pUseHintBright2.png" : "pUseHintDark2.png";
  // The callbacks capture `this` and read useHintDialog_ when tapped. Capturing the pointer itself
  // would take its value from before this assignment.
  useHintDialog_ = DialogBox::create({"Use Hint?", "Yes", "No", kKeptDialogSize, side, middle,
                                      [this](tl::Ref*) {
                                        playSE(SoundEffect::ButtonPress);
                                        useHintDialog_->setVisible(false);
                                        // Undoes what showHintMenu hid when it opened the dialog.
                                        setBarAndInfoVisible(true);
                                        // The hint is given first, so that the button's visibility
                                        // and the count below are read from the state it leaves
                                        // behind.
                                        if (board_) board_->giveHint();
                                        // The button goes away once the board has no further hint
                                        // to offer, and also when there is no board.
                                        getButton(StrokeButton::Hint)->setVisible(board_ && board_->aviableHints() > 0);
                                        updateHintNumber();
                                      },
                                      [this](tl::Ref*) {
                                        playSE(SoundEffect::ButtonBack);
                                        useHintDialog_->setVisible(false);
                                        setBarAndInfoVisible(true);
                                      }},
                                     visible_, on);
  tl::Node* content = DialogBox::content(useHintDialog_);
  hintIcon_ = tl::Sprite::createWithSpriteFrameName("hHint.png");
  // The text is only a start value: showHintMenu calls updateHintNumber before each opening.
  hintCountLabel_ = tl::Label::createWithTTF("5 left", kTitilliumFont, 56);
  for (tl::Node* part : {static_cast<tl::Node*>(hintIcon_), static_cast<tl::Node*>(hintCountLabel_)}) {
    // Anchored at the left edge and middle height, because updateHintNumber computes left edges
    // for both parts.
    part->setAnchorPoint({0.0f, 0.5f});
    content->addChild(part);
  }
  noHintsDialog_ = DialogBox::create({"No Hints Left", "", "Back", kKeptDialogSize, side, middle, nullptr,
                                      [this](tl::Ref*) {
                                        playSE(SoundEffect::ButtonBack);
                                        noHintsDialog_->setVisible(false);
                                        setBarAndInfoVisible(true);
                                      }},
                                     visible_, on);
  for (tl::Node* dialog : {useHintDialog_, noHintsDialog_}) {
    dialog->setVisible(false);
    addChild(dialog, kKeptDialogZ);
  }
  createRestartMenu();
  buildHideMenuOverlay();
}

void StrokeScene::buildHideMenuOverlay() {
  // The overlay that brings the level-end panel back after the player hid it to look at the board.
  tl::Layer* area = tl::Layer::create();
  tl::Sprite* hide = tl::Sprite::createWithSpriteFrameName("hHideMenu.png");
  hide->setPosition(visible_.width / 2, 0.2f * visible_.height);
  area->addChild(hide);
  // The item's image is the whole layer, with the sprite as a child of it, so the sprite is only a
  // part of what the item shows.
  auto* item = tl::MenuItemSprite::create(area, nullptr, [this](tl::Ref*) {
    // The panel is built anew at each level end, so it is looked up by tag at the tap instead of
    // being kept as a pointer that could outlive it.
    if (tl::Node* panel = getChildByTag(kLevelEndPanelTag)) panel->setVisible(true);
    hideMenuOverlay_->setVisible(false);
    // The panel's hide action put the button bar away together with the panel, so both return
    // here.
    buttonMenu_->setVisible(true);
  });
  item->setPosition(visible_.width / 2, visible_.height / 2);
  hideMenuOverlay_ = tl::Menu::create({item});
  // With the menu at the origin, the item's position counts from the scene's corner, and the half
  // width and height above centre it.
  hideMenuOverlay_->setPosition(0.0f, 0.0f);
  hideMenuOverlay_->setVisible(false);
  // Shares the panel's z value: the two take turns, as the panel's hide action shows this menu and
  // a tap here hides it again.
  addChild(hideMenuOverlay_, kPanelZ);
}

// Builds the reset dialog hidden and at its final place, 0.6 of the height up: 600 for a height of
// 1000. showResetMenu therefore only has to switch its visibility.
void StrokeScene::createRestartMenu() {
  resetDialog_ =
      DialogBox::create({"Reset?", "Yes", "No", kKeptDialogSize, "pUseHintBright1.png", "pUseHintBright2.png",
                         [this](tl::Ref*) {
                           playSE(SoundEffect::ButtonPress);
                           resetDialog_->setVisible(false);
                           setBarAndInfoVisible(true);
                           if (board_) board_->resetMap();
                           // Read after resetMap, because the hints a board can offer depend on
                           // its state; a Hint button hidden earlier can come back here.
                           getButton(StrokeButton::Hint)->setVisible(board_ && board_->aviableHints() > 0);
                         },
                         [this](tl::Ref*) {
                           playSE(SoundEffect::ButtonBack);
                           resetDialog_->setVisible(false);
                           setBarAndInfoVisible(true);
                         }},
                        visible_, lightsOn());
  resetDialog_->setPosition(visible_.width / 2, 0.6f * visible_.height);
  resetDialog_->setVisible(false);
  addChild(resetDialog_, kKeptDialogZ);
}

// Does nothing until createHintMenu has made the label and the icon, so it may be called early.
void StrokeScene::updateHintNumber() {
  if (!hintCountLabel_ || !hintIcon_) return;
  // The text must be set before the layout below, which measures the label's width.
  hintCountLabel_->setString(std::to_string(GameDB::getInstance()->hints) + " left");
  // Icon and count side by side, 8 points apart, centred as a pair in the content node.
  const tl::Size box = hintCountLabel_->getParent()->getContentSize();
  const float iconWidth = hintIcon_->getContentSize().width;
  // With a box 600 wide, an icon of 40 and a label of 132, the pair takes 180, so left is 210 and
  // the label starts at 258. It ends at 390, which leaves 210 on the right as well.
  const float left = (box.width - (iconWidth + 8 + hintCountLabel_->getContentSize().width)) / 2;
  hintIcon_->setPosition(left, box.height / 2);
  hintCountLabel_->setPosition(left + iconWidth + 8, box.height / 2);
}

// Two counts decide the outcome: aviableHints is what the board can still show, GameDB's hints is
// what the player owns. With nothing to show no dialog opens; with none owned the no-hints dialog
// opens; otherwise the player is asked first.
void StrokeScene::showHintMenu() {
  if (!levelEndShowing_) playSE(SoundEffect::ButtonPress);
  if (!board_ || board_->aviableHints() == 0) {
    // Nothing to hint: the help button stays where it is.
    getButton(StrokeButton::Info)->setVisible(true);
    return;
  }
  // Both dialogs bring the bar and the help button back from their own button callbacks. A new way
  // of closing them must do the same, or the player is left without buttons.
  getButton(StrokeButton::Info)->setVisible(false);
  buttonMenu_->setVisible(false);
  if (GameDB::getInstance()->hints < 1) {
    DialogBox::popIn(noHintsDialog_, visible_);
  } else {
    updateHintNumber();
    DialogBox::popIn(useHintDialog_, visible_);
  }
}

// Works as a toggle: a call while the dialog is open closes it without resetting and restores the
// bar.
void StrokeScene::showResetMenu() {
  if (resetDialog_->isVisible()) {
    setBarAndInfoVisible(true);
    resetDialog_->setVisible(false);
    return;
  }
  setBarAndInfoVisible(false);
  resetDialog_->setVisible(true);
}

void StrokeScene::showSkipDialog() {
  const bool on = lightsOn();
  tl::Node* dialog = DialogBox::create(
      {"Skip Level?", "Next", "Back", kSkipDialogSize, on ? "pRateSkipBright1.png" : "pRateSkipDark1.png",
       on ? "pRateSkipBright2.png" : "pRateSkipDark2.png",
       [this](tl::Ref*) {
         removeChildByTag(kTopDialogTag);
         // The board is released before loadMap, while board_ still points to the one that was
         // paused. If selectNextMap finds no map, the player just continues on the current one.
         if (board_) board_->pauseGame(false);
         // The skipped map is not marked done and earns nothing.
         if (StrokeDB::getInstance()->selectNextMap()) loadMap(true);
         setBarAndInfoVisible(true);
       },
       [this](tl::Ref*) {
         if (board_) board_->pauseGame(false);
         removeChildByTag(kTopDialogTag);
         setBarAndInfoVisible(true);
       }},
      visible_, on);
  tl::Label* text = tl::Label::createWithTTF(
      "Skipping a level won't earn you any\nexperience points,\nbut you can retry a skipped stage at any time.",
      kTitilliumFont, 36);
  text->setHorizontalAlignment(tl::TextHAlignment::CENTER);
  text->setColor(dialogBodyText(on));
  tl::Node* content = DialogBox::content(dialog);
  text->setPosition(content->getContentSize().width / 2, content->getContentSize().height / 2);
  content->addChild(text);
  // The tag is shared with the level-up dialog. Removing its holder first keeps one top dialog at
  // a time, so that removal by tag in the callbacks hits the right one.
  removeChildByTag(kTopDialogTag);
  addChild(dialog, kTopDialogZ, kTopDialogTag);
  // Stays paused while the dialog is open; both buttons end the pause.
  if (board_) board_->pauseGame(true);
  setBarAndInfoVisible(false);
}

// ---- level end ------------------------------------------------------------------------------------------------

std::string StrokeScene::getLevelEndTitle() const {
  const GameDB* db = GameDB::getInstance();
  // lrand48 returns a non-negative number, a new one at each call, so two calls for the same map
  // may pass different values.
  return levelEndTitleFor(db->difficulty, db->activeMapID, lrand48());
}

void StrokeScene::showLevelEnd() {
  // The flag arms goToNextLevel, which ignores taps without it, and mutes the press sound in
  // showHintMenu.
  levelEndShowing_ = true;
  if (!board_) return;
  // The celebration ends in marking the map done: leaving or reloading the board under it would lose the win.
  celebrating_ = true;
  // Disabled only until showLevelEndAnimation, which the board calls back when its animation is
  // over. If that callback never came, the bar would stay dead.
  buttonMenu_->setEnabled(false);
  board_->runLvlEndAnimation([this] { showLevelEndAnimation(); });
}

// Runs when the dots have finished. The order matters: the old level and experience are read, the
// map is marked and the reward stored, then the new values are read, and the ring runs from the
// old share to the new one.
void StrokeScene::showLevelEndAnimation() {
  celebrating_ = false;
  buttonMenu_->setEnabled(true);
  GameDB* db = GameDB::getInstance();
  QVInterface::showInstertial();
  // Must be read before setEXP: the panel opens with the old level, and the comparison below
  // detects a level-up.
  const int oldLevel = db->getPlayerLevel();
  // The Menu button is left out and so stays visible beside the panel. goToNextLevel shows the
  // others again, with just one of the two light buttons.
  for (StrokeButton b : {StrokeButton::LightOn, StrokeButton::LightOff, StrokeButton::Restart, StrokeButton::Undo,
                         StrokeButton::Hint, StrokeButton::Info}) {
    getButton(b)->setVisible(false);
  }
  removeChildByTag(kLevelEndPanelTag);
  levelEndPanel_.build(lightsOn(), getLevelEndTitle(), oldLevel,
                       {[this] {
                          if (tl::Node* panel = getChildByTag(kLevelEndPanelTag)) panel->setVisible(false);
                          hideMenuOverlay_->setVisible(true);
                          buttonMenu_->setVisible(false);
                        },
                        [this] { goToNextLevel(); }});

  // Both values belong to the old level and are lost once setEXP has run, as the amount needed may
  // change with the level.
  const int before = db->getLevelExp();
  const int needBefore = db->getNextExp();
  StrokeDB* strokes = StrokeDB::getInstance();
  int reward = 0;
  // isDone has to be asked before setMapDone. The other way round each map would count as done
  // already and earn nothing; as it stands, only the first win pays, and a replay leaves reward at
  // 0.
  if (StrokeWorld* world = strokes->getActiveWorld(); world && board_ && !board_->isDone(world->getName())) {
    world->setMapDone(board_);
    reward = strokeReward(strokes->activeWorldIndex);
  }
  db->setEXP(db->levelExp + reward);
  const int newLevel = db->getPlayerLevel();
  const int after = db->getLevelExp();
  const bool levelUp = newLevel > oldLevel;
  // A level-up gives one hint, however many levels the reward crossed. The next button stays
  // hidden until the player closes the level-up dialog.
  if (levelUp) {
    db->setHints(db->hints + 1);
    QVInterface::sendPlayerLevel(newLevel);
    levelEndPanel_.setNextVisible(false);
  } else {
    QVInterface::sendPlayerLevel(oldLevel);
  }
  // After a level-up the end share needs the new level's amount. If the experience goes from 90 of
  // 100 to 10 of 150, the ring runs from percentOf(90, 100) to percentOf(10, 150); without a
  // level-up, 40 to 60 uses 100 for both.
  const float end = levelUp ? percentOf(after, db->getNextExp()) : percentOf(after, needBefore);
  // The callback runs after this method has returned, so newLevel is captured by value.
  levelEndPanel_.runExperienceRing(percentOf(before, needBefore), end, levelUp,
                                   [this, newLevel] { showLevelUpDialog(newLevel); });
  levelEndPanel_.open(this, visible_, kPanelZ);
}

// Takes the panel's place while open: the panel is hidden, not removed, and the dialog's button
// shows it again, now with the next button that was held back.
void StrokeScene::showLevelUpDialog(int newLevel) {
  levelEndPanel_.showRingLevel(newLevel);
  playSE(SoundEffect::LevelUp);
  tl::Node* dialog = LevelEndPanel::buildLevelUpDialog(newLevel, lightsOn(), visible_, [this](tl::Ref*) {
    removeChildByTag(kTopDialogTag);
    if (tl::Node* panel = getChildByTag(kLevelEndPanelTag)) panel->setVisible(true);
    levelEndPanel_.setNextVisible(true);
  });
  removeChildByTag(kTopDialogTag);
  addChild(dialog, kTopDialogZ, kTopDialogTag);
  if (tl::Node* panel = getChildByTag(kLevelEndPanelTag)) panel->setVisible(false);
}

void StrokeScene::goToNextLevel() {
  // A second tap before the move has happened must not skip a level.
  if (!levelEndShowing_) return;
  // Cleared at once, while the move itself waits for the next step, so a second tap in between
  // returns above.
  levelEndShowing_ = false;
  playSE(SoundEffect::ButtonPress);
  // The tap comes from an item of the panel that this step removes. Waiting lets the item's
  // handler finish before its node goes.
  runOnNextStep(this, [this] {
    if (StrokeDB::getInstance()->selectNextMap()) {
      const bool on = lightsOn();
      getButton(StrokeButton::LightOn)->setVisible(on);
      getButton(StrokeButton::LightOff)->setVisible(!on);
      for (StrokeButton b : {StrokeButton::Restart, StrokeButton::Hint, StrokeButton::Undo, StrokeButton::Info}) {
        getButton(b)->setVisible(true);
      }
      removeChildByTag(kLevelEndPanelTag);
      levelEndPanel_.reset();
      // The new board must be in place before updateColors(true), which recolours board_ and fades
      // to its background colour.
      loadMap(true);
      updateColors(true);
      return;
    }
    // No map is left in any world: the panel stays, and the back key leads to the level select.
    buttonMenu_->setVisible(false);
    getButton(StrokeButton::Info)->setVisible(true);
  });
}

// ---- help and colours -----------------------------------------------------------------------------------------

void StrokeScene::showHelpLayer() {
  // Whatever is hidden or paused here is undone by the layer's close callback, so a change to one
  // side needs its match in the other.
  buttonMenu_->setVisible(false);
  if (board_) board_->pauseGame(true);
  removeChildByTag(kHelpLayerTag);
  getButton(StrokeButton::Info)->setVisible(false);
  tl::Node* help = HelpLayer::build(strokeHelpPage(), visible_, lightsOn(), visible_.height, [this] {
    playSE(SoundEffect::ButtonPress);
    buttonMenu_->setVisible(true);
    if (board_) board_->pauseGame(false);
    getButton(StrokeButton::Info)->setVisible(true);
    removeChildByTag(kHelpLayerTag);
  });
  addChild(help, HelpLayer::kZOrder, kHelpLayerTag);
}

// Recolours the whole scene for the current light mode. Without `animate` it stops after labels,
// buttons and dialogs; with it, the board and the background follow in a quarter of a second.
void StrokeScene::updateColors(bool animate) {
  const bool on = lightsOn();
  const ColorScheme* scheme = GameDB::getInstance()->getCurrentColorSheme();
  // The scheme may be null; the labels then fall back to a dark grey, and the hint count keeps its
  // colour.
  const tl::Color3B labels = scheme ? (*scheme)[18] : tl::Color3B(65, 65, 65);
  levelLabel_->setColor(labels);
  modeLabel_->setColor(labels);
  if (hintCountLabel_ && scheme) hintCountLabel_->setColor((*scheme)[34]);
  const tl::Color3B next = on ? tl::Color3B(123, 120, 117) : tl::Color3B(198, 198, 198);
  for (tl::Node* part : nextParts_) {
    if (part) part->setColor(next);
  }
  levelBadge_->setSpriteFrame(on ? "levelBadgeBright.png" : "levelBadgeDark.png");
  topBar_->setSpriteFrame(on ? "menuTopBarBright.png" : "menuTopBarDark.png");
  levelBadge_->setColor(on ? tl::Color3B(255, 206, 120) : tl::Color3B(24, 147, 143));
  playerLevelLabel_->setColor(on ? tl::Color3B(103, 70, 18) : tl::Color3B(249, 226, 215));

  const tl::Color3B iconBack = on ? tl::Color3B(84, 194, 198) : tl::Color3B(128, 97, 103);
  const tl::Color3B hintBack = on ? tl::Color3B(235, 165, 90) : tl::Color3B(60, 137, 146);
  const tl::Color3B glyph = on ? tl::Color3B(246, 243, 231) : tl::Color3B(219, 226, 217);
  const tl::Color3B hintGlyph = on ? tl::Color3B(246, 243, 231) : tl::Color3B(233, 221, 215);
  const std::uint8_t shadow = on ? 25 : 50;
  for (StrokeButton b : {StrokeButton::LightOn, StrokeButton::LightOff, StrokeButton::Menu, StrokeButton::Restart,
                         StrokeButton::Undo, StrokeButton::Hint}) {
    const bool hint = b == StrokeButton::Hint;
    tl::MenuItemSprite* item = getButton(b);
    // Both images are tinted, or a button would change colour while pressed; the selected one may
    // be missing.
    for (tl::Node* image : {item->getNormalImage(), item->getSelectedImage()}) {
      if (!image) continue;
      image->setColor(hint ? hintBack : iconBack);
      for (tl::Node* child : image->getChildren()) {
        // A shadow keeps its colour and only changes in strength, 25 in light and 50 in dark mode
        // out of 255. The other children are glyphs and take the tint.
        if (child->getTag() == kShadowTag) {
          child->setOpacity(shadow);
        } else {
          child->setColor(hint ? hintGlyph : glyph);
        }
      }
    }
  }
  infoSprite_->setColor(on ? tl::Color3B(120, 117, 108) : tl::Color3B(179, 178, 182));
  for (tl::Node* child : infoSprite_->getChildren()) {
    if (child->getTag() == kShadowTag) {
      child->setColor(on ? tl::Color3B(238, 238, 237) : tl::Color3B(45, 45, 45));
    } else {
      child->setOpacity(shadow);
    }
  }
  if (hintIcon_) hintIcon_->setColor(on ? tl::Color3B(239, 239, 239) : tl::Color3B(85, 76, 82));
  for (tl::Sprite* image : backToLevelImages_) {
    if (image) image->setColor(on ? tl::Color3B(125, 122, 112) : tl::Color3B(189, 188, 191));
  }
  const char* side = on ? "pUseHintBright1.png" : "pUseHintDark1.png";
  const char* middle = on ? "pUseHintBright2.png" : "pUseHintDark2.png";
  for (tl::Node* dialog : {useHintDialog_, resetDialog_, noHintsDialog_}) DialogBox::recolor(dialog, side, middle, on);

  if (!board_ || !animate) return;
  board_->updateColors(0.25f);
  const tl::Color3B background = board_->getBackgroundColor();
  auto* fade = static_cast<tl::LayerColor*>(getChildByTag(kBackgroundFadeTag));
  if (fade) {
    // A layer found here belongs to a change still under way. Its old sequence would remove it
    // midway and set the former colour, so it is stopped, and the layer is tinted from where it
    // stands to the new colour.
    fade->stopAllActions();
    fade->runAction(tl::TintTo::create(0.25f, background));
  } else {
    fade = tl::LayerColor::create(tl::Color4B(background, 255));
    // Starts invisible and sits behind everything at z -1, so the old clear colour shows through
    // until the fade covers it.
    fade->setOpacity(0);
    addChild(fade, -1, kBackgroundFadeTag);
  }
  // Shared by the new and the reused layer. The clear colour changes only when the layer is opaque
  // in that same colour, so removing it causes no visible jump. The raw `fade` pointer holds
  // because the layer itself runs the action.
  fade->runAction(tl::Sequence::create({tl::FadeTo::create(0.25f, 255), tl::CallFunc::create([fade, background] {
                                          tl::Director::getInstance().setClearColor(tl::Color4F(background));
                                          fade->removeFromParent();
                                        })}));
  topBar_->setColor(background);
}
