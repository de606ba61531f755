#pragma once
// The shared state of the one-stroke mode: the stroke being drawn, the band that follows the finger, the hint
// lock, the tutorial step, the colour theme, and the one touch listener, which belongs to the board that entered
// last (so only one board at a time takes touches).
#include <vector>

#include "engine/base/Geometry.h"

class StrokeMap;
class StrokeScene;
class StrokeTile;

namespace tl {
class EventListenerTouchOneByOne;
}

class StrokeMapHelper {
 public:
  static StrokeMapHelper* getInstance();

  // A new colour theme, 0-4, for the next board.
  void rollTheme();
  // Whole seconds since the epoch (the connect effect's memory).
  static int getTime();
  // The board reports its win; the scene shows its level end.
  void callGameWon();

  bool paused = false;
  int theme = 0;
  bool tutorialResync = false;
  int tutorialStep = -1;  // -1 without tutorial, else the next solution point to reach
  int lockedPoints = 0;   // the first points of the stroke were laid by a hint
  float bandLength = 0.0f;
  StrokeTile* bandFrom = nullptr;
  StrokeTile* bandTo = nullptr;
  StrokeMap* activeMap = nullptr;
  tl::Size cellSize{128.0f, 128.0f};
  std::vector<tl::Vec2> stroke;
  tl::EventListenerTouchOneByOne* touchListener = nullptr;
  StrokeScene* scene = nullptr;
  int lastEffectTag = -1;
  int lastEffectTime = 0;
  // Wins reported since start (tools and tests watch it).
  int wins = 0;

 private:
  StrokeMapHelper() = default;
};
