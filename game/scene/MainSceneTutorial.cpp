// The first-time tutorial hand on the first maps of the Beginner worlds: it points at the tile to tap or traces
// the stroke or drag to make, moves on as the player follows it, and while it runs only the tile it points at
// reacts. The gestures are drawn for the first map each mode ships with; other first maps get the same ones.
#include <array>
#include <vector>

#include "engine/nodes/Sprite.h"
#include "game/boards/GameCrossTile.h"
#include "game/data/GameDB.h"
#include "game/grid/GameMap.h"
#include "game/grid/GameTile.h"
#include "game/grid/GridModeBoard.h"
#include "game/grid/GridWorlds.h"
#include "game/scene/DragTile.h"
#include "game/scene/MainScene.h"

namespace {

using Path = std::vector<tl::Vec2>;

constexpr int kDotShape = 0;
constexpr int kStraightShape = 1;
constexpr int kSourceShape = 13;
constexpr int kSlideTarget = 4;
constexpr int kOneLineTarget = 1;

const Path kSlidePath = {{1, 1}, {2, 1}};
const Path kOneLinePath = {{1, 3}, {3, 3}, {3, 1}, {2, 1}, {2, 0}, {0, 0}, {0, 2}, {1, 2}, {1, 1}};
// Number maze: from 0 to 1, and from 1 on.
const Path kNumberPathFromZero = {{0, 2}, {1, 2}, {1, 1}, {0, 1}};
const Path kNumberPathFromOne = {{0, 1}, {0, 0}, {2, 0}, {2, 1}};

// Color Connect: the line drawn from each dot of the first map, by the dot's cell index.
struct ColorLine {
  std::vector<int> dots;
  int target;
  Path path;
};
const ColorLine kColorLines[] = {
    {{0, 11}, 0, {{0, 3}, {3, 3}, {3, 1}}},
    {{10, 12}, 10, {{2, 1}, {2, 2}, {0, 2}, {0, 0}}},
};
const ColorLine kOtherColorLine = {{}, 9, {{1, 1}, {1, 0}, {3, 0}}};

// Cross Path: the source's cell, then the end of the branch being demonstrated (-1 for a branch not shown).
struct CrossGesture {
  int source;
  tl::Vec2 from;
  std::array<tl::Vec2, 4> branchEnds;
};
constexpr tl::Vec2 kNoEnd(-1.0f, -1.0f);
const CrossGesture kCrossGestures[] = {
    {3, {3, 3}, {kNoEnd, tl::Vec2(3, 0), kNoEnd, kNoEnd}},
    {14, {2, 0}, {kNoEnd, kNoEnd, tl::Vec2(1, 0), tl::Vec2(2, 2)}},
};
const CrossGesture kOtherCrossGesture = {-1, {0, 3}, {tl::Vec2(2, 3), tl::Vec2(0, 0), kNoEnd, kNoEnd}};

// Blocks: where in the board's map container the hand carries piece number e (counted from 1).
tl::Vec2 blocksDropPoint(int e, const tl::Size& tile) {
  switch (e) {
    case 7: return {4 * tile.width, tile.height};
    case 8: return {tile.width, tile.height};
    case 12: return {2.5f * tile.width, 0.0f};
    default: return {2.5f * tile.width, 2 * tile.height + tile.height / 3};
  }
}

int indexOf(const GameTile& tile, const GameMap& map) { return tile.col + map.cols * tile.row; }

// The last tile of the line walked from `tile` (the tile itself when nothing is joined to it).
GameTile* lineEnd(GameTile* tile) {
  const GamePathResult path = tile->getPathResult();
  return path.visited.empty() ? tile : path.visited.back();
}

// A dot whose line is shorter than two tiles or does not end on a dot.
bool lineIncomplete(GameTile* dot) {
  const GamePathResult path = dot->getPathResult();
  return path.visited.size() < 2 || path.visited.back()->shape() != kDotShape;
}

// Same piece, turned alike (pieces that look the same after a half turn count as alike).
bool sameLook(const GameTile& a, const GameTile& b) {
  const int turns = a.possibleRotationNumber();
  if (a.shape() != b.shape()) return false;
  if (turns <= 1) return true;
  return ((a.dir % turns) + turns) % turns == ((b.solutionDir % turns) + turns) % turns;
}

// The tile the level file puts into cell `index`, or null.
const GameTile* expectedTileAt(const GameMap& map, int index) {
  for (const GameTile* tile : map.tiles) {
    if (tile && tile->nativeCol + map.cols * tile->nativeRow == index) return tile;
  }
  return nullptr;
}

}  // namespace

bool MainScene::shouldDoFT() {
  const GameDB* db = GameDB::getInstance();
  const int world = worldID();
  const bool firstMap = db->activeMapID == 0 || (db->activeMapID == 1 && GridWorlds::isLoopsModeWorld(world));
  if (db->difficulty != 0 || !firstMap) return false;
  tutorialTarget_ = GridWorlds::isBlocksWorld(world) ? 1 : -1;
  tutorialBranch_ = -1;
  tl::Sprite* hand = tutorialHand_.ensure(this, tl::Vec2(visible_.width / 2, visible_.height / 2));
  tutorialHand_.stop();
  if (traitsOfGameType(gameType()).tutorial == TutorialRule::TurnTiles) tutorialHand_.runBlink();
  hand->setVisible(true);
  hand->setScale(getCameraZoom());
  return true;
}

bool MainScene::ftAllowTile(GameTile* tile) const {
  if (!flags_.tutorialActive) return true;
  const int world = worldID();
  // Number mazes and one lines start at their start dot anyway; the hand only shows the way.
  if (GridWorlds::isNumberMazeWorld(world) || GridWorlds::isOneLineWorld(world)) return true;
  if (!tile || !activeMap_) return false;
  if (GridWorlds::isBlocksWorld(world)) {
    GridModeBoard* board = activeMap_->getModeBoard();
    return board && board->pieceNumberOfTile(tile) == tutorialTarget_ - 1;
  }
  return indexOf(*tile, *activeMap_) == tutorialTarget_;
}

int MainScene::tutorialBranch() const { return flags_.tutorialActive ? tutorialBranch_ : -1; }

tl::Vec2 MainScene::cellToWorld(const tl::Vec2& cell) const {
  const tl::Size& tile = GameTile::getTileSize();
  const tl::Vec2 local((cell.x + 0.5f) * tile.width, (cell.y + 0.5f) * tile.height);
  return board_ ? board_->convertToWorldSpace(local) : local;
}

tl::Action* MainScene::createFTActionFromPath(const std::vector<tl::Vec2>& cells) const {
  std::vector<tl::Vec2> points;
  points.reserve(cells.size());
  for (const tl::Vec2& cell : cells) points.push_back(cellToWorld(cell));
  return tutorialHand_.gesture(points, false);
}

tl::Action* MainScene::createFTActionFromAbsolutePath(const std::vector<tl::Vec2>& points) const {
  return tutorialHand_.gesture(points, true);
}

void MainScene::showHandGesture(tl::Action* gesture) {
  tutorialHand_.run(gesture);
  tutorialHand_.setVisible(true);
}

void MainScene::endTutorial() {
  tutorialHand_.stop();
  tutorialHand_.setVisible(false);
  flags_.tutorialActive = false;
  // The hint button was hidden for the tutorial; it is decided again now that the level goes on without it.
  updateHintButtonVisible();
}

void MainScene::relayTutorialGesture() {
  if (!flags_.tutorialActive || !activeMap_) return;
  // The gestures run through screen points, which the board no longer covers after it moved or changed scale: the
  // hand starts over from where the lesson stands, laid out on the board as it is now.
  if (tl::Sprite* hand = tutorialHand_.sprite()) hand->setScale(getCameraZoom());
  tutorialHand_.stop();
  tutorialTarget_ = -1;
  nextFTAction(false);
}

void MainScene::nextFTAction(bool /*unused*/) {
  if (!flags_.tutorialActive) return;
  if (!activeMap_) {
    endTutorial();
    return;
  }
  const TutorialRule rule = traitsOfGameType(gameType()).tutorial;
  if (tutorialTarget_ != -1) {
    if (tutorialTarget_ >= activeMap_->cols * activeMap_->rows) {
      endTutorial();
      return;
    }
    if (GridWorlds::isBlocksWorld(worldID())) {
      nextBlocksPieceStep();
      return;
    }
    if (const GameTile* target = activeMap_->getTileAtIndex(tutorialTarget_)) {
      if (tutorialKeepsGesture(*target)) return;
      // Number mazes and one lines decide by the number-maze rule whatever their own step is.
      if (rule == TutorialRule::NumberPath || rule == TutorialRule::OneLinePath) {
        nextNumberPathStep();
        return;
      }
    }
  }
  runTutorialStep(rule);
}

bool MainScene::tutorialKeepsGesture(const GameTile& target) const {
  switch (traitsOfGameType(gameType()).tutorial) {
    case TutorialRule::TurnTiles: return target.isHintUsefull(gameType());
    case TutorialRule::SlideCentre: return true;
    case TutorialRule::ColorLines: return target.shape() == kDotShape && lineIncomplete(const_cast<GameTile*>(&target));
    case TutorialRule::CrossBranches: {
      const auto* source = dynamic_cast<const GameCrossTile*>(&target);
      return source && target.shape() == kSourceShape && tutorialBranch_ >= 0 &&
             source->getBranch(tutorialBranch_) < source->getSolutionBranch(tutorialBranch_);
    }
    default: return false;
  }
}

void MainScene::runTutorialStep(TutorialRule rule) {
  struct Step {
    TutorialRule rule;
    void (MainScene::*next)();
  };
  static constexpr Step kSteps[] = {
      {TutorialRule::TurnTiles, &MainScene::searchTileToTurn},
      {TutorialRule::TrayPieces, &MainScene::nextTrayPieceStep},
      {TutorialRule::SlideCentre, &MainScene::nextSlideStep},
      {TutorialRule::ColorLines, &MainScene::nextColorLineStep},
      {TutorialRule::NumberPath, &MainScene::nextNumberPathStep},
      {TutorialRule::CrossBranches, &MainScene::nextCrossBranchStep},
      {TutorialRule::BlocksPiece, &MainScene::nextBlocksPieceStep},
      {TutorialRule::OneLinePath, &MainScene::nextOneLineStep},
  };
  for (const Step& step : kSteps) {
    if (step.rule == rule) {
      (this->*step.next)();
      return;
    }
  }
  endTutorial();
}

void MainScene::searchTileToTurn() {
  for (int i = tutorialTarget_ + 1; i < activeMap_->cellCount(); ++i) {
    GameTile* tile = activeMap_->getTileAtIndex(i);
    if (!tile || !tile->isHintUsefull(gameType())) continue;
    tutorialTarget_ = i;
    // The blink starts over on each new tile, so the hand is seen lifted before it presses.
    tutorialHand_.runBlink();
    tutorialHand_.placeAt(tile->convertToWorldSpaceAR(tl::Vec2(0.0f, 0.0f)));
    tutorialHand_.setVisible(true);
    return;
  }
  endTutorial();
}

void MainScene::nextTrayPieceStep() {
  tutorialTarget_ = 0;
  // A piece that does not belong where it lies is tapped away first.
  for (int i = 0; i < activeMap_->cellCount(); ++i) {
    GameTile* tile = activeMap_->getTileAtIndex(i);
    const GameTile* expected = expectedTileAt(*activeMap_, i);
    if (!tile || (expected && sameLook(*tile, *expected))) continue;
    tutorialHand_.runBlink();
    tutorialHand_.placeAt(tile->convertToWorldSpaceAR(tl::Vec2(0.0f, 0.0f)));
    tutorialHand_.setVisible(true);
    return;
  }
  // Then the first hole is filled from the tray. Only straights are shown; any other piece ends the tutorial.
  for (int i = 0; i < activeMap_->cellCount(); ++i) {
    const GameTile* expected = expectedTileAt(*activeMap_, i);
    if (activeMap_->getTileAtIndex(i) || !expected) continue;
    const DragTile* piece = getDragTile(getDragIdxFromTile(expected));
    if (expected->shape() != kStraightShape || !piece) break;
    const tl::Vec2 slot = piece->getParent()->convertToWorldSpace(piece->getHomePosition());
    const tl::Vec2 cell = cellToWorld(tl::Vec2(static_cast<float>(i % activeMap_->cols),
                                               static_cast<float>(activeMap_->rows - 1 - i / activeMap_->cols)));
    // The piece rides above the finger: the hand stops where the finger drops the piece on the cell.
    const tl::Vec2 drop = cell - tl::Vec2(0.0f, DragTile::liftHeight());
    showHandGesture(tutorialHand_.gesture({slot, drop}, false));
    return;
  }
  endTutorial();
}

void MainScene::nextSlideStep() {
  tutorialTarget_ = kSlideTarget;
  showHandGesture(createFTActionFromPath(kSlidePath));
}

void MainScene::nextColorLineStep() {
  const int oldTarget = tutorialTarget_;
  for (int i = 0; i < activeMap_->cellCount(); ++i) {
    GameTile* tile = activeMap_->getTileAtIndex(i);
    if (!tile || tile->shape() != kDotShape || !lineIncomplete(tile)) continue;
    if (i == oldTarget) return;
    const ColorLine* line = &kOtherColorLine;
    for (const ColorLine& known : kColorLines) {
      for (int dot : known.dots) {
        if (dot == i) line = &known;
      }
    }
    tutorialTarget_ = line->target;
    showHandGesture(createFTActionFromPath(line->path));
    return;
  }
  endTutorial();
}

void MainScene::nextNumberPathStep() {
  GridModeBoard* board = activeMap_->getModeBoard();
  for (int i = 0; board && i < activeMap_->cellCount(); ++i) {
    GameTile* tile = activeMap_->getTileAtIndex(i);
    if (!tile || tile->shape() != kDotShape || board->getNMValueAt(tile->col, tile->row) != 0) continue;
    GameTile* last = lineEnd(tile);
    const int number = board->getNMValueAt(last->col, last->row);
    const int lastIndex = indexOf(*last, *activeMap_);
    if (number < 0 || lastIndex == tutorialTarget_) return;
    tutorialTarget_ = lastIndex;
    showHandGesture(createFTActionFromPath(number == 1 ? kNumberPathFromOne : kNumberPathFromZero));
    return;
  }
  endTutorial();
}

void MainScene::nextCrossBranchStep() {
  tutorialBranch_ = -1;
  if (tutorialTarget_ == -1) tutorialTarget_ = 0;
  for (int i = tutorialTarget_; i < activeMap_->cellCount(); ++i) {
    const auto* source = dynamic_cast<const GameCrossTile*>(activeMap_->getTileAtIndex(i));
    if (!source || source->shape() != kSourceShape) continue;
    for (int branch = 0; branch < 4; ++branch) {
      if (source->getBranch(branch) == source->getSolutionBranch(branch)) continue;
      tutorialTarget_ = i;
      tutorialBranch_ = branch;
      const CrossGesture* gesture = &kOtherCrossGesture;
      for (const CrossGesture& known : kCrossGestures) {
        if (known.source == i) gesture = &known;
      }
      Path path = {gesture->from};
      const tl::Vec2 end = gesture->branchEnds[static_cast<std::size_t>(branch)];
      if (end.x >= 0) path.push_back(end);
      tutorialHand_.stop();
      if (path.size() >= 2) showHandGesture(createFTActionFromPath(path));
      return;
    }
  }
  endTutorial();
}

void MainScene::nextOneLineStep() {
  tutorialTarget_ = kOneLineTarget;
  showHandGesture(createFTActionFromPath(kOneLinePath));
}

void MainScene::nextBlocksPieceStep() {
  tutorialHand_.removeCarried();
  GridModeBoard* board = activeMap_->getModeBoard();
  const int e = board ? board->canGetHint() : 0;
  if (e == 0) return;
  tutorialTarget_ = e;
  tutorialHand_.stop();
  const tl::Size& tile = GameTile::getTileSize();
  tl::Node* container = board->getMapContainer();
  const tl::Vec2 drop = blocksDropPoint(e, tile);
  const tl::Vec2 dropWorld = container ? container->convertToWorldSpace(drop) : board_->convertToWorldSpace(drop);
  tutorialHand_.setCarried(board->getRenderNodeSprite(e - 1));
  showHandGesture(createFTActionFromAbsolutePath({board->getAbsPathOfItem(e - 1), dropWorld}));
}
