// From a solved board to the next level: the celebration, the panel with its title and experience ring, the
// level-up reward, the move on and the rating-box counter.
#include <cstdlib>

#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/ProgressTimerActions.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/UserDefaults.h"
#include "game/data/FontFiles.h"
#include "game/data/GameDB.h"
#include "game/grid/GameMap.h"
#include "game/host/QVInterface.h"
#include "game/scene/LevelEndAnimation.h"
#include "game/scene/LevelEndPanel.h"
#include "game/scene/LevelEndTitles.h"
#include "game/scene/MainScene.h"
#include "game/scene/MainSceneActions.h"
#include "game/scene/RatingCounter.h"
#include "game/scene/SceneButtons.h"
#include "game/scene/SceneText.h"

namespace {

// These three entries keep the rating state between runs. A missing entry reads as false or 0 in
// showRatingBox, so renaming a key restarts the count for existing players.
constexpr const char* kRatedKey = "com.qz.ducts.rate.c";
constexpr const char* kRatingMovesKey = "com.qz.ducts.rate.i";
constexpr const char* kRatingShownKey = "com.qz.ducts.rate.x";

}  // namespace

// Needs solvedLatch, which resetLevelEnd clears for each newly loaded map. The panel is not opened
// here but by the callback handed to the animation.
void MainScene::showLevelEndAnimation() {
  if (!flags_.solvedLatch) return;
  getButton(SceneButton::Next)->setVisible(false);
  getButton(SceneButton::Hint)->setVisible(false);  // a solved board takes no hint
  flags_.levelEndAnimationRunning = true;
  if (!activeMap_) return;
  showMenuButtonToMode(false);
  runLevelEndAnimation(*activeMap_, worldID(), [this] { showLevelEnd(); });
}

std::string MainScene::getLevelEndTitle() const {
  const GameDB* db = GameDB::getInstance();
  return levelEndTitleFor(db->difficulty, db->activeMapID, lrand48());
}

// The order matters: level and experience are read before the gain is written and read again after
// it, and the ring then runs between the two readings.
void MainScene::showLevelEnd() {
  GameDB* db = GameDB::getInstance();
  QVInterface::showInstertial();
  showMenuButtonToMode(false);
  flags_.levelEndAnimationRunning = false;
  flags_.levelEndShowing = true;
  const int oldLevel = db->getPlayerLevel();

  getButton(SceneButton::LightOn)->setVisible(false);
  getButton(SceneButton::LightOff)->setVisible(false);
  getButton(SceneButton::Hint)->setVisible(false);
  enableRepeatButton(false);

  removeChildByTag(kLevelEndPanelTag);
  // The first callback only hides the panel, so it can be brought back as it was; the second
  // leaves the level.
  levelEnd_.build(lightsOn(), getLevelEndTitle(), oldLevel,
                  {[this] {
                     if (tl::Node* shown = getChildByTag(kLevelEndPanelTag)) shown->setVisible(false);
                     hideMenuOverlay_->setVisible(true);
                     buttonMenu_->setVisible(false);
                   },
                   [this] { goToNextLevel(); }});
  levelEnd_.open(this, visible_, 6);
  infoMenu_->setVisible(false);

  // The experience must be read before the map is marked done: a done map earns nothing.
  const int before = db->getLevelExp();
  // Taken before setEXP because getNextExp follows the current level, and the ring's starting
  // point must be measured against the old one.
  const int needBefore = db->getNextExp();
  db->setEXP(db->levelExp + db->getActiveMapExp());
  const int newLevel = db->getPlayerLevel();
  const int after = db->getLevelExp();
  if (GameWorld* world = db->getActiveWorld(); world && activeMap_) activeMap_->setDone(world->name);

  const bool levelUp = newLevel > oldLevel;
  if (levelUp) {
    // One hint per level end, however many levels were gained: going from 3 to 5 still adds one.
    db->setHints(db->hints + 1);
    QVInterface::sendPlayerLevel(newLevel);
    // Next stays hidden until the level-up dialog is closed, whose callback shows it again.
    levelEnd_.setNextVisible(false);
  } else {
    QVInterface::sendPlayerLevel(oldLevel);
  }
  // With 80 of 100 points before and 30 of 200 after a level-up, the ring runs from percentOf(80,
  // 100) to percentOf(30, 200). Without a level-up both ends share needBefore.
  const float end = percentOf(after, levelUp ? db->getNextExp() : needBefore);
  levelEnd_.runExperienceRing(percentOf(before, needBefore), end, levelUp,
                              [this, newLevel] { showLevelUpDialog(newLevel); });
  playerLevelLabel_->setString(std::to_string(db->getPlayerLevel()));
  db->updateAchievements();
}

// The dialog takes the place of the panel, which is hidden rather than removed so that closing the
// dialog can show it again.
void MainScene::showLevelUpDialog(int newLevel) {
  levelEnd_.showRingLevel(newLevel);
  playSE(SoundEffect::LevelUp);
  tl::Node* dialog = LevelEndPanel::buildLevelUpDialog(newLevel, lightsOn(), visible_, [this](tl::Ref*) {
    flags_.nextDialogOpen = false;
    removeChildByTag(kNextDialogTag);
    if (tl::Node* panel = getChildByTag(kLevelEndPanelTag)) panel->setVisible(true);
    levelEnd_.setNextVisible(true);
  });
  removeChildByTag(kNextDialogTag);
  addChild(dialog, 9999, kNextDialogTag);
  flags_.nextDialogOpen = true;
  if (tl::Node* panel = getChildByTag(kLevelEndPanelTag)) panel->setVisible(false);
}

void MainScene::goToNextLevel() {
  // A second tap before the move has happened must not skip a level.
  if (!flags_.levelEndShowing) return;
  flags_.levelEndShowing = false;
  playSE(SoundEffect::ButtonPress);
  // Loading a map removes the level-end panel, and this call comes from that panel's own callback,
  // so the move waits until the callback has returned.
  runOnNextStep(this, [this] {
    if (GameDB::getInstance()->selectNextMap()) {
      loadMap(true);
      updateColors();
      // Comes after loadMap, which clears ratingBoxShowing.
      showRatingBox();
      return;
    }
    // If the level is replayed instead, loadMap makes this menu visible again through
    // resetOverlays.
    buttonMenu_->setVisible(false);
    // With nowhere to go and no title menu, the level is played again.
    if (!openTitleMenu(false)) loadMap(true);
  });
}

// An early return leaves both counters as they were, so such a move does not count towards the
// next box.
void MainScene::showRatingBox() {
  tl::UserDefaults& store = tl::UserDefaults::getInstance();
  if (!GameDB::getInstance()->canShowRatingBox() || store.getBoolForKey(kRatedKey, false)) return;
  if (QVInterface::isStoreUnavailable()) return;  // nowhere to rate the game
  const RatingCounterStep step =
      nextRatingCounter(store.getIntegerForKey(kRatingMovesKey, 0), store.getIntegerForKey(kRatingShownKey, 0));
  // Both counters are stored whether or not the box is due, since the next call continues from
  // them.
  store.setIntegerForKey(kRatingMovesKey, step.movesSinceShown);
  store.setIntegerForKey(kRatingShownKey, step.timesShown);
  if (step.showBox) createRatingBox();
  store.flushInBackground();
}
