// The drag tray below the board: twelve slots in two rows of six, each with its piece and a counter of how many
// of that piece are still to be placed.
#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"
#include "game/data/FontFiles.h"
#include "game/data/GameDB.h"
#include "game/grid/GameMap.h"
#include "game/grid/GameTile.h"
#include "game/scene/DragSlots.h"
#include "game/scene/DragTile.h"
#include "game/scene/MainScene.h"

namespace {

constexpr int kTrayScheme = 20;

bool validSlot(int slot) { return slot >= 0 && slot < kDragSlotCount; }

}  // namespace

void MainScene::buildDragTray() {
  const bool on = lightsOn();
  traySlots_ = tl::Node::create();
  traySlots_->setAnchorPoint(tl::Vec2(0.0f, 1.0f));
  float pitch = 0.0f;
  for (int i = 0; i < kDragSlotCount; ++i) {
    const DragSlot& slot = kDragSlots[static_cast<std::size_t>(i)];
    const int c = i % 6;
    const int r = i / 6;
    tl::Label* counter = tl::Label::createWithTTF("00", kAsenineFont, 48);
    tl::Sprite* sprite = tl::Sprite::createWithSpriteFrameName(on ? slot.brightImage : slot.darkImage);
    sprite->setRotation(slot.rotation);
    DragTile* drag = DragTile::create();
    GameTile* piece = GameTile::create();
    piece->setID(slot.kind + 60);
    piece->setDir(slot.dir);
    // The miniature is drawn in the piece's file direction.
    piece->solutionDir = slot.dir;
    piece->loadDir = slot.dir;
    drag->setTileData(piece);

    const tl::Size s = sprite->getContentSize();
    const float l = counter->getContentSize().height;
    pitch = s.height + 4 + l;
    const tl::Vec2 at((s.width + 2) * static_cast<float>(c - 3) + visible_.width / 2 + s.width / 2,
                      pitch / 2 - l / 2 - pitch * static_cast<float>(r));
    sprite->setPosition(at);
    counter->setAnchorPoint(tl::Vec2(0.5f, 0.0f));
    counter->setPosition(at.x, at.y + s.height / 2 + 2);
    drag->setPosition(at);
    drag->setHomePosition(at);
    traySlots_->addChild(counter, 0, 1);
    traySlots_->addChild(sprite, 1);
    traySlots_->addChild(drag, 2);
    traySlotSprites_[static_cast<std::size_t>(i)] = sprite;
    trayCounterLabels_[static_cast<std::size_t>(i)] = counter;
    dragTiles_[static_cast<std::size_t>(i)] = drag;
  }
  const float height = buttonMenu_->getPositionY() + lightButtonHeight() + 2 * pitch + 10;
  const ColorScheme* scheme = GameDB::getInstance()->getCurrentColorSheme();
  const tl::Color3B color = scheme ? (*scheme)[kTrayScheme] : tl::Color3B::WHITE;
  dragTray_ = tl::LayerColor::create(tl::Color4B(color, 255), visible_.width, height);
  dragTray_->setPosition(0.0f, 0.0f);
  trayOverlay_ = tl::Layer::create();
  trayOverlay_->setContentSize(tl::Size(visible_.width, height));
  traySlots_->setPosition(0.0f, height - pitch - 10);
  trayOverlay_->setPosition(0.0f, height - pitch - 10);
  dragTray_->addChild(traySlots_);
  dragTray_->addChild(trayOverlay_, 1);
  dragTray_->setVisible(false);
  addChild(dragTray_, 2);
  computePlayAreas(0.0f);
}

void MainScene::prepareDragMode(bool on) {
  const float dialogY = (on ? 0.61f : 0.6f) * visible_.height;
  useHintDialog_->setPosition(visible_.width / 2, dialogY);
  noHintsDialog_->setPosition(visible_.width / 2, dialogY);
  if (!on || !activeMap_) {
    dragTray_->setVisible(false);
    return;
  }
  dragTray_->setVisible(true);
  trayOverlay_->removeAllChildren();
  dragCounters_.fill(0);
  for (GameTile* tile : activeMap_->tiles) {
    if (tile && tile->flagH) dragCounters_[static_cast<std::size_t>(getDragIdxFromTile(tile))] += 1;
  }
  updateDragCounterLabel();
  for (DragTile* drag : dragTiles_) drag->updateMini();
}

bool MainScene::dragMenuAviable() const {
  return !flags_.nextDialogOpen && !flags_.solvedLatch && !flags_.ratingBoxShowing &&
         !flags_.levelEndAnimationRunning && !useHintDialog_->isVisible() && !noHintsDialog_->isVisible() &&
         !titleMenuVisible() && !flags_.levelEndShowing && !flags_.helpShowing && !restartMenu_->isVisible();
}

int MainScene::getDragIdxFromTile(const GameTile* tile) { return tile ? dragSlotFor(tile->tileID % 20, tile->dir) : 0; }

int MainScene::getDragCounter(GameTile* tile) {
  return dragCounters_[static_cast<std::size_t>(getDragIdxFromTile(tile))];
}

void MainScene::useDragData(GameTile* tile) {
  int& counter = dragCounters_[static_cast<std::size_t>(getDragIdxFromTile(tile))];
  // A slot never owes pieces: a count below zero would make a later return look like a spare piece.
  if (counter > 0) counter -= 1;
}

void MainScene::returnDragData(GameTile* tile) {
  dragCounters_[static_cast<std::size_t>(getDragIdxFromTile(tile))] += 1;
}

void MainScene::updateDragCounterLabel() {
  for (int i = 0; i < kDragSlotCount; ++i) {
    const int count = dragCounters_[static_cast<std::size_t>(i)];
    trayCounterLabels_[static_cast<std::size_t>(i)]->setString(dragCounterText(count));
    traySlotSprites_[static_cast<std::size_t>(i)]->setOpacity(count < 1 ? 100 : 255);
  }
}

DragTile* MainScene::getDragTile(int slot) const {
  return validSlot(slot) ? dragTiles_[static_cast<std::size_t>(slot)] : nullptr;
}

tl::Sprite* MainScene::getTraySlotSprite(int slot) const {
  return validSlot(slot) ? traySlotSprites_[static_cast<std::size_t>(slot)] : nullptr;
}

tl::Label* MainScene::getTrayCounterLabel(int slot) const {
  return validSlot(slot) ? trayCounterLabels_[static_cast<std::size_t>(slot)] : nullptr;
}

int MainScene::getDragCounterAt(int slot) const {
  return validSlot(slot) ? dragCounters_[static_cast<std::size_t>(slot)] : 0;
}
