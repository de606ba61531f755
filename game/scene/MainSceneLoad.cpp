// Showing a map: the report to the host, the board built and fitted into the play area, the per-level flags
// reset; taking the board down again; the labels that name the level.
#include <algorithm>

#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "game/data/GameDB.h"
#include "game/data/WorldTables.h"
#include "game/grid/GameMap.h"
#include "game/grid/GameTile.h"
#include "game/grid/GridModeBoard.h"
#include "game/grid/GridWorlds.h"
#include "game/host/QVInterface.h"
#include "game/scene/MainScene.h"
#include "game/scene/MainSceneActions.h"

namespace {

// Room kept between the top labels and the level badge.
constexpr float kTopLabelGap = 10.0f;

tl::Color3B flowFrameColor(bool lightsOn) { return lightsOn ? tl::Color3B(244, 236, 211) : tl::Color3B(68, 64, 73); }

}  // namespace

void MainScene::loadMap(bool again) {
  // From the level select a level starts fresh; next, skip and restart keep the record of a paid hint.
  if (!again) {
    hintedMapID_ = -1;
    hintedWorldID_ = -1;
  }
  reportEnteredMap();
  resetLevelEnd();
  showActiveBoard(again);
  onTileUpdated(nullptr);
  prepareDragMode(traitsOfGameType(gameType()).tray);
  updateTopLabel();
  resetOverlays();
  resetButtonBar();
}

void MainScene::reportEnteredMap() {
  GameDB* db = GameDB::getInstance();
  if (reportEnabled_ && (db->activeWorldID != lastReportedWorld_ || db->activeMapID != lastReportedMap_)) {
    QVInterface::reportMapEntered(gameTypeNumber(db->getActiveGameType()), db->difficulty, db->activeMapID);
  }
  lastReportedWorld_ = db->activeWorldID;
  lastReportedMap_ = db->activeMapID;
  reportEnabled_ = true;
}

void MainScene::resetLevelEnd() {
  const bool on = lightsOn();
  // A level end still waiting for its turn belongs to the board that is going away.
  stopActionByTag(kDeferredLevelEndTag);
  notConnectedLabel_->setVisible(false);
  getButton(SceneButton::LightOn)->setVisible(on);
  getButton(SceneButton::LightOff)->setVisible(!on);
  getButton(SceneButton::Hint)->setVisible(true);
  flags_.solvedLatch = false;
  flags_.levelEndShowing = false;
  removeChildByTag(kLevelEndPanelTag);
  levelEnd_.reset();
  hideMenuOverlay_->setVisible(false);
}

void MainScene::showActiveBoard(bool animate) {
  GameDB* db = GameDB::getInstance();
  clearMap();
  activeMap_ = db->getActiveMap();
  placeCameraContainer();
  if (activeMap_) board_ = activeMap_->getBatchedMap(db->getActiveGameType(), animate);
  if (board_) {
    // A board's own finish step may size it for its layout (the blocks board takes the screen); the scene
    // centres every board by its grid.
    const tl::Size& cell = GameTile::getTileSize();
    board_->setContentSize(tl::Size(cell.width * static_cast<float>(activeMap_->cols),
                                    cell.height * static_cast<float>(activeMap_->rows)));
    board_->setAnchorPoint(tl::Vec2(0.5f, 0.5f));
    board_->setIgnoreAnchorPointForPosition(false);
    board_->setPosition(0.0f, 0.0f);
    cameraContainer_->addChild(board_, 1);
  }
  fitBoard();

  if (GridWorlds::isColorConnectWorld(db->activeWorldID) && activeMap_) {
    if (!flowFrame_) {
      flowFrame_ = tl::Scale9Sprite::createWithSpriteFrameName("flowBoardScale9.png");
      flowFrame_->setAnchorPoint(tl::Vec2(0.5f, 0.5f));
      cameraContainer_->addChild(flowFrame_, 0);
    }
    const tl::Size& tile = GameTile::getTileSize();
    flowFrame_->setVisible(true);
    flowFrame_->setContentSize(tl::Size(tile.width * static_cast<float>(activeMap_->cols) + 50,
                                        tile.height * static_cast<float>(activeMap_->rows) + 50));
    flowFrame_->setColor(flowFrameColor(db->lightsOn));
  } else if (flowFrame_) {
    flowFrame_->setVisible(false);
  }
}

void MainScene::resetOverlays() {
  removeChildByTag(kHelpLayerTag);
  buttonMenu_->setVisible(true);
  dialogs_.reset();
  infoMenu_->setVisible(true);
  flags_.levelEndShowing = false;
  flags_.helpShowing = false;
  flags_.ratingBoxShowing = false;
  flags_.levelEndAnimationRunning = false;
}

void MainScene::resetButtonBar() {
  GameDB* db = GameDB::getInstance();
  flags_.tutorialActive = shouldDoFT();
  if (!flags_.tutorialActive) tutorialHand_.setVisible(false);
  updateHintButtonVisible();
  enableRepeatButton(true);
  blocksColorBar_->setVisible(GridWorlds::isBlocksWorld(db->activeWorldID));
  if (GridModeBoard* modeBoard = board_ && activeMap_ ? activeMap_->getModeBoard() : nullptr) {
    modeBoard->onBannerChanged();
  }

  flags_.noMoveSinceLoad = true;
  tutorialHand_.removeCarried();
  nextFTAction(false);
  showMenuButtonToMode(true);
  getButton(SceneButton::Next)->setVisible(db->hasNextMap());
  flags_.nextDialogOpen = false;
}

void MainScene::clearMap() {
  if (notConnectedLabel_) notConnectedLabel_->setVisible(false);
  // A celebration dies with its board; its flag must not outlive it and block the keys.
  flags_.levelEndAnimationRunning = false;
  if (!board_) return;
  if (activeMap_) activeMap_->clearTMP();
  board_->removeAllChildren();
  board_->removeFromParent();
  board_ = nullptr;
}

void MainScene::updateTopLabel() {
  GameDB* db = GameDB::getInstance();
  levelLabel_->setString(std::string(difficultyName(db->difficulty)) + " " + std::to_string(db->activeMapID + 1));
  modeLabel_->setString(db->getActiveModeName());
  fitTopLabels();
}

void MainScene::fitTopLabels() {
  // The labels start at the left and must end before the level badge in the middle: a long mode name ("Color
  // Connect") on a narrow screen shrinks rather than run under it.
  const float badgeLeft = levelBadge_->getPositionX() - levelBadge_->getContentSize().width / 2;
  for (tl::Label* label : {modeLabel_, levelLabel_}) {
    const float room = badgeLeft - kTopLabelGap - label->getPositionX();
    const float width = label->getContentSize().width;
    label->setScale(width > room && width > 0 ? std::max(0.0f, room) / width : 1.0f);
  }
}

int MainScene::getMainTileSet() const {
  if (!activeMap_ || activeMap_->tiles.empty() || !activeMap_->tiles.front()) return 0;
  return activeMap_->tiles.front()->tileID / 20;
}

void MainScene::returnToMapSelect() {
  // As with the Menu button: the level grid opened under the celebration would let the player pick another
  // world before the win is written, and the win would be stored under that world.
  if (flags_.levelEndAnimationRunning) return;
  playSE(SoundEffect::ButtonPress);
  openTitleMenu(true);
}

void MainScene::showNotConnectedError(bool show) {
  if (notConnectedLabel_) notConnectedLabel_->setVisible(show);
}
