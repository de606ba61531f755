#pragma once
// What drawing a board reads from the running game besides the grid context: the theme, the active colour scheme,
// the blocks colours, and the two shadow switches a board sets for itself when it is built.
//
// The game reads and writes these through its database; tests and tools install a StaticGridLook.
#include "engine/base/Color.h"
#include "game/data/ColorTables.h"

class GridLook {
 public:
  virtual ~GridLook() = default;

  virtual bool lightsOn() const = 0;
  virtual const ColorScheme& colorScheme() const = 0;
  // Colour i (0..6) of the active blocks theme.
  virtual tl::Color3B blocksColor(int i) const = 0;
  // Whether the current board draws drop shadows / wall shadows (large boards lose them).
  virtual bool tileShadowsOn() const = 0;
  virtual bool wallShadowsOn() const = 0;
  virtual void setShadowUsage(bool tileShadows, bool wallShadows) = 0;

  // The installed look, or the game database's when none is installed.
  static GridLook& current();
  // Installs `look` (not owned); null goes back to the game database's.
  static void install(GridLook* look);
};

// Plain values, for tests and tools.
class StaticGridLook : public GridLook {
 public:
  bool lightsOn() const override { return lights; }
  const ColorScheme& colorScheme() const override { return colorSchemeFor(lights, schemeIndex); }
  tl::Color3B blocksColor(int i) const override { return blocksColorFor(lights, blocksTheme, i); }
  bool tileShadowsOn() const override { return tileShadows; }
  bool wallShadowsOn() const override { return wallShadows; }
  void setShadowUsage(bool tiles, bool walls) override {
    tileShadows = tiles;
    wallShadows = walls;
  }

  bool lights = true;
  int schemeIndex = kNeutralColorScheme;
  int blocksTheme = 0;
  bool tileShadows = true;
  bool wallShadows = true;
};

// Installs a look for the lifetime of a scope and restores the previous one.
class ScopedGridLook {
 public:
  explicit ScopedGridLook(GridLook& look);
  ~ScopedGridLook();
  ScopedGridLook(const ScopedGridLook&) = delete;
  ScopedGridLook& operator=(const ScopedGridLook&) = delete;

 private:
  GridLook* previous_;
};
