// The first-time tutorial hand. It is not part of the game yet: no map starts a tutorial, so every tile may
// react and nothing is pointed at.
#include "game/scene/MainScene.h"

bool MainScene::shouldDoFT() { return false; }

// Without a tutorial no tile is held back.
bool MainScene::ftAllowTile(GameTile* /*tile*/) const { return true; }

void MainScene::nextFTAction(bool /*unused*/) {
  if (!flags_.tutorialActive) return;
  // Nothing left to show: the tutorial ends.
  if (tutorialHand_) tutorialHand_->setVisible(false);
  flags_.tutorialActive = false;
}
