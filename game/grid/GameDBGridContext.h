#pragma once
// The grid context of the running game: the game database's active selection and switches, its sound table and
// the host's error report.
#include "game/grid/GridContext.h"

class GameDBGridContext : public GridContext {
 public:
  int activeWorldID() const override;
  int activeMapID() const override;
  int difficulty() const override;
  GameType activeGameType() const override;
  unsigned launchSeed() const override;
  const std::string& levelData() const override;
  int slideAxis() const override;
  void setSlideAxis(int axis) override;
  bool tilesHaveShadows() const override;
  void playSound(SoundEffect effect) override;
  void playPitchedSound(SoundEffect effect, float pitch) override;
  void reportDataError(int code) override;
};
