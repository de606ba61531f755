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

// A new player's first levels, by mode; the Loops world also teaches on its second map.
struct FirstLevel {
  const char* name;
  int world;
  int map;
};
const FirstLevel kFirstLevels[] = {
    {"Loops", 1, 0},        {"LoopsSecondMap", 1, 1}, {"ColorLoops", 9, 0},
    {"PipeConnect", 21, 0}, {"Slide", 25, 0},         {"CrossPath", 33, 0},
    {"NumberMaze", 29, 0},  {"OneLine", 37, 0},       {"ColorConnect", 41, 0},
    {"Blocks", 45, 0},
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

// The finger that copies the hand.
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
    if (down_ && (at.x != last_.x || at.y != last_.y)) {
      input.touchMoved(at);
      last_ = at;
    }
    if (!down_ && pressed) {
      input.touchBegan(at);
      down_ = true;
      last_ = at;
      ++presses_;
    }
  }
  void lift(tl::InputInjector& input) {
    if (down_) input.touchEnded(last_);
    down_ = false;
  }
  bool down() const { return down_; }
  int presses() const { return presses_; }

 private:
  bool down_ = false;
  tl::Vec2 last_;
  int presses_ = 0;
};

class FirstLevelTutorial : public E2eGame, public ::testing::WithParamInterface<FirstLevel> {
 protected:
  void shot(const std::string& name) {
    const char* folder = std::getenv("TL_SCENE_SHOTS");
    if (!folder || !*folder) return;
    EXPECT_TRUE(app_->saveScreenshot(std::string(folder) + "/" + name + ".png"));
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

  // The restriction holds where the hand points at one tile (Pipe Connect's tray is never held back).
  if (!traitsOfWorld(level.world).tray) {
    touchEveryOtherCellInVain();
    if (HasFatalFailure()) return;
  }

  HandFollower finger;
  bool shotTaken = false;
  int pressedFrames = 0;
  for (int frame = 0; frame < kFollowFrames && !scene()->flags().solvedLatch; ++frame) {
    player_->step();
    finger.follow(*scene(), player_->input());
    pressedFrames = finger.down() ? pressedFrames + 1 : 0;
    // The first tap, or halfway through the first gesture that moves, is caught on screen.
    if (!shotTaken && (pressedFrames == 45 || (pressedFrames == 1 && traitsOfWorld(level.world).turning))) {
      shot(std::string("tutorial_hand_") + level.name);
      shotTaken = true;
    }
  }
  finger.lift(player_->input());
  ASSERT_TRUE(scene()->flags().solvedLatch) << "the hand's gestures did not solve the level (" << finger.presses()
                                            << " presses followed)";
  EXPECT_FALSE(scene()->getTutorialHand().sprite()->isVisible()) << "the hand goes with the solved board";
  std::string reason;
  ASSERT_TRUE(player_->waitForNextButton(Autoplayer::kFrameBudget, reason)) << reason;
  EXPECT_TRUE(GameDB::getInstance()->getActiveMap()->isDone(GameDB::getInstance()->getActiveWorld()->name));
}

INSTANTIATE_TEST_SUITE_P(Shipped, FirstLevelTutorial, ::testing::ValuesIn(kFirstLevels),
                         [](const ::testing::TestParamInfo<FirstLevel>& info) { return info.param.name; });
