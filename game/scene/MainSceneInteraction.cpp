// The contract between whatever changes a board and the scene: when a tile may react, and the one place that
// runs the solved check after every change.
#include "game/data/GameDB.h"
#include "game/data/WorldTables.h"
#include "game/grid/GameMap.h"
#include "game/grid/GameTile.h"
#include "game/scene/MainScene.h"
#include "game/scene/MainSceneActions.h"

bool MainScene::tileEnabled(GameTile* tile) {
  if (flags_.nextDialogOpen) return false;
  if (flags_.helpShowing || flags_.ratingBoxShowing || flags_.levelEndAnimationRunning) return false;
  if (dialogs_.hintDialogOpen()) return false;
  if (titleMenuVisible()) return false;
  if (flags_.levelEndShowing) return false;
  // The reset dialog and the exit screen cover the board as well; a tap must not reach it behind them.
  if (dialogs_.restart()->isVisible() || (exitScreen_ && exitScreen_->isVisible())) return false;
  const GameTypeTraits& traits = traitsOfGameType(gameType());
  // A mode board takes its own touches; its cells never react as tiles.
  if (traits.board != BoardKind::Tiles) return false;
  if (traits.tray) return tile && tile->flagH;
  return ftAllowTile(tile);
}

void MainScene::onTileTouched(GameTile*) { flags_.noMoveSinceLoad = false; }

void MainScene::onTileUpdated(GameTile*) {
  if (flags_.solvedLatch) return;
  GameMap* map = activeMap_;
  const bool solved = map && map->getIsSolved(gameType());
  if (solved) {
    tutorialHand_.setVisible(false);
    flags_.solvedLatch = true;
    runOnNextStep(
        this, [this] { showLevelEndAnimation(); }, kDeferredLevelEndTag);
  } else if (flags_.tutorialActive) {
    nextFTAction(false);
  }
  updateColors();
}
