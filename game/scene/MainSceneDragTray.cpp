// The drag tray's side of the scene (PieceTray keeps the slots and counters): building it, a new level, and the
// calls the tiles make through TileSceneDelegate.
#include "engine/nodes/Menu.h"
#include "game/data/GameDB.h"
#include "game/scene/MainScene.h"
#include "game/scene/PieceTray.h"

namespace {
// Connects the scene to tray_, which holds the slots and counters: most methods here pass a tile
// or slot number straight through and keep no state of their own. The scene adds only what the
// tray is handed at build time, namely colour, light state and the height to stand on. The button
// menu and the level label have to exist before the tray is built, because their positions are
// read on the way.
constexpr int kTrayScheme = 20;
}  // namespace

void MainScene::buildDragTray() {
  const ColorScheme* scheme = GameDB::getInstance()->getCurrentColorSheme();
  // Without a current scheme the tray falls back to white.
  const tl::Color3B color = scheme ? (*scheme)[kTrayScheme] : tl::Color3B::WHITE;
  tray_.build(this, visible_, lightsOn(), buttonMenu_->getPositionY() + lightButtonHeight(), color);
  // The drag play area depends on the tray's height, so it is measured again once the tray is
  // built.
  computePlayAreas(0.0f);
}

void MainScene::prepareDragMode(bool on) {
  dialogs_.placeForTray(on, visible_);
  tray_.reset(on, activeMap_);
}

bool MainScene::dragMenuAviable() const {
  return !flags_.nextDialogOpen && !flags_.solvedLatch && !flags_.ratingBoxShowing &&
         !flags_.levelEndAnimationRunning && !dialogs_.hintDialogOpen() && !titleMenuVisible() &&
         !flags_.levelEndShowing && !flags_.helpShowing && !dialogs_.restart()->isVisible();
}

int MainScene::getDragIdxFromTile(const GameTile* tile) { return PieceTray::slotOf(tile); }

int MainScene::getDragCounter(GameTile* tile) { return tray_.counterFor(tile); }

void MainScene::useDragData(GameTile* tile) { tray_.usePiece(tile); }

void MainScene::returnDragData(GameTile* tile) { tray_.returnPiece(tile); }

void MainScene::updateDragCounterLabel() { tray_.updateCounterLabels(); }

DragTile* MainScene::getDragTile(int slot) const { return tray_.dragTile(slot); }

tl::Sprite* MainScene::getTraySlotSprite(int slot) const { return tray_.slotSprite(slot); }

tl::Label* MainScene::getTrayCounterLabel(int slot) const { return tray_.counterLabel(slot); }

int MainScene::getDragCounterAt(int slot) const { return tray_.counterAt(slot); }
