// Recolouring the scene for the current theme and game type, after the theme switch and after every board
// change (so that connection colours follow each move).
#include "engine/core/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "game/data/GameDB.h"
#include "game/grid/GameMap.h"
#include "game/grid/GameTile.h"
#include "game/grid/GridModeBoard.h"
#include "game/grid/GridWorlds.h"
#include "game/grid/TileSpriteTag.h"
#include "game/scene/DragSlots.h"
#include "game/scene/DragTile.h"
#include "game/scene/MainScene.h"
#include "game/scene/SceneColors.h"

namespace {

// Without a current scheme the answer is white, so callers need no null check of their own. The
// slot itself goes into the scheme unchecked, so pass only slots that the scheme has.
tl::Color3B slotColor(int slot) {
  const ColorScheme* scheme = GameDB::getInstance()->getCurrentColorSheme();
  return scheme ? (*scheme)[static_cast<std::size_t>(slot)] : tl::Color3B::WHITE;
}

// The order of the tests decides. A one-line world has its own colour only in the dark theme, (44,
// 60, 69); in the light theme it falls through the other tests and, matching neither, ends at slot
// 0 of the scheme.
tl::Color3B backgroundColor(int world, bool on) {
  if (GridWorlds::isOneLineWorld(world) && !on) return {44, 60, 69};
  if (GridWorlds::isColorConnectWorld(world)) return on ? tl::Color3B(250, 244, 225) : tl::Color3B(60, 57, 64);
  if (GridWorlds::isBlocksWorld(world)) return GameDB::getInstance()->getDaDColor(2);
  return slotColor(0);
}

// A button's two images: the background takes `background`, the shadow copy its theme opacity, the icon `glyph`.
void colorButtonImages(tl::MenuItemSprite* item, const tl::Color3B& background, const tl::Color3B& glyph, bool on) {
  // A button that was not built is passed as null and skipped, as is a missing image. Both images
  // get the same colours, so a press does not flash the colours of the previous theme.
  if (!item) return;
  for (tl::Node* image : {item->getNormalImage(), item->getSelectedImage()}) {
    if (!image) continue;
    image->setColor(background);
    for (tl::Node* child : image->getChildren()) {
      if (child->getTag() == MainScene::kShadowTag) {
        // The shadow changes its opacity and keeps its colour; tinting it like the icon would turn
        // it into a second glyph.
        child->setOpacity(on ? 25 : 50);
      } else {
        child->setColor(glyph);
      }
    }
  }
}

}  // namespace

// Theme, world and game type are read from GameDB on each call, so change them there first and
// call this afterwards. The top bar, badge, labels and info sprite are used without a null check
// and must have been built by then.
void MainScene::updateColors() {
  GameDB* db = GameDB::getInstance();
  const bool on = db->lightsOn;
  const int world = db->activeWorldID;
  const GameType type = db->getActiveGameType();

  const tl::Color3B background = backgroundColor(world, on);
  // The window's clear colour and the top bar take the same value; changing just one of them
  // leaves a visible edge below the bar.
  tl::Director::getInstance().setClearColor(tl::Color4F(background));
  topBar_->setSpriteFrame(on ? "menuTopBarBright.png" : "menuTopBarDark.png");
  topBar_->setColor(background);
  levelBadge_->setSpriteFrame(on ? "levelBadgeBright.png" : "levelBadgeDark.png");

  // The frame can still be null in a color connect world, hence the second test.
  if (GridWorlds::isColorConnectWorld(world) && flowFrame_) {
    flowFrame_->setColor(on ? tl::Color3B(244, 236, 211) : tl::Color3B(68, 64, 73));
  }
  hideMenuSprite_->setColor(slotColor(1));
  levelLabel_->setColor(slotColor(18));
  modeLabel_->setColor(slotColor(18));
  const tl::Color3B nextColor = on ? tl::Color3B(123, 120, 117) : tl::Color3B(198, 198, 198);
  for (tl::Node* part : nextButtonParts_) part->setColor(nextColor);

  const ButtonBarColors bar = buttonBarColors(type, world, on);
  levelBadge_->setColor(bar.badge);
  playerLevelLabel_->setColor(bar.playerLevel);
  recolorButtons();

  infoSprite_->setColor(on ? tl::Color3B(120, 117, 108) : tl::Color3B(179, 178, 182));
  // The tag works the other way round here than in colorButtonImages: the tagged child is the "i"
  // and takes a colour, while the untagged one is the shadow and takes the opacity.
  for (tl::Node* child : infoSprite_->getChildren()) {
    if (child->getTag() == kShadowTag) {
      child->setColor(on ? tl::Color3B(238, 238, 237) : tl::Color3B(45, 45, 45));
    } else {
      child->setOpacity(on ? 25 : 50);
    }
  }
  if (tl::Sprite* icon = dialogs_.hintIcon()) icon->setColor(on ? tl::Color3B(239, 239, 239) : tl::Color3B(85, 76, 82));
  for (tl::Sprite* image : backToLevelImages_) {
    if (image) image->setColor(on ? tl::Color3B(125, 122, 112) : tl::Color3B(189, 188, 191));
  }

  dialogs_.recolor(on);
  // This runs after the dialogs' own recolouring, so slot 34 is the colour that stays on the
  // count.
  if (dialogs_.hintCountLabel()) dialogs_.hintCountLabel()->setColor(slotColor(34));

  recolorTray();
  recolorBoard();

  // A mode board is asked for only when both the map and its board node exist. The boards that
  // colour themselves do so after recolorBoard, so their colours win over the general pass.
  GridModeBoard* modeBoard = activeMap_ && board_ ? activeMap_->getModeBoard() : nullptr;
  if (modeBoard && (GridWorlds::isCrossPathWorld(world) || GridWorlds::isOneLineWorld(world))) {
    modeBoard->updateColors();
  }
  if (GridWorlds::isBlocksWorld(world)) {
    blocksColorBar_->setColor(db->getDaDColor(3));
    if (modeBoard) modeBoard->onColorUpdate();
  }
  notConnectedLabel_->setColor(on ? tl::Color3B(237, 12, 90) : tl::Color3B(206, 11, 89));
}

// The hint button is left out of the loop because it has its own pair of colours. The next and
// back-to-level buttons are missing too: updateColors tints their parts directly.
void MainScene::recolorButtons() {
  GameDB* db = GameDB::getInstance();
  const bool on = db->lightsOn;
  const ButtonBarColors bar = buttonBarColors(db->getActiveGameType(), db->activeWorldID, on);
  for (SceneButton b : {SceneButton::LightOn, SceneButton::LightOff, SceneButton::Menu, SceneButton::Restart,
                        SceneButton::Undo, SceneButton::Back}) {
    colorButtonImages(getButton(b), bar.icon, bar.glyph, on);
  }
  colorButtonImages(getButton(SceneButton::Hint), bar.hint, bar.hintGlyph, on);
}

void MainScene::recolorTray() { tray_.recolor(lightsOn(), slotColor); }

void MainScene::recolorBoard() {
  if (!board_) return;
  GameDB* db = GameDB::getInstance();
  const bool on = db->lightsOn;
  const int world = db->activeWorldID;
  // The blocks board keeps its placed cells in a container of its own.
  GridModeBoard* modeBoard = activeMap_ ? activeMap_->getModeBoard() : nullptr;
  // Boards without a container of their own hold their cells directly in board_, so the loop falls
  // back to it.
  tl::Node* cells = modeBoard && modeBoard->getMapContainer() ? modeBoard->getMapContainer() : board_;
  for (tl::Node* child : cells->getChildren()) {
    switch (child->getTag()) {
      case TileSpriteTag::OddCell: child->setColor(slotColor(32)); break;
      case TileSpriteTag::EvenCell: child->setColor(slotColor(33)); break;
      case TileSpriteTag::Stone:
        if (auto* stone = dynamic_cast<tl::Sprite*>(child)) {
          // A white tint shows the stone frame in its own colours. Only the one-line and blocks
          // worlds swap the frame with the theme; elsewhere the stone keeps the frame it has.
          stone->setColor(tl::Color3B::WHITE);
          if (GridWorlds::isOneLineWorld(world) || GridWorlds::isBlocksWorld(world)) {
            stone->setSpriteFrame(on ? "onelineStoneBright.png" : "onelineStoneDark.png");
          }
        }
        break;
      case TileSpriteTag::EmptyCellMark:
        // In color connect worlds the mark is a dot with one picture per theme; in the others one
        // picture is tinted instead.
        if (GridWorlds::isColorConnectWorld(world)) {
          if (auto* dot = dynamic_cast<tl::Sprite*>(child)) {
            dot->setSpriteFrame(on ? "flowDotBright.png" : "flowDotDark.png");
          }
        } else {
          child->setColor(on ? tl::Color3B(216, 210, 196) : tl::Color3B(58, 70, 76));
        }
        break;
      case TileSpriteTag::Overlay:
      case TileSpriteTag::SecondOverlay: break;
      default:
        // Children with other tags end up here, and the cast keeps just the game tiles among them.
        // A tile that has no child sprites yet is passed over.
        if (auto* tile = dynamic_cast<GameTile*>(child); tile && tile->getChildrenCount() > 0) {
          tile->updateHintColors();
          tile->updateSpriteColors();
        }
        break;
    }
  }
}
