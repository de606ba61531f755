// The colour-scheme lookup and roll, the blocks theme, and the light and audio switches.
#include <cstdlib>

#include "engine/platform/UserDefaults.h"
#include "game/data/GameDB.h"
#include "game/data/GridHooks.h"

const ColorScheme* GameDB::getCurrentColorSheme() const {
  int index = kNeutralColorScheme;
  if (traitsOfGameType(getActiveGameType()).rollsColorSchemes) index = useBaseScheme ? 0 : colorSchemeIndex;
  return &colorSchemeFor(lightsOn, index);
}

void GameDB::rollZColor() {
  // Only the modes whose row says so vary their scheme per level; every other mode keeps the neutral one.
  const bool rolls = traitsOfGameType(getActiveGameType()).rollsColorSchemes;
  colorSchemeIndex = rolls ? static_cast<int>(lrand48() % kColorSchemeCount) : kNeutralColorScheme;
}

int GameDB::dadThemesID() const {
  const long long sum = static_cast<long long>(activeWorldID) + activeMapID + difficulty;
  return static_cast<int>(((sum % kBlocksThemeCount) + kBlocksThemeCount) % kBlocksThemeCount);
}

tl::Color3B GameDB::getDaDColor(int i) const { return blocksColorFor(lightsOn, dadThemesID(), i); }

tl::Color3B GameDB::getLineColor(int k) const { return lineColorFor(lightsOn, k); }

tl::Color3B GameDB::getPageColor(int mode) const { return pageColorFor(lightsOn, mode); }

void GameDB::setLightsOn(bool on) {
  tl::UserDefaults& store = tl::UserDefaults::getInstance();
  store.setBoolForKey("qz.lights", on);
  store.flushInBackground();
  lightsOn = on;
  if (GameMap* map = getActiveMap()) GridHooks::onLightStateChanged(*map);
}

void GameDB::setAudioEnabled(bool on) {
  audioEnabled = on;
  tl::UserDefaults& store = tl::UserDefaults::getInstance();
  store.setBoolForKey("qz.audio", on);
  store.flushInBackground();
}
