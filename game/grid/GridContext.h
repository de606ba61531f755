#pragma once
// What the grid model reads from the running game: the active world, map and difficulty, the launch seed, the
// level text, the shared slide axis, and the two side effects it has outside the board (a sound, an error
// report to the host).
//
// The game reads these from its database; tests and command-line tools (the level generator and validator run
// the model with no window and no database) install a StaticGridContext instead.
#include <string>

#include "game/data/GameType.h"
#include "game/data/SoundEffect.h"

class GridContext {
 public:
  virtual ~GridContext() = default;

  virtual int activeWorldID() const = 0;
  virtual int activeMapID() const = 0;
  virtual int difficulty() const = 0;
  // The game type of the active world.
  virtual GameType activeGameType() const = 0;
  virtual unsigned launchSeed() const = 0;
  // The whole level-data text that map slices index into.
  virtual const std::string& levelData() const = 0;
  // Axis of the slide gesture in progress: 0 none yet, 1 horizontal, 2 vertical.
  virtual int slideAxis() const = 0;
  virtual void setSlideAxis(int axis) = 0;
  // Whether tiles of the active world carry drop shadows (so turns move them too).
  virtual bool tilesHaveShadows() const = 0;
  virtual void playSound(SoundEffect effect) = 0;
  // The same effect resampled to `pitch` (1 plays it as recorded); without pitch support it plays as recorded.
  virtual void playPitchedSound(SoundEffect effect, float /*pitch*/) { playSound(effect); }
  // Level data that cannot be read is reported to the host with this code.
  virtual void reportDataError(int code) = 0;

  // The installed context, or the game database's when none is installed.
  static GridContext& current();
  // Installs `context` (not owned); null goes back to the game database's.
  static void install(GridContext* context);
};

// Plain values, for tests and tools.
class StaticGridContext : public GridContext {
 public:
  int activeWorldID() const override { return world; }
  int activeMapID() const override { return map; }
  int difficulty() const override { return level; }
  GameType activeGameType() const override { return type; }
  unsigned launchSeed() const override { return seed; }
  const std::string& levelData() const override { return data; }
  int slideAxis() const override { return axis; }
  void setSlideAxis(int value) override { axis = value; }
  bool tilesHaveShadows() const override { return shadows; }
  void playSound(SoundEffect effect) override { lastSound = effect; }
  void reportDataError(int code) override {
    lastError = code;
    ++errorCount;
  }

  int world = 1;
  int map = 0;
  int level = 0;
  GameType type = GameType::Loops;
  unsigned seed = 0;
  std::string data;
  int axis = 0;
  bool shadows = false;
  SoundEffect lastSound = SoundEffect::None;
  int lastError = -1;
  int errorCount = 0;
};

// Installs a context for the lifetime of a scope and restores the previous one.
class ScopedGridContext {
 public:
  explicit ScopedGridContext(GridContext& context);
  ~ScopedGridContext();
  ScopedGridContext(const ScopedGridContext&) = delete;
  ScopedGridContext& operator=(const ScopedGridContext&) = delete;

 private:
  GridContext* previous_;
};
