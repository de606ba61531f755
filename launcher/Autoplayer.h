#pragma once
// Plays levels of the game scene the way a player would: every move is a touch injected where the board shows
// the tile or the tray shows the piece, every wait is frames stepped on the fixed clock, and the level ends on
// the level-end panel's "Next" button. The launcher's --autoplay and the e2e tests drive the game through it.
//
//   Autoplayer player([&] { stepOneFrame(); });
//   player.setSolutions(records);
//   LevelOutcome outcome = player.playActiveLevel();
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/core/InputInjector.h"
#include "launcher/AutoplayPlan.h"
#include "tools/levelgen/SolutionsFile.h"

class MainScene;

namespace tl {
class Node;
}

struct LevelOutcome {
  int world = -1;
  int map = -1;
  int moves = 0;      // moves played
  int movesLeft = 0;  // planned moves not needed: the board was solved before them
  int frames = 0;     // frames stepped for the level, from its first move to "Next"
  bool ok = false;
  std::string reason;  // why it failed
};

class Autoplayer {
 public:
  // Frames a level may take before it counts as stuck: a minute of game time.
  static constexpr int kFrameBudget = 3600;

  // `stepFrame` advances the game by one fixed frame.
  explicit Autoplayer(std::function<void()> stepFrame);

  void setSolutions(std::vector<levelgen::SolutionRecord> records) { solutions_ = std::move(records); }
  // The stored record of a map, or null.
  const levelgen::SideSolution* solutionFor(int world, int map) const;

  tl::InputInjector& input() { return input_; }
  // Steps nothing once stopped.
  void step(int frames = 1);
  // The run should end (the process was asked to quit): no frame is stepped any more, so every wait gives up at
  // once and the level in play fails.
  void stop() { stopped_ = true; }
  bool stopped() const { return stopped_; }
  int framesStepped() const { return frames_; }

  // Steps until the start-up has handed over to the game scene (with a level or the title menu).
  bool waitForStartup(int maxFrames, std::string& reason);
  // Steps until the shared game scene runs with a level on its board (0 frames: just checks).
  bool waitForGameScene(int maxFrames, std::string& reason);
  // Starts a new game scene on `map` of `world`, as --world/--map do, and waits until it runs.
  bool openLevel(int world, int map, std::string& reason);

  // The moves that solve the level now on the board.
  AutoplayPlan planActiveLevel() const;
  // One move through touches; false with a reason when the game did not take it.
  bool playMove(const AutoplayMove& move, std::string& reason);
  // Steps until the level-end panel is open and its "Next" can be pressed, answering the level-up dialog on the
  // way and touching the screen when the idle pause has stopped the game.
  bool waitForNextButton(int maxFrames, std::string& reason);
  // Presses the panel's "Next"; true once the level end is over (the next level shows, or the title menu).
  bool pressNext(std::string& reason);
  // Presses the button tagged `buttonTag` (MainScene::kDialogConfirmTag or kDialogDismissTag) of a dialog box
  // once it has stopped moving.
  bool pressDialogButton(tl::Node* dialog, int buttonTag, std::string& reason);

  // The whole level: a rating box left open by the last "Next" is closed, the moves are played, the panel is
  // awaited and "Next" pressed.
  LevelOutcome playActiveLevel(int frameBudget = kFrameBudget);
  // The level on the board played with `plan`. A turning, tray or Cross Path level fails when its board reports
  // solved before the first move or before the last (see mustPlayEveryMove); a slide level may close early.
  LevelOutcome playActiveLevel(const AutoplayPlan& plan, int frameBudget = kFrameBudget);

  // Where things are on screen (world points).
  tl::Vec2 cellPoint(const GridCell& cell) const;
  static tl::Vec2 itemCentre(const tl::Node* item);

 private:
  MainScene* scene() const;
  bool playTap(const GridCell& cell, std::string& reason);
  bool playTrayDrag(const AutoplayMove& move, std::string& reason);
  bool playSlide(const AutoplayMove& move, std::string& reason);
  bool playBranchDrag(const AutoplayMove& move, std::string& reason);
  bool playPieceDrag(const AutoplayMove& move, std::string& reason);
  bool playStroke(const AutoplayMove& move, std::string& reason);
  bool waitUntilStill(const tl::Node* node, int maxFrames);
  void wakeFromIdlePause();

  std::function<void()> stepFrame_;
  tl::InputInjector input_;
  std::vector<levelgen::SolutionRecord> solutions_;
  int frames_ = 0;
  bool stopped_ = false;
};
