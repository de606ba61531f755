/*
 * Plays one-stroke levels by sending touches to the real scene and stepping frames, then prints a
 * line per level and a summary. runStrokeAutoplay goes through the ranges, opens a level with
 * openStrokeLevel when the scene is not already there, and lets playStrokeLevel draw it and tap
 * "Next". StrokeDB's active indices say which level is meant, and StrokeMapHelper's stroke and win
 * count show what the board made of the touches. Waiting is counted in frames, so a scene that
 * never gets ready ends as a failed level.
 */
#include "launcher/StrokeAutoplay.h"

#include <chrono>

#include "engine/core/Director.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Scene.h"
#include "game/scene/DialogBox.h"
#include "game/stroke/StrokeDB.h"
#include "game/stroke/StrokeMap.h"
#include "game/stroke/StrokeMapHelper.h"
#include "game/stroke/StrokeScene.h"
#include "game/stroke/StrokeTile.h"
#include "game/stroke/StrokeWorld.h"

namespace {

constexpr int kSceneStartFrames = 600;
constexpr int kPanelFrames = 900;
constexpr int kStepsPerLine = 4;

using Clock = std::chrono::steady_clock;

StrokeScene* scene() { return StrokeScene::getSharedScene(); }

// The board runs in the running scene and owns the touch listener.
bool boardReady() {
  StrokeScene* s = scene();
  StrokeMap* board = s ? s->getBoard() : nullptr;
  return board && board->isRunning() && StrokeMapHelper::getInstance()->activeMap == board &&
         s->getParent() == tl::Director::getInstance().getRunningScene();
}

// Tests before the first step, so a condition that already holds costs no frame. With frames at 2
// it tests, steps, tests, steps and tests once more. A player stopped during a step ends the wait
// with false.
bool waitFor(Autoplayer& player, int frames, const std::function<bool()>& done) {
  for (int i = 0; i <= frames; ++i) {
    if (done()) return true;
    if (i < frames) player.step();
    if (player.stopped()) return false;
  }
  return false;
}

bool panelSettled() {
  StrokeScene* s = scene();
  tl::Node* panel = s ? s->getChildByTag(StrokeScene::kLevelEndPanelTag) : nullptr;
  // The experience ring is checked along with the panel, since it can still be running its own
  // actions when the panel has come to rest.
  return panel && panel->isVisible() && panel->getNumberOfRunningActions() == 0 && s->getExperienceRing() &&
         s->getExperienceRing()->getNumberOfRunningActions() == 0;
}

}  // namespace

bool openStrokeLevel(Autoplayer& player, int world, int map, std::string& reason) {
  StrokeDB* db = StrokeDB::getInstance();
  // createScene takes no arguments, so the level has to be chosen through these indices
  // beforehand.
  db->activeWorldIndex = world;
  db->activeMapIndex = map;
  tl::Scene* next = StrokeScene::createScene();
  if (!next) {
    reason = "one-stroke world " + std::to_string(world) + " map " + std::to_string(map) + " does not exist";
    return false;
  }
  tl::Director::getInstance().replaceScene(next);
  if (!waitFor(player, kSceneStartFrames, boardReady)) {
    reason = "the one-stroke scene did not start with a board";
    return false;
  }
  return true;
}

LevelOutcome playStrokeLevel(Autoplayer& player) {
  LevelOutcome outcome;
  StrokeDB* db = StrokeDB::getInstance();
  outcome.world = db->activeWorldIndex;
  outcome.map = db->activeMapIndex;
  StrokeScene* s = scene();
  StrokeMap* board = s ? s->getBoard() : nullptr;
  StrokeWorld* world = db->getActiveWorld();
  if (!board || !world || !boardReady()) {
    outcome.reason = "no board takes touches";
    return outcome;
  }
  StrokeMapHelper* helper = StrokeMapHelper::getInstance();
  const std::vector<StrokeTile*>& dots = board->getDots();
  if (dots.size() < 2) {
    outcome.reason = "the figure has no line to draw";
    return outcome;
  }
  // Converts at the moment of each touch, from the board's own space to the world space the
  // touches use.
  const auto at = [board](const StrokeTile* tile) { return board->convertToWorldSpace(tile->getPosition()); };
  tl::InputInjector& input = player.input();
  // The win counter runs on across levels, so a win shows as a difference and not as a fixed
  // value.
  const int winsBefore = helper->wins;
  input.touchBegan(at(dots.front()));
  player.step();
  if (helper->stroke.size() != 1) {
    const tl::Vec2 p = at(dots.front());
    outcome.reason = "the first dot did not take the touch at (" + std::to_string(static_cast<int>(p.x)) + ", " +
                     std::to_string(static_cast<int>(p.y)) + ")";
    // Failures while the finger is down lift it before returning, so that no touch is left open
    // for the next level.
    input.touchEnded(at(dots.front()));
    return outcome;
  }
  // The dots are drawn in the order the board lists them. For each line the finger moves to 25,
  // 50, 75 and 100 percent of the way, with a frame after each move; the float cast keeps k / 4
  // from being cut down to 0.
  for (std::size_t i = 1; i < dots.size(); ++i) {
    for (int k = 1; k <= kStepsPerLine; ++k) {
      input.touchMoved(tl::Vec2::lerp(at(dots[i - 1]), at(dots[i]), static_cast<float>(k) / kStepsPerLine));
      player.step();
    }
    ++outcome.moves;
    if (helper->stroke.size() != i + 1) {
      outcome.reason = "line " + std::to_string(i) + " was not drawn";
      input.touchEnded(at(dots[i]));
      return outcome;
    }
    // On the last line the win may come while the finger is still moving, so only earlier lines
    // are checked.
    if (helper->wins != winsBefore && i + 1 < dots.size()) {
      outcome.reason = "the level ended before its last line";
      input.touchEnded(at(dots[i]));
      return outcome;
    }
  }
  input.touchEnded(at(dots.back()));
  player.step();
  if (helper->wins != winsBefore + 1) {
    outcome.reason = "the board did not report the win";
    return outcome;
  }
  // The panel settles, or a new player level's dialog waits for its "Okay".
  const auto levelUpWaiting = [] {
    tl::Node* up = scene() ? scene()->getChildByTag(StrokeScene::kTopDialogTag) : nullptr;
    return up && up->getNumberOfRunningActions() == 0;
  };
  // Either state ends the wait, because the dialog stays until it is answered and the panel check
  // could otherwise run out of frames behind it.
  if (!waitFor(player, kPanelFrames, [&] { return levelUpWaiting() || panelSettled(); })) {
    outcome.reason = "the level-end panel never settled";
    return outcome;
  }
  if (tl::Node* up = scene()->getChildByTag(StrokeScene::kTopDialogTag)) {
    tl::Node* okay = up->getChildByTag(DialogBox::kMenuTag)->getChildren().front();
    input.tap(Autoplayer::itemCentre(okay));
    if (!waitFor(player, kPanelFrames, panelSettled)) {
      outcome.reason = "the panel did not come back after the level-up dialog";
      return outcome;
    }
  }
  if (!board->isDone(world->getName())) {
    outcome.reason = "the level was not marked done";
    return outcome;
  }
  // Read before the tap, since "Next" changes the active indices that tell which level comes
  // after.
  const bool hadNext = db->hasNextMap();
  const int worldBefore = db->activeWorldIndex, mapBefore = db->activeMapIndex;
  input.tap(Autoplayer::itemCentre(scene()->getLevelEndNextLabel()));
  const bool moved = waitFor(player, kSceneStartFrames, [&] {
    // After the last map there is nowhere to go, so the hidden button menu is the sign of success.
    // Otherwise either index may change, as the next map can lie in another world, and the new
    // board must be ready.
    if (!hadNext) return !scene()->getButtonMenu()->isVisible();
    return (db->activeWorldIndex != worldBefore || db->activeMapIndex != mapBefore) &&
           !scene()->getChildByTag(StrokeScene::kLevelEndPanelTag) && boardReady();
  });
  if (!moved) {
    outcome.reason = "\"Next\" did not lead on";
    return outcome;
  }
  outcome.ok = true;
  return outcome;
}

AutoplaySummary runStrokeAutoplay(const std::vector<AutoplayRange>& ranges, Autoplayer& player, std::FILE* out) {
  AutoplaySummary summary;
  const Clock::time_point runStart = Clock::now();
  const long long framesBefore = player.framesStepped();
  StrokeDB* db = StrokeDB::getInstance();
  bool startAfresh = true;
  for (const AutoplayRange& range : ranges) {
    StrokeWorld* world = db->getWorld(range.world);
    const int count = world ? world->getMapCount() : 0;
    // A negative last map means through the end: with 30 maps it becomes 29.
    const int last = range.lastMap < 0 ? count - 1 : range.lastMap;
    // An unknown world counts as 0 maps and is refused here, before world is used below. A range
    // that runs past the end is refused whole: 28-31 of 30 maps plays nothing and adds one failure
    // but no level.
    if (count == 0 || range.firstMap >= count || last >= count) {
      std::fprintf(out, "autoplay: one-stroke world %d has %d maps; asked for %d-%d\n", range.world, count,
                   range.firstMap, last);
      ++summary.failed;
      continue;
    }
    for (int map = range.firstMap; map <= last; ++map) {
      const Clock::time_point start = Clock::now();
      const int framesAtStart = player.framesStepped();
      LevelOutcome outcome;
      std::string reason;
      const bool arrived =
          !startAfresh && db->activeWorldIndex == range.world && db->activeMapIndex == map && boardReady();
      if (arrived || openStrokeLevel(player, range.world, map, reason)) {
        outcome = playStrokeLevel(player);
      } else {
        outcome.reason = reason;
      }
      // Leaves the interrupted level out of the printed lines and the counts. This ends only the
      // map loop; the same test after it ends the ranges.
      if (player.stopped()) break;
      outcome.frames = player.framesStepped() - framesAtStart;
      startAfresh = !outcome.ok;
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      const StrokeMap* strokeMap = world->getMap(map);
      std::fprintf(out, "%s\n", describeOutcome(outcome, "stroke " + world->getName(), strokeMap->name, ms).c_str());
      // Flushed per level, so finished results are out even if a later level hangs.
      std::fflush(out);
      ++summary.levels;
      if (outcome.ok) {
        ++summary.passed;
      } else {
        ++summary.failed;
      }
    }
    if (player.stopped()) {
      summary.stopped = true;
      break;
    }
  }
  summary.frames = player.framesStepped() - framesBefore;
  summary.seconds = std::chrono::duration<double>(Clock::now() - runStart).count();
  std::fprintf(out, "autoplay: %d one-stroke levels, %d ok, %d failed; %lld frames in %.2f s\n", summary.levels,
               summary.passed, summary.failed, summary.frames, summary.seconds);
  std::fflush(out);
  return summary;
}
