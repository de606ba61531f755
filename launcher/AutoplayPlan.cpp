/*
 * Turns a loaded board into the list of moves that solves it. planLevel picks one planner by the
 * type's traits; the planner reads the tiles, or the stored solution for the tray and slide modes,
 * and appends to the shared plan. One that meets something unplayable writes the plan's error, and
 * planLevel then empties the moves, so a plan never holds both. Directions and hints are taken as
 * they stand at the call, so the plan fits the board only until it changes.
 */
#include "launcher/AutoplayPlan.h"

#include <algorithm>

#include "game/boards/DaDMap.h"
#include "game/boards/DragableTileCont.h"
#include "game/boards/GameCrossTile.h"
#include "game/boards/PathStrokes.h"
#include "game/data/WorldTables.h"
#include "game/grid/GameMap.h"
#include "game/scene/MainScene.h"

namespace {

bool isLineType(GameType type) { return traitsOfGameType(type).board == BoardKind::PathDrawing; }

void planStrokes(const GameMap& map, AutoplayPlan& plan) {
  for (PathStroke& stroke : solutionStrokes(map)) {
    if (stroke.size() < 2) {
      plan.error = "the stored line at " + cellName(stroke.front()) + " is a single cell";
      return;
    }
    AutoplayMove move;
    move.kind = AutoplayMove::Kind::Stroke;
    // Copied before the stroke is moved into the path; afterwards its first cell can no longer be
    // read from it.
    move.cell = stroke.front();
    move.path = std::move(stroke);
    plan.moves.push_back(std::move(move));
  }
  if (plan.moves.empty()) plan.error = "the level lists no line";
}

// The same look: pieces of rotation class 2 look alike after a half turn.
bool looksSolved(int dir, int solutionDir, int rotations) {
  // Adding the modulus brings negative directions into range: -1 % 2 is -1 in C++ and becomes 1.
  // Directions 1 and 3 match here but differ in the quarter-turn test below.
  if (rotations == 2) return ((dir % 2) + 2) % 2 == ((solutionDir % 2) + 2) % 2;
  return ((dir % 4) + 4) % 4 == ((solutionDir % 4) + 4) % 4;
}

void planTaps(const GameMap& map, AutoplayPlan& plan) {
  // In cell order, which is also the order the tutorial hand walks the first maps in.
  for (int row = 0; row < map.rows; ++row) {
    for (int col = 0; col < map.cols; ++col) {
      const GameTile* tile = map.getTileAt(col, row);
      if (!tile || tile->gotHint) continue;
      const int taps = tapsToSolve(*tile);
      if (taps < 0) {
        plan.error = "the tile at " + cellName({col, row}) + " never reaches its solved direction";
        return;
      }
      // One move per tap, so a tile three turns away adds three equal entries in a row.
      for (int i = 0; i < taps; ++i) plan.moves.push_back({AutoplayMove::Kind::Tap, {col, row}, {}, -1, {}});
    }
  }
}

// The tray piece whose cell in the level data is `cell`.
const GameTile* trayPieceFor(const GameMap& map, const GridCell& cell) {
  for (const GameTile* tile : map.tiles) {
    // The stored solution names cells of the level data, so the native cell is compared, not the
    // current col and row.
    if (tile && tile->flagH && tile->nativeCol == cell.col && tile->nativeRow == cell.row) return tile;
  }
  return nullptr;
}

void planTrayDrags(const GameMap& map, const levelgen::SideSolution& solution, AutoplayPlan& plan) {
  for (const levelgen::CellRef& ref : solution.placements) {
    const GridCell cell{ref.col, ref.row};
    const GameTile* piece = trayPieceFor(map, cell);
    if (!map.isInside(cell.col, cell.row) || !piece) {
      plan.error = "the stored solution places a piece at " + cellName(cell) + ", where the level has no tray piece";
      return;
    }
    plan.moves.push_back({AutoplayMove::Kind::TrayDrag, cell, {}, MainScene::getDragIdxFromTile(piece), {}});
  }
}

void planSlides(const GameMap& map, const levelgen::SideSolution& solution, AutoplayPlan& plan) {
  for (const levelgen::SlideMove& slide : solution.slides) {
    const GridCell from{slide.fromCol, slide.fromRow};
    const GridCell to{slide.toCol, slide.toRow};
    // Only the bounds are tested: whether the target is empty depends on the slides before this
    // one, which the board does not show yet.
    if (!map.isInside(from.col, from.row) || !map.isInside(to.col, to.row)) {
      plan.error = "the stored slide " + cellName(from) + ">" + cellName(to) + " leaves the board";
      return;
    }
    plan.moves.push_back({AutoplayMove::Kind::Slide, from, to, -1, {}});
  }
}

// Cross Path: every source's branches as the board read them from the level, east, south, west, north.
void planBranchDrags(const GameMap& map, AutoplayPlan& plan) {
  static constexpr int kStepCol[4] = {1, 0, -1, 0};
  static constexpr int kStepRow[4] = {0, 1, 0, -1};
  for (int i = 0; i < map.cellCount(); ++i) {
    const auto* source = dynamic_cast<const GameCrossTile*>(map.getTileAtIndex(i));
    if (!source || source->gotHint) continue;
    for (int d = 0; d < 4; ++d) {
      const int length = source->getSolutionBranch(d);
      if (length <= 0) continue;
      const GridCell from{source->col, source->row};
      // The last cell lies length steps from the source: from 2,3 a west branch of 2 ends at 0,3.
      const GridCell to{from.col + kStepCol[d] * length, from.row + kStepRow[d] * length};
      plan.moves.push_back({AutoplayMove::Kind::BranchDrag, from, to, -1, {}});
    }
  }
  if (plan.moves.empty()) plan.error = "the board has no source to drag from";
}

// Blocks: the level data is the solution; each piece (its tiles' mark) goes where its tiles stand.
void planPieceDrags(const GameMap& map, AutoplayPlan& plan) {
  struct Box {
    int number;
    GridCell origin;
  };
  std::vector<Box> boxes;
  for (const GameTile* tile : map.tiles) {
    // The piece number sits above the two lowest bits of the mark: 21 / 4 gives piece 5. Zero
    // means the tile belongs to no piece.
    const int number = tile ? (tile->markValue / 4) % 256 : 0;
    if (number == 0) continue;
    auto it = std::find_if(boxes.begin(), boxes.end(), [number](const Box& b) { return b.number == number; });
    if (it == boxes.end()) {
      boxes.push_back({number, {tile->col, tile->row}});
    } else {
      // Column and row shrink independently, so the corner may be a cell without a tile: tiles at
      // 2,0 and 1,1 give 1,0.
      it->origin.col = std::min(it->origin.col, tile->col);
      it->origin.row = std::min(it->origin.row, tile->row);
    }
  }
  if (boxes.empty()) plan.error = "the level has no pieces";
  // In the tray's order, which the tutorial hand follows on the first map.
  if (const auto* board = dynamic_cast<const DaDMap*>(map.getModeBoard())) {
    std::vector<int> order;
    for (const DragableTileCont* piece : board->getPieces()) order.push_back(piece->getTag());
    const auto rank = [&order](const Box& b) {
      // A number missing from the tray ranks past the end, and the stable sort keeps such pieces
      // in scan order after the others.
      return std::find(order.begin(), order.end(), b.number) - order.begin();
    };
    std::stable_sort(boxes.begin(), boxes.end(), [&rank](const Box& a, const Box& b) { return rank(a) < rank(b); });
  }
  for (const Box& b : boxes) plan.moves.push_back({AutoplayMove::Kind::PieceDrag, b.origin, {}, b.number, {}});
}

}  // namespace

std::string cellName(const GridCell& cell) { return std::to_string(cell.col) + "," + std::to_string(cell.row); }

int tapsToSolve(const GameTile& tile) {
  const int rotations = tile.possibleRotationNumber();
  if (rotations <= 1) return 0;
  int dir = tile.dir;
  // Counts the turns made before the look matches: from dir 3 to solution 1 a four-way tile steps
  // 3, 0, 1 and returns 2.
  for (int taps = 0; taps < 4; ++taps) {
    if (looksSolved(dir, tile.solutionDir, rotations)) return taps;
    dir = rotations == 2 ? (dir + 1) % 2 : (dir + 1) % 4;
  }
  return -1;
}

bool mustPlayEveryMove(GameType type) { return !traitsOfGameType(type).slide; }

AutoplayPlan planLevel(const GameMap& map, GameType type, const levelgen::SideSolution* solution) {
  AutoplayPlan plan;
  const GameTypeTraits& traits = traitsOfGameType(type);
  // An unknown type gets the traits table's first row, which would plan taps for a board nobody turns.
  if (traits.gameType != type) {
    plan.error = "game type " + std::to_string(gameTypeNumber(type)) + " is not played by autoplay";
    return plan;
  }
  // The order of these tests decides for a type with several traits: turning goes before the board
  // kind, and the board kind before tray or slide, the only branch that needs a stored solution.
  if (traits.turning) {
    planTaps(map, plan);
  } else if (traits.board == BoardKind::Expand) {
    planBranchDrags(map, plan);
  } else if (traits.board == BoardKind::Blocks) {
    planPieceDrags(map, plan);
  } else if (isLineType(type)) {
    planStrokes(map, plan);
  } else if (traits.tray || traits.slide) {
    if (!solution || solution->empty()) {
      plan.error = "no stored solution";
    } else if (traits.tray) {
      planTrayDrags(map, *solution, plan);
    } else {
      planSlides(map, *solution, plan);
    }
  } else {
    plan.error = "game type " + std::to_string(gameTypeNumber(type)) + " is not played by autoplay";
  }
  // A planner may have queued moves before it failed, and half a solution must not be played.
  if (!plan.error.empty()) plan.moves.clear();
  return plan;
}
