// Hints, experience and player levels, the launch counter and the achievement report.
#include "engine/platform/UserDefaults.h"
#include "game/data/GameDB.h"
#include "game/data/GridHooks.h"
#include "game/host/QVInterface.h"

// Level 0 needs 5, level 1 needs 10, level 2 needs 15.
int GameDB::getNextExp() const { return 5 * playerLevel + 5; }

// Takes experience counted from the start of the current level, not a lifetime total. At level 0,
// setEXP(17) spends 5 and then 10, ending at level 2 with 2 left over. A lower value never takes a
// level away.
void GameDB::setEXP(int exp) {
  if (exp < 0) exp = 0;
  // Each level needs five more than the one before: level L is reached at 5 * L * (L + 1) / 2 in total.
  int need = getNextExp();
  while (exp >= need) {
    exp -= need;
    playerLevel += 1;
    need += 5;
  }
  levelExp = exp;
  tl::UserDefaults& store = tl::UserDefaults::getInstance();
  store.setIntegerForKey("com.zub.vek.p.e", levelExp);
  store.setIntegerForKey("com.zub.vek.p.l", playerLevel);
  store.flushInBackground();
}

void GameDB::setHints(int n) {
  hints = n < 0 ? 0 : n;
  tl::UserDefaults& store = tl::UserDefaults::getInstance();
  store.setIntegerForKey("qz.h.i", hints);
  store.flushInBackground();
}

// The map is asked before the stock, so a map that can take no hint answers 0 even when the stock
// is empty.
int GameDB::canUseHint() {
  GameMap* map = getActiveMap();
  if (!map || !GridHooks::canUseHint(*map, getActiveGameType())) return 0;
  return hints <= 0 ? 2 : 1;
}

// An empty stock refuses even when charge is false; recoverHint is the way round that check.
int GameDB::grantHint(bool charge) {
  if (hints < 1) return 0;
  GameMap* map = getActiveMap();
  if (!map) return -1;
  const int result = GridHooks::grantHint(*map, getActiveGameType());
  // A result of -1 costs nothing; any other result of a charged call takes one hint and stores the
  // new stock at once.
  if (result != -1 && charge) setHints(hints - 1);
  return result;
}

int GameDB::recoverHint() {
  GameMap* map = getActiveMap();
  return map ? GridHooks::grantHint(*map, getActiveGameType()) : -1;
}

int GameDB::totalAviableHints() {
  GameMap* map = getActiveMap();
  return map ? GridHooks::totalAviableHints(*map, getActiveGameType()) : 0;
}

int GameDB::possibleHintNumber() {
  GameMap* map = getActiveMap();
  return map ? GridHooks::possibleHintNumber(*map, getActiveGameType()) : 0;
}

void GameDB::addBootCount() {
  bootCount += 1;
  // Written without a flush: the next flushing write (or the exit) takes it along.
  tl::UserDefaults::getInstance().setIntegerForKey("qz.boots.count", bootCount);
}

bool GameDB::canShowRatingBox() const { return bootCount > 1; }

// Progress is a fraction of the target world's maps, so 30 done of 40 reports 0.75. A world
// without maps reports 0 instead of dividing by zero, and a game type or difficulty without a
// target reports nothing.
void GameDB::updateAchievements() {
  AchievementTarget target{};
  if (!achievementTargetFor(getActiveGameType(), difficulty, target)) return;
  if (target.world < 0 || target.world >= static_cast<int>(worlds.size())) return;
  const GameWorld& world = *worlds[target.world];
  const int count = world.getMapCount();
  const float progress = count > 0 ? static_cast<float>(world.getMapDoneCount()) / static_cast<float>(count) : 0.0f;
  QVInterface::updateAchievement(target.achievementId, progress);
}
