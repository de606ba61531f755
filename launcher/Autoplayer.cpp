/*
 * Plays a planned level through injected touches and reports how it went. playActiveLevel closes a
 * leftover rating box, gets a plan, hands the moves one by one to playMove, then waits for the
 * level-end panel and presses its arrow. Each kind of move has its own method, which turns grid
 * cells into world points, sends the touch and afterwards asks the board whether the move took
 * effect. Frames pass through step(), which counts them in frames_ and stops advancing once
 * stopped_ is set, so the waits run out instead of hanging. Failures travel back as a false result
 * with a reason text, which ends up in LevelOutcome.
 */
#include "launcher/Autoplayer.h"

#include <cstdlib>
#include <utility>

#include "engine/core/Director.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Scene.h"
#include "game/boards/DaDMap.h"
#include "game/boards/DragableTileCont.h"
#include "game/boards/GameCrossTile.h"
#include "game/data/GameDB.h"
#include "game/data/GameWorld.h"
#include "game/grid/GameMap.h"
#include "game/grid/GameTile.h"
#include "game/scene/DragTile.h"
#include "game/scene/MainScene.h"

namespace {

// Touch moves per drag. The lerp factor runs from 1/8 to 8/8, so the last move lands exactly on
// the target before the finger is lifted.
constexpr int kDragMoves = 8;
// A slid tile snaps into its cell in 0.075 s; the next touch should meet it there.
constexpr int kSlideSettleFrames = 6;
// Waits are counted in frames of the fixed clock. At the 60 frames a second that kFrameBudget
// implies (3600 for a minute), this is ten seconds and the dialog limit below is four.
constexpr int kSceneStartFrames = 600;
constexpr int kDialogFrames = 240;

std::string levelName(int world, int map) { return "world " + std::to_string(world) + " map " + std::to_string(map); }

// Keeps a node alive through the frames of a move: the game may take its board away meanwhile (a level chosen
// or moved on to by earlier input), and the move's check afterwards must still be able to ask the node.
class Held {
 public:
  // Null is accepted and then nothing is retained or released, so a caller may hold a pointer
  // before checking it.
  explicit Held(tl::Ref* ref) : ref_(ref) {
    if (ref_) ref_->retain();
  }
  // A copy would release the node a second time for a single retain.
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  ~Held() {
    if (ref_) ref_->release();
  }

 private:
  tl::Ref* ref_;
};

// Counts the actions on the node itself, not those of its children. A null node is never still, so
// waiting on one ends in a timeout rather than a crash.
bool isStill(const tl::Node* node) { return node && node->getNumberOfRunningActions() == 0; }

// What stands between the board and the panel, for a failure message.
std::string describeLevelEndState(const MainScene& scene) {
  const MainScene::Flags& f = scene.flags();
  if (tl::Director::getInstance().isPaused()) return "the game stays paused";
  if (!f.solvedLatch) return "the board is not solved";
  if (f.levelEndAnimationRunning) return "the board's end animation is still running";
  if (!f.levelEndShowing) return "solved, but no level end followed";
  return "the panel opened but its \"Next\" never became ready";
}

}  // namespace

// The injector gets step() rather than stepFrame_ itself, so the frames it asks for during a tap
// or drag are counted and obey stop() too.
Autoplayer::Autoplayer(std::function<void()> stepFrame)
    : stepFrame_(std::move(stepFrame)), input_([this] { step(); }) {}

// The indices are turned into names first, since the records are looked up by world name and map
// name. A world out of range, a map the world does not have and a map without a record all give
// null. The result belongs to the stored records, so do not keep it across setSolutions.
const levelgen::SideSolution* Autoplayer::solutionFor(int world, int map) const {
  const GameDB* db = GameDB::getInstance();
  if (world < 0 || world >= static_cast<int>(db->worlds.size())) return nullptr;
  const GameWorld& w = *db->worlds[static_cast<std::size_t>(world)];
  const GameMap* m = w.getMap(map);
  if (!m) return nullptr;
  const levelgen::SolutionRecord* record = levelgen::findSolution(solutions_, w.name, m->name);
  return record ? &record->solution : nullptr;
}

void Autoplayer::step(int frames) {
  // stopped_ is tested before each frame, so a stop() called from inside stepFrame_ lets that
  // frame finish and be counted, then ends the loop even if more frames were asked for.
  for (int i = 0; i < frames && !stopped_; ++i) {
    if (stepFrame_) stepFrame_();
    ++frames_;
  }
}

MainScene* Autoplayer::scene() const { return MainScene::getSharedScene(); }

bool Autoplayer::waitForStartup(int maxFrames, std::string& reason) {
  // Checks once more than it steps: with maxFrames at 2 it checks, steps, checks, steps, checks.
  // With 0 it makes a single check and no frame passes. After stop() the remaining rounds go by
  // without stepping.
  for (int i = 0; i <= maxFrames; ++i) {
    MainScene* shared = scene();
    // The scene object sits inside a tl::Scene, so its parent has to be the one the director is
    // running. A shared scene that exists but is not on show yet does not count.
    if (shared && shared->isRunning() && shared->getParent() == tl::Director::getInstance().getRunningScene())
      return true;
    if (i < maxFrames) step();
  }
  reason = "the start-up did not reach the game scene within " + std::to_string(maxFrames) + " frames";
  return false;
}

// Stricter than waitForStartup: a board and an active map are needed as well, so a scene showing
// only the title menu keeps this waiting until it times out.
bool Autoplayer::waitForGameScene(int maxFrames, std::string& reason) {
  for (int i = 0; i <= maxFrames; ++i) {
    MainScene* shared = scene();
    tl::Scene* running = tl::Director::getInstance().getRunningScene();
    if (shared && shared->isRunning() && shared->getParent() == running && shared->getBoard() && shared->getActiveMap())
      return true;
    if (i < maxFrames) step();
  }
  reason = "the game scene did not start with a level within " + std::to_string(maxFrames) + " frames";
  return false;
}

bool Autoplayer::openLevel(int world, int map, std::string& reason) {
  MainScene::openLevelOnStart(world, map);
  tl::Director::getInstance().replaceScene(MainScene::createScene());
  // waitForGameScene checks before it steps, so without this frame its first look could still find
  // the scene that is being replaced and accept the old level.
  step();
  if (!waitForGameScene(kSceneStartFrames, reason)) return false;
  const GameDB* db = GameDB::getInstance();
  // The wait accepts any level on the board, so the database is asked whether it is the requested
  // one.
  if (db->activeWorldID != world || db->activeMapID != map) {
    reason = levelName(world, map) + " did not open";
    return false;
  }
  return true;
}

// A map without a stored solution passes null to planLevel, which then has to plan or report an
// error. An error in the plan is not raised here; playActiveLevel fails with it before the first
// touch.
AutoplayPlan Autoplayer::planActiveLevel() const {
  const GameDB* db = GameDB::getInstance();
  const MainScene* shared = scene();
  if (!shared || !shared->getActiveMap() || !shared->getBoard()) return {{}, "no level on the board"};
  return planLevel(*shared->getActiveMap(), db->getActiveGameType(), solutionFor(db->activeWorldID, db->activeMapID));
}

// Without a level the result is (0, 0), which looks like any other point, so callers must make
// sure that a level is up first. The row count is needed because rows run from the top while y
// grows upwards.
tl::Vec2 Autoplayer::cellPoint(const GridCell& cell) const {
  const MainScene* shared = scene();
  const GameMap* map = shared ? shared->getActiveMap() : nullptr;
  if (!map || !shared->getBoard()) return tl::Vec2(0.0f, 0.0f);
  return shared->getBoard()->convertToWorldSpace(GameTile::cellCentre(cell.col, cell.row, map->rows));
}

// Assumes that the node's own space starts at its lower-left corner, so half the content size is
// the middle whatever the anchor point is.
tl::Vec2 Autoplayer::itemCentre(const tl::Node* item) {
  const tl::Size& size = item->getContentSize();
  return item->convertToWorldSpace(tl::Vec2(size.width / 2, size.height / 2));
}

bool Autoplayer::playMove(const AutoplayMove& move, std::string& reason) {
  // The play methods below use scene() and its active map without testing them again, so they must
  // be reached through here.
  if (!scene() || !scene()->getActiveMap()) {
    reason = "no level on the board";
    return false;
  }
  switch (move.kind) {
    case AutoplayMove::Kind::Tap: return playTap(move.cell, reason);
    case AutoplayMove::Kind::TrayDrag: return playTrayDrag(move, reason);
    case AutoplayMove::Kind::Slide: return playSlide(move, reason);
    case AutoplayMove::Kind::BranchDrag: return playBranchDrag(move, reason);
    case AutoplayMove::Kind::PieceDrag: return playPieceDrag(move, reason);
    case AutoplayMove::Kind::Stroke: return playStroke(move, reason);
  }
  return false;
}

bool Autoplayer::playTap(const GridCell& cell, std::string& reason) {
  GameTile* tile = scene()->getActiveMap()->getTileAt(cell.col, cell.row);
  if (!tile) {
    reason = "no tile to tap at " + cellName(cell);
    return false;
  }
  const Held held(tile);
  // The direction is read before the tap, since a turned tile is recognised only by the change.
  // Which way it turned is not checked, so a wrong turn shows up later as an unsolved board.
  const int before = tile->dir;
  input_.tap(tile->convertToWorldSpaceAR(tl::Vec2(0.0f, 0.0f)));
  if (tile->dir == before) {
    reason = "the tile at " + cellName(cell) + " did not turn on a tap";
    return false;
  }
  return true;
}

bool Autoplayer::playTrayDrag(const AutoplayMove& move, std::string& reason) {
  MainScene* shared = scene();
  DragTile* piece = shared->getDragTile(move.slot);
  GameMap* map = shared->getActiveMap();
  const std::string where = "tray slot " + std::to_string(move.slot) + " to " + cellName(move.cell);
  if (!piece) {
    reason = "no " + where;
    return false;
  }
  const Held held(piece);
  // Taken before the touch: a placed piece must leave the slot's counter exactly one lower, which
  // tells a real placement from a tile that was on the cell already.
  const int counter = shared->getDragCounterAt(move.slot);
  const tl::Vec2 from = piece->convertToWorldSpace(tl::Vec2(0.0f, 0.0f));
  input_.touchBegan(from);
  step();
  // The touch is cancelled before giving up, so no finger stays down to disturb the next input.
  if (!piece->isDragging()) {
    input_.touchCancelled(from);
    step();
    reason = where + ": the slot (counter " + std::to_string(counter) + ") did not give out its piece";
    return false;
  }
  // The piece rides above the finger; aim with the piece, as a player does.
  const tl::Vec2 lift = piece->convertToWorldSpace(tl::Vec2(0.0f, 0.0f)) - from;
  // The lift is measured after the pick-up and taken off the target. With the finger at (100, 50)
  // and the piece now at (100, 130), the lift is (0, 80); for a cell at (300, 400) the finger must
  // end at (300, 320).
  const tl::Vec2 to = cellPoint(move.cell) - lift;
  for (int i = 1; i <= kDragMoves; ++i) {
    input_.touchMoved(tl::Vec2::lerp(from, to, static_cast<float>(i) / kDragMoves));
    step();
  }
  input_.touchEnded(to);
  step();
  const GameTile* placed = map->getTileAt(move.cell.col, move.cell.row);
  if (!placed || !placed->flagH || shared->getDragCounterAt(move.slot) != counter - 1) {
    reason = where + ": the piece was not placed";
    return false;
  }
  return true;
}

bool Autoplayer::playPieceDrag(const AutoplayMove& move, std::string& reason) {
  GameMap* map = scene()->getActiveMap();
  // The cast gives null when the active map runs another kind of board, and the missing piece is
  // then reported like an unknown slot.
  auto* board = dynamic_cast<DaDMap*>(map->getModeBoard());
  DragableTileCont* piece = board ? board->getPiece(move.slot) : nullptr;
  tl::Node* container = board ? board->getMapContainer() : nullptr;
  const std::string what = "piece " + std::to_string(move.slot) + " to " + cellName(move.cell);
  if (!piece || !container) {
    reason = "no " + what;
    return false;
  }
  const Held heldPiece(piece);
  const Held heldContainer(container);
  // Picked up at the middle of its tray picture, as a player does.
  const tl::Vec2 from = board->getAbsPathOfItem(move.slot);
  input_.touchBegan(from);
  step();
  if (!piece->isDragging()) {
    input_.touchCancelled(from);
    step();
    reason = what + ": the piece was not picked up";
    return false;
  }
  // Aim with the piece's lower-left corner, which rides beside the finger.
  const tl::Size& cell = GameTile::getTileSize();
  const tl::Vec2 lift = piece->convertToWorldSpace(piece->getDragPicture()->getPosition()) - from;
  // The move names the piece's top-left cell, but the aim is its lower-left corner, so the piece's
  // height is taken off too. On a map of 8 rows, a piece 3 rows high placed at row 2 has its
  // corner 8 - 2 - 3 = 3 cell heights above the bottom of the container.
  const tl::Vec2 corner = container->convertToWorldSpace(
      tl::Vec2(cell.width * static_cast<float>(move.cell.col),
               cell.height * static_cast<float>(map->rows - move.cell.row - piece->sizeRows())));
  const tl::Vec2 to = corner - lift;
  for (int i = 1; i <= kDragMoves; ++i) {
    input_.touchMoved(tl::Vec2::lerp(from, to, static_cast<float>(i) / kDragMoves));
    step();
  }
  input_.touchEnded(to);
  step();
  // Being placed is not enough: a piece that snapped into a neighbouring cell would spoil the rest
  // of the plan, so column and row must match as well.
  if (!piece->isPlaced() || piece->placedCol() != move.cell.col || piece->placedRow() != move.cell.row) {
    reason = what + ": the piece was not placed there";
    return false;
  }
  return true;
}

bool Autoplayer::playSlide(const AutoplayMove& move, std::string& reason) {
  GameMap* map = scene()->getActiveMap();
  GameTile* tile = map->getTileAt(move.cell.col, move.cell.row);
  const std::string what = "slide " + cellName(move.cell) + ">" + cellName(move.to);
  if (!tile) {
    reason = what + ": no tile there";
    return false;
  }
  input_.drag(tile->convertToWorldSpaceAR(tl::Vec2(0.0f, 0.0f)), cellPoint(move.to), kDragMoves);
  // At 60 frames a second the 0.075 s snap takes 4.5 frames, so six cover it with one to spare.
  step(kSlideSettleFrames);
  // Compares the tile itself and not just whether the cell is filled, so another tile standing
  // there does not pass for a successful slide.
  if (map->getTileAt(move.to.col, move.to.row) != tile) {
    reason = what + ": the tile did not move there";
    return false;
  }
  return true;
}

bool Autoplayer::playBranchDrag(const AutoplayMove& move, std::string& reason) {
  GameMap* map = scene()->getActiveMap();
  auto* source = dynamic_cast<GameCrossTile*>(map->getTileAt(move.cell.col, move.cell.row));
  const std::string what = "branch " + cellName(move.cell) + ">" + cellName(move.to);
  if (!source) {
    reason = what + ": no source there";
    return false;
  }
  const Held held(source);
  // Down on the source, then cell by cell out to the end of the branch, as a finger drags.
  const int steps = std::abs(move.to.col - move.cell.col) + std::abs(move.to.row - move.cell.row);
  const int dc = (move.to.col > move.cell.col) - (move.to.col < move.cell.col);
  const int dr = (move.to.row > move.cell.row) - (move.to.row < move.cell.row);
  input_.touchBegan(cellPoint(move.cell));
  step();
  for (int k = 1; k <= steps; ++k) {
    input_.touchMoved(cellPoint({move.cell.col + dc * k, move.cell.row + dr * k}));
    step();
  }
  input_.touchEnded(cellPoint(move.to));
  step();
  // Branch numbers as the source tile uses them: 0 towards higher columns, 1 towards higher rows,
  // 2 towards lower columns, 3 towards lower rows. The upward example above reads branch 3.
  const int direction = dc > 0 ? 0 : dr > 0 ? 1 : dc < 0 ? 2 : 3;
  // The length has to match exactly, so a branch stopped short by an obstacle fails here, with the
  // reached length in the reason.
  if (source->getBranch(direction) != steps) {
    reason = what + ": the branch reaches " + std::to_string(source->getBranch(direction)) + " of " +
             std::to_string(steps) + " cells";
    return false;
  }
  return true;
}

// The path must hold at least one cell, because its front and back are read without a test. The
// finger visits the cells in path order, one per frame, so none is skipped between two frames.
bool Autoplayer::playStroke(const AutoplayMove& move, std::string& reason) {
  GameMap* map = scene()->getActiveMap();
  const std::string what = "stroke from " + cellName(move.path.front());
  input_.touchBegan(cellPoint(move.path.front()));
  step();
  for (std::size_t k = 1; k < move.path.size(); ++k) {
    input_.touchMoved(cellPoint(move.path[k]));
    step();
  }
  input_.touchEnded(cellPoint(move.path.back()));
  step();
  for (const GridCell& cell : move.path) {
    if (!map->getTileAt(cell.col, cell.row)) {
      reason = what + ": no piece was drawn at " + cellName(cell);
      return false;
    }
  }
  return true;
}

// Steps no frame itself, so the caller has to step afterwards for the game to carry on.
void Autoplayer::wakeFromIdlePause() {
  // Any touch resumes the game; one on the top bar, taken back at once, changes nothing else.
  const tl::Size visible = tl::Director::getInstance().getVisibleSize();
  const tl::Vec2 topBar(visible.width / 2, visible.height - 4.0f);
  input_.touchBegan(topBar);
  input_.touchCancelled(topBar);
}

bool Autoplayer::waitUntilStill(const tl::Node* node, int maxFrames) {
  for (int i = 0; i < maxFrames && !isStill(node); ++i) {
    // Actions do not advance while the director is paused, so without waking the game the node
    // would look busy until the frames ran out.
    if (tl::Director::getInstance().isPaused()) wakeFromIdlePause();
    step();
  }
  return isStill(node);
}

// Finds the button through the dialog's menu, waits for the dialog to settle and only then works
// out the button's centre, because a point taken during the movement would miss. True means that
// the tap was sent, not that the dialog has closed.
bool Autoplayer::pressDialogButton(tl::Node* dialog, int buttonTag, std::string& reason) {
  tl::Node* menu = dialog ? dialog->getChildByTag(MainScene::kDialogMenuTag) : nullptr;
  tl::Node* button = menu ? menu->getChildByTag(buttonTag) : nullptr;
  if (!button) {
    reason = "the dialog has no button " + std::to_string(buttonTag);
    return false;
  }
  dialog->retain();  // pressing may remove it
  const bool still = waitUntilStill(dialog, kDialogFrames);
  if (still) input_.tap(itemCentre(button));
  dialog->release();
  if (!still) reason = "the dialog never stopped moving";
  return still;
}

bool Autoplayer::waitForNextButton(int maxFrames, std::string& reason) {
  tl::Director& director = tl::Director::getInstance();
  // The scene, its flags and the nodes are fetched anew each round, since a frame may replace any
  // of them. maxFrames limits the rounds; frames spent inside pressDialogButton come on top.
  for (int i = 0; i <= maxFrames; ++i) {
    MainScene* shared = scene();
    if (!shared) {
      reason = "the game scene went away";
      return false;
    }
    const MainScene::Flags& flags = shared->flags();
    tl::Node* levelUp = shared->getChildByTag(MainScene::kNextDialogTag);
    tl::Node* panel = shared->getChildByTag(MainScene::kLevelEndPanelTag);
    const tl::MenuItemSprite* next = shared->getLevelEndNextArrow();
    // The level-up dialog is answered before the panel is considered, because the panel does not
    // count as ready while that dialog is open. After the press the loop starts over to read the
    // changed state.
    if (flags.nextDialogOpen && isStill(levelUp)) {
      if (!pressDialogButton(levelUp, MainScene::kDialogConfirmTag, reason)) return false;
      continue;
    }
    if (flags.levelEndShowing && !flags.nextDialogOpen && panel && panel->isVisible() && isStill(panel) && next &&
        next->isVisible())
      return true;
    if (i == maxFrames) break;
    if (director.isPaused()) wakeFromIdlePause();
    step();
  }
  reason = "no level-end panel to go on from after " + std::to_string(maxFrames) +
           " frames: " + describeLevelEndState(*scene());
  return false;
}

bool Autoplayer::pressNext(std::string& reason) {
  MainScene* shared = scene();
  const tl::MenuItemSprite* next = shared ? shared->getLevelEndNextArrow() : nullptr;
  if (!next) {
    reason = "no \"Next\" on the level-end panel";
    return false;
  }
  input_.tap(itemCentre(next));
  // The next level is loaded on the action step after the touch; after the last map the title menu opens over
  // the panel instead.
  for (int i = 0; i < 2 && shared->flags().levelEndShowing; ++i) step();
  if (shared->flags().levelEndShowing) {
    reason = "\"Next\" did not end the level";
    return false;
  }
  return true;
}

LevelOutcome Autoplayer::playActiveLevel(int frameBudget) {
  // The box is closed before planning and before the other overload starts counting, so its frames
  // are not part of outcome.frames. If it cannot be closed, the outcome carries the level's ids
  // and no moves.
  MainScene* shared = scene();
  if (shared && shared->flags().ratingBoxShowing) {
    std::string reason;
    tl::Node* box = shared->getChildByTag(MainScene::kRatingBoxTag);
    if (!pressDialogButton(box, MainScene::kDialogDismissTag, reason)) {
      LevelOutcome outcome;
      outcome.world = GameDB::getInstance()->activeWorldID;
      outcome.map = GameDB::getInstance()->activeMapID;
      outcome.reason = "rating box: " + reason;
      return outcome;
    }
  }
  return playActiveLevel(planActiveLevel(), frameBudget);
}

LevelOutcome Autoplayer::playActiveLevel(const AutoplayPlan& plan, int frameBudget) {
  LevelOutcome outcome;
  GameDB* db = GameDB::getInstance();
  // World and map are noted at the start because pressing "Next" loads another level and changes
  // the active ids.
  outcome.world = db->activeWorldID;
  outcome.map = db->activeMapID;
  const int start = frames_;
  // Each early exit goes through here, so a failed outcome still tells how many frames were used
  // and keeps the moves counted so far.
  const auto fail = [&](std::string why) {
    outcome.frames = frames_ - start;
    outcome.reason = std::move(why);
    return outcome;
  };

  MainScene* shared = scene();
  if (!shared || !shared->getActiveMap()) return fail("no level on the board");
  if (!plan.error.empty()) return fail(plan.error);
  const GameType type = db->getActiveGameType();
  const bool strict = mustPlayEveryMove(type);
  // A board that answers "solved" before it is played would let any level pass, whatever its moves do.
  if (strict && !plan.moves.empty() && shared->getActiveMap()->getIsSolved(type)) {
    return fail("the board reports solved before its first move");
  }
  std::string reason;
  for (const AutoplayMove& move : plan.moves) {
    // Once the level is solved the board takes no more moves, as a player would see.
    if (shared->flags().solvedLatch) break;
    // Checked between moves only, so a move that has begun is played to its end and may run a
    // little over the budget.
    if (frames_ - start > frameBudget) return fail("out of frames after " + std::to_string(outcome.moves) + " moves");
    if (!playMove(move, reason)) return fail(reason);
    ++outcome.moves;
  }
  // With 12 planned moves and a board solved after 10, two are left: a strict game type fails
  // below, another goes on to the panel. If the moves run out without solving the board, this is 0
  // and the wait below reports the unsolved board.
  outcome.movesLeft = static_cast<int>(plan.moves.size()) - outcome.moves;
  if (strict && outcome.movesLeft > 0) {
    return fail("solved after " + std::to_string(outcome.moves) + " moves, with " + std::to_string(outcome.movesLeft) +
                " planned moves left over");
  }
  // The wait gets what the moves have not used: 3600 less 3590 leaves 10 frames. An overrun
  // becomes 0, which still allows one check of the panel.
  const int left = frameBudget - (frames_ - start);
  if (!waitForNextButton(left > 0 ? left : 0, reason)) return fail(reason);
  if (!pressNext(reason)) return fail(reason);
  outcome.frames = frames_ - start;
  outcome.ok = true;
  return outcome;
}
