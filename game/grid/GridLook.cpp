#include "game/grid/GridLook.h"

#include "game/data/GameDB.h"

namespace {

// The running game's look: the database's theme switch, rolled scheme, blocks theme and board switches. Drawing
// never creates the database: without one (model tests, tools) it draws with the light theme's neutral scheme.
class GameDBGridLook : public GridLook {
 public:
  bool lightsOn() const override { return db() ? db()->lightsOn : true; }
  const ColorScheme& colorScheme() const override {
    const ColorScheme* scheme = db() ? db()->getCurrentColorSheme() : nullptr;
    return scheme ? *scheme : colorSchemeFor(lightsOn(), kNeutralColorScheme);
  }
  tl::Color3B blocksColor(int i) const override { return db() ? db()->getDaDColor(i) : blocksColorFor(true, 0, i); }
  bool tileShadowsOn() const override { return db() ? db()->tileShadowsOn : tileShadows_; }
  bool wallShadowsOn() const override { return db() ? db()->wallShadowsOn : wallShadows_; }
  void setShadowUsage(bool tileShadows, bool wallShadows) override {
    tileShadows_ = tileShadows;
    wallShadows_ = wallShadows;
    if (GameDB* database = db()) {
      database->tileShadowsOn = tileShadows;
      database->wallShadowsOn = wallShadows;
    }
  }

 private:
  static GameDB* db() { return GameDB::hasInstance() ? GameDB::getInstance() : nullptr; }
  bool tileShadows_ = false;
  bool wallShadows_ = false;
};

GridLook* installed = nullptr;

}  // namespace

GridLook& GridLook::current() {
  if (installed) return *installed;
  static GameDBGridLook database;
  return database;
}

void GridLook::install(GridLook* look) { installed = look; }

ScopedGridLook::ScopedGridLook(GridLook& look) : previous_(installed) { installed = &look; }

ScopedGridLook::~ScopedGridLook() { installed = previous_; }
