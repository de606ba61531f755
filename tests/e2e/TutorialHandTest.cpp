// The first-time tutorial played the way a new player follows it: nothing but what the hand shows. Each frame
// the finger copies the hand on screen (down while the hand shows its pressed frame, moving where it moves, up
// when it lifts), until the level-end panel. Before that, touches anywhere but where the hand points must
// leave the board as it is.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/nodes/Sprite.h"
#include "game/boards/DaDMap.h"
#include "game/boards/DragableTileCont.h"
#include "game/boards/GameCrossTile.h"
#include "game/data/GameDB.h"
#include "game/data/WorldTables.h"
#include "game/grid/GameMap.h"
#include "game/grid/GameTile.h"
#include "game/grid/GridWorlds.h"
#include "tests/e2e/E2eGame.h"

namespace {

// A new player's first levels: the first map of the Beginner world of every grid mode on the title menu, in
// world order; the Loops world also teaches on its second map.
struct FirstLevel {
  const char* name;
  int world;
  int map;
};
const FirstLevel kFirstLevels[] = {
    {"Loops", 1, 0},       {"LoopsSecondMap", 1, 1}, {"ColorLoops", 9, 0}, {"PipeConnect", 21, 0},  {"Slide", 25, 0},
    {"NumberMaze", 29, 0}, {"CrossPath", 33, 0},     {"OneLine", 37, 0},   {"ColorConnect", 41, 0}, {"Blocks", 45, 0},
};

// Game time a first level may take when every gesture is followed once (the slowest shows each of ten pieces).
constexpr int kFollowFrames = 60 * 90;

// What a touch could change on the board: every cell's tile, its turn, for Cross Path sources the branches, and
// where the blocks pieces lie.
std::vector<int> boardState(const GameMap& map) {
  std::vector<int> state;
  if (const auto* blocks = dynamic_cast<const DaDMap*>(map.getModeBoard())) {
    for (const DragableTileCont* piece : blocks->getPieces()) {
      state.insert(state.end(), {piece->isPlaced(), piece->placedCol(), piece->placedRow()});
    }
  }
  for (int i = 0; i < map.cellCount(); ++i) {
    const GameTile* tile = map.getTileAtIndex(i);
    state.push_back(tile ? tile->tileID : -1);
    state.push_back(tile ? tile->dir : -1);
    if (const auto* source = dynamic_cast<const GameCrossTile*>(tile)) {
      for (int d = 0; d < 4; ++d) state.push_back(source->getBranch(d));
    }
  }
  return state;
}

// The finger that copies the hand. It goes down only on a press it saw begin: a gesture already under way when
// the player looks (the hand runs during the checks before) is waited out, as a player waits for it to start over.
class HandFollower {
 public:
  void follow(const MainScene& scene, tl::InputInjector& input) {
    const TutorialHand& hand = scene.getTutorialHand();
    const tl::Sprite* sprite = hand.sprite();
    const bool shown = sprite && sprite->isVisible() && scene.flags().tutorialActive;
    const bool pressed = shown && hand.isPressed();
    const tl::Vec2 at = sprite ? sprite->getParent()->convertToWorldSpace(sprite->getPosition()) : last_;
    if (down_ && !pressed) {
      input.touchEnded(last_);
      down_ = false;
    }
    moved_ = down_ && (at.x != last_.x || at.y != last_.y);
    if (moved_) {
      input.touchMoved(at);
      last_ = at;
    }
    if (!down_ && pressed && seenReleased_) {
      input.touchBegan(at);
      down_ = true;
      last_ = at;
      ++presses_;
    }
    seenReleased_ = !pressed;
  }
  // The player looked away (other touches ran meanwhile): a press under way now was not seen to begin.
  void lookAway() { seenReleased_ = false; }
  void lift(tl::InputInjector& input) {
    if (down_) input.touchEnded(last_);
    down_ = false;
  }
  bool down() const { return down_; }
  // The finger moved on this frame.
  bool moved() const { return moved_; }
  int presses() const { return presses_; }

 private:
  bool down_ = false;
  bool seenReleased_ = false;
  bool moved_ = false;
  tl::Vec2 last_;
  int presses_ = 0;
};

class FirstLevelTutorial : public E2eGame, public ::testing::WithParamInterface<FirstLevel> {
 protected:
  void shot(const std::string& name) {
    const char* folder = std::getenv("TL_SCENE_SHOTS");
    if (!folder || !*folder) return;
    EXPECT_TRUE(app_->saveScreenshot(std::string(folder) + "/tutorial_hand_" + GetParam().name + name + ".png"));
  }
  static bool shooting() {
    const char* folder = std::getenv("TL_SCENE_SHOTS");
    return folder && *folder;
  }

  // What a new player sees before touching anything: the hand alone through its first gesture, caught pressed
  // (halfway along a gesture that moves) and on the last frame it moves while pressed.
  void shootTheHandAlone() {
    const TutorialHand& hand = scene()->getTutorialHand();
    const tl::Sprite* sprite = hand.sprite();
    bool seenReleased = false;
    int pressedFrames = 0;
    tl::Vec2 last = sprite->getPosition();
    for (int frame = 0; frame < 60 * 10; ++frame) {
      player_->step();
      const bool pressed = hand.isPressed();
      const tl::Vec2 at = sprite->getPosition();
      const bool moved = at.x != last.x || at.y != last.y;
      last = at;
      if (!pressed) {
        if (pressedFrames > 0) return;
        seenReleased = true;
        continue;
      }
      if (!seenReleased) continue;
      ++pressedFrames;
      if (traitsOfWorld(GetParam().world).turning) {
        shot("_shown");
        return;
      }
      if (pressedFrames == 45) shot("_shown");
      if (pressedFrames > 45 && moved) shot("_shown_end");
    }
  }

  // A tap on every cell but the one the hand points at, and a drag from it to its right (or left) neighbour:
  // neither may change the board.
  void touchEveryOtherCellInVain() {
    GameMap& map = *scene()->getActiveMap();
    const int target = scene()->getTutorialTarget();
    const std::vector<int> before = boardState(map);
    for (int i = 0; i < map.cellCount(); ++i) {
      if (i == target) continue;
      const GridCell cell{i % map.cols, i / map.cols};
      const GridCell next{cell.col + 1 < map.cols ? cell.col + 1 : cell.col - 1, cell.row};
      player_->input().tap(player_->cellPoint(cell));
      player_->input().drag(player_->cellPoint(cell), player_->cellPoint(next), 8);
      player_->step(6);
      ASSERT_EQ(boardState(map), before) << "a touch on cell " << i << " changed the board";
    }
    // Blocks: every piece but the one the hand carries stays in the tray, even dragged to where it belongs.
    if (dynamic_cast<DaDMap*>(map.getModeBoard())) {
      for (const AutoplayMove& move : player_->planActiveLevel().moves) {
        if (move.slot == target - 1) continue;
        std::string reason;
        EXPECT_FALSE(player_->playMove(move, reason)) << "piece " << move.slot << " was laid";
        player_->step(30);
        ASSERT_EQ(boardState(map), before) << "piece " << move.slot << " moved";
      }
    }
  }
};

}  // namespace

TEST_P(FirstLevelTutorial, DoingOnlyWhatTheHandShowsSolvesTheLevel) {
  const FirstLevel& level = GetParam();
  launch(level.world, level.map);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(scene()->flags().tutorialActive);
  ASSERT_NE(scene()->getTutorialHand().sprite(), nullptr);
  ASSERT_TRUE(scene()->getTutorialHand().sprite()->isVisible()) << "a new player is shown the hand";
  EXPECT_FALSE(scene()->getButton(SceneButton::Hint)->isVisible()) << "no hint while the hand teaches";

  if (shooting()) shootTheHandAlone();

  // The restriction holds where the hand points at one tile (Pipe Connect's tray is never held back).
  if (!traitsOfWorld(level.world).tray) {
    touchEveryOtherCellInVain();
    if (HasFatalFailure()) return;
  }

  HandFollower finger;
  // Caught on screen while the finger follows: the first tap, or the first gesture that moves, halfway and on its
  // last moving frame (kept over until the finger lifts: the whole stroke or drag with the hand at its end).
  bool midShot = false;
  int endShotPress = 0;
  int pressedFrames = 0;
  // Each time the hand moves on to another tile, touches elsewhere are tried again (where the hand restricts them).
  const bool restricted = !traitsOfWorld(level.world).tray && !GridWorlds::isNumberMazeWorld(level.world) &&
                          !GridWorlds::isOneLineWorld(level.world);
  int checkedTarget = scene()->getTutorialTarget();
  for (int frame = 0; frame < kFollowFrames && !scene()->flags().solvedLatch; ++frame) {
    player_->step();
    finger.follow(*scene(), player_->input());
    const int target = scene()->getTutorialTarget();
    if (restricted && !finger.down() && target != checkedTarget && scene()->flags().tutorialActive) {
      checkedTarget = target;
      touchEveryOtherCellInVain();
      if (HasFatalFailure()) return;
      finger.lookAway();
    }
    pressedFrames = finger.down() ? pressedFrames + 1 : 0;
    if (!midShot && pressedFrames == 1 && traitsOfWorld(level.world).turning) {
      shot("");
      midShot = true;
      endShotPress = -1;
    }
    if (!midShot && pressedFrames == 45) {
      shot("");
      midShot = true;
      endShotPress = finger.presses();
    }
    if (finger.moved() && finger.presses() == endShotPress) shot("_end");
  }
  finger.lift(player_->input());
  ASSERT_TRUE(scene()->flags().solvedLatch)
      << "the hand's gestures did not solve the level (" << finger.presses() << " presses followed)";
  EXPECT_FALSE(scene()->getTutorialHand().sprite()->isVisible()) << "the hand goes with the solved board";
  std::string reason;
  ASSERT_TRUE(player_->waitForNextButton(Autoplayer::kFrameBudget, reason)) << reason;
  EXPECT_TRUE(GameDB::getInstance()->getActiveMap()->isDone(GameDB::getInstance()->getActiveWorld()->name));
}

INSTANTIATE_TEST_SUITE_P(Shipped, FirstLevelTutorial, ::testing::ValuesIn(kFirstLevels),
                         [](const ::testing::TestParamInfo<FirstLevel>& info) { return info.param.name; });

namespace {

// The window resized while the hand teaches: the board moves and changes scale, and the hand's gestures go with
// it, so following them still solves the level.
class ResizedTutorial : public FirstLevelTutorial {
 protected:
  void SetUp() override {
    surface_.roomWidth = 1920;
    surface_.roomHeight = 1706;
    FirstLevelTutorial::SetUp();
  }
};

const FirstLevel kResizedLevels[] = {
    {"Loops", 1, 0},      {"PipeConnect", 21, 0},  {"NumberMaze", 29, 0},
    {"CrossPath", 33, 0}, {"ColorConnect", 41, 0}, {"Blocks", 45, 0},
};

}  // namespace

TEST_P(ResizedTutorial, FollowingTheHandAfterAResizeSolvesTheLevel) {
  launch(GetParam().world, GetParam().map);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(scene()->flags().tutorialActive);
  player_->step(90);  // into the first gesture
  ASSERT_TRUE(app_->resize(1280, 720));
  HandFollower finger;
  for (int frame = 0; frame < kFollowFrames && !scene()->flags().solvedLatch; ++frame) {
    player_->step();
    finger.follow(*scene(), player_->input());
  }
  finger.lift(player_->input());
  EXPECT_TRUE(scene()->flags().solvedLatch)
      << "the hand's gestures did not solve the resized level (" << finger.presses() << " presses followed)";
}

INSTANTIATE_TEST_SUITE_P(Shipped, ResizedTutorial, ::testing::ValuesIn(kResizedLevels),
                         [](const ::testing::TestParamInfo<FirstLevel>& info) { return info.param.name; });
