// What a confirmed hint does in each kind of world, and the restart that gives a hint already paid for on this
// level again for free.
#include <algorithm>

#include "engine/nodes/Menu.h"
#include "game/data/GameDB.h"
#include "game/data/WorldTables.h"
#include "game/grid/GameMap.h"
#include "game/grid/GridModeBoard.h"
#include "game/grid/GridWorlds.h"
#include "game/scene/MainScene.h"

void MainScene::onUseHintConfirmed() {
  GameDB* db = GameDB::getInstance();
  playSE(SoundEffect::ButtonPress);
  dialogs_.useHint()->setVisible(false);
  showMenuButtonToMode(true);
  // The help button was hidden when the dialog opened; it comes back with the board.
  infoMenu_->setVisible(true);
  const GameTypeTraits& traits = traitsOfGameType(gameType());
  GridModeBoard* modeBoard = board_ && activeMap_ ? activeMap_->getModeBoard() : nullptr;
  if (traits.slide) {
    db->grantHint(true);
  } else if (traits.hint == HintRule::PathBoard) {
    // The path-drawing boards lay their own hints (and charge for them themselves).
    if (modeBoard) modeBoard->grantHint();
  } else if (traits.hint == HintRule::BlocksBoard) {
    if (modeBoard) modeBoard->getHint();
  } else {
    grantHintsOnGrid();
  }
  updateHintNumber();
  hintedMapID_ = db->activeMapID;
  hintedWorldID_ = db->activeWorldID;
  updateHintButtonVisible();
}

void MainScene::grantHintsOnGrid() {
  GameDB* db = GameDB::getInstance();
  const int possible = db->possibleHintNumber();
  if (possible <= 0) return;
  const int total = db->totalAviableHints();
  const int world = worldID();
  const int least = GridWorlds::isCrossPathWorld(world) || GridWorlds::isColorConnectWorld(world) ? 0 : 1;
  const int extra = std::min(possible, std::max(total / 3, least));
  bool revealedInTray = false;
  // One use reveals up to extra + 1 tiles; only the last reveal is charged, so a failed last one costs nothing.
  for (int k = 0; k <= extra; ++k) {
    const int result = db->grantHint(k == extra);
    if (result == -1 || !traitsOfWorld(world).tray || !activeMap_) continue;
    if (result >= 0 && result < static_cast<int>(activeMap_->tiles.size())) {
      useDragData(activeMap_->tiles[static_cast<std::size_t>(result)]);
      revealedInTray = true;
    }
  }
  if (revealedInTray) {
    updateDragCounterLabel();
    onTileUpdated(nullptr);
  }
}

void MainScene::restartAfterBack() {
  GameDB* db = GameDB::getInstance();
  loadMap(true);
  // Map ids repeat in every world: the hint was paid for on this level only if the world matches too.
  if (hintedMapID_ != db->activeMapID || hintedWorldID_ != db->activeWorldID) return;
  const int result = db->recoverHint();
  // A free hint in the drag worlds takes its piece out of the tray like a paid one.
  if (traitsOfGameType(gameType()).tray && activeMap_ && result >= 0 &&
      result < static_cast<int>(activeMap_->tiles.size())) {
    useDragData(activeMap_->tiles[static_cast<std::size_t>(result)]);
    updateDragCounterLabel();
    onTileUpdated(nullptr);
  }
}
