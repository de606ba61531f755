// The device back key (and the back button of the bar) walks back through whatever is open, the first state
// that applies deciding.
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "game/data/GameDB.h"
#include "game/data/WorldTables.h"
#include "game/grid/GameMap.h"
#include "game/grid/GridModeBoard.h"
#include "game/host/QVInterface.h"
#include "game/scene/MainScene.h"
#include "game/scene/MainSceneActions.h"

namespace {

// The back key answers a dialog box as its dismiss button would, or as its only button when it has one.
bool answerDialogAsBack(tl::Node* dialog) {
  auto* menu = dialog ? dialog->getChildByTag(MainScene::kDialogMenuTag) : nullptr;
  if (!menu) return false;
  tl::Node* item = menu->getChildByTag(MainScene::kDialogDismissTag);
  if (!item) item = menu->getChildByTag(MainScene::kDialogConfirmTag);
  auto* button = dynamic_cast<tl::MenuItem*>(item);
  if (!button) return false;
  button->activate();
  return true;
}

}  // namespace

void MainScene::deviceBackPressed() {
  if (flags_.levelEndAnimationRunning) return;
  // The skip and level-up dialogs wait for an answer, but the player can always leave them with the back key.
  if (flags_.nextDialogOpen) {
    playSE(SoundEffect::ButtonBack);
    if (!answerDialogAsBack(getChildByTag(kNextDialogTag))) flags_.nextDialogOpen = false;
    return;
  }
  playSE(SoundEffect::ButtonBack);
  if (flags_.levelEndShowing && !hideMenuOverlay_->isVisible()) {
    flags_.levelEndShowing = false;
    playSE(SoundEffect::ButtonPress);
    runOnNextStep(this, [this] {
      if (GameDB::getInstance()->selectNextMap()) {
        QVInterface::showInstertial();
        loadMap(true);
        updateColors();
      } else if (!openTitleMenu(false)) {
        loadMap(true);
      }
    });
    infoMenu_->setVisible(true);
    return;
  }
  if (flags_.levelEndShowing) {
    if (tl::Node* panel = getChildByTag(kLevelEndPanelTag)) panel->setVisible(true);
    hideMenuOverlay_->setVisible(false);
    buttonMenu_->setVisible(true);
    return;
  }
  if (flags_.ratingBoxShowing) {
    removeChildByTag(kRatingBoxTag);
    setBarAndInfoVisible(true);
    flags_.ratingBoxShowing = false;
    return;
  }
  if (flags_.helpShowing) {
    removeChildByTag(kHelpLayerTag);
    setBarAndInfoVisible(true);
    flags_.helpShowing = false;
    return;
  }
  if (dialogs_.useHint()->isVisible()) {
    dialogs_.useHint()->setVisible(false);
    infoMenu_->setVisible(true);
    return;
  }
  if (dialogs_.restart()->isVisible()) {
    dialogs_.restart()->setVisible(false);
    setBarAndInfoVisible(true);
    return;
  }
  if (dialogs_.noHints()->isVisible()) {
    dialogs_.noHints()->setVisible(false);
    infoMenu_->setVisible(true);
    return;
  }
  // The exit screen covers everything; the key closes it before anything behind it.
  if (exitScreen_->isVisible()) {
    setExitScreenVisible(false);
    return;
  }
  if (!titleMenuVisible()) {
    if (flags_.noMoveSinceLoad) {
      // Back to the level select; with no title menu to return to, the key offers to quit instead.
      if (!openTitleMenu(true)) setExitScreenVisible(true);
      return;
    }
    if (traitsOfGameType(gameType()).backUndoesStep) {
      // These boards undo their last step; back at the start, the next press leaves the level.
      GridModeBoard* modeBoard = board_ && activeMap_ ? activeMap_->getModeBoard() : nullptr;
      if (modeBoard && modeBoard->onUndoButtonClicked()) flags_.noMoveSinceLoad = true;
      return;
    }
    playSE(SoundEffect::ButtonPress);
    dialogs_.restart()->setVisible(false);
    setBarAndInfoVisible(true);
    restartAfterBack();
    return;
  }
  if (titleMenuTakesBackKey()) return;
  setExitScreenVisible(!exitScreen_->isVisible());
}
