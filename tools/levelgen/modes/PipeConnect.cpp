// Pipe Connect: the board starts with holes, and the pieces that fill them wait in a tray. A level is a
// solved net of coloured lines; holes are cut one at a time, each kept only while the tray's pieces still
// fit the holes in exactly one way.
#include <algorithm>

#include "tools/levelgen/Net.h"
#include "tools/levelgen/modes/Lines.h"
#include "tools/levelgen/modes/Mode.h"

namespace levelgen {
namespace {

// The drag play area sits above the tray and is lower than it is wide, so boards are wider than high.
const std::vector<std::vector<Size2>> kDragSizes = {
    {{3, 3}, {4, 3}, {4, 4}},
    {{4, 4}, {5, 4}, {5, 5}},
    {{5, 5}, {6, 5}, {6, 6}},
    {{6, 6}, {7, 6}, {7, 7}},
};
// Tray pieces per difficulty, from the first map of the world to the last.
constexpr int kHolesFirst[4] = {2, 4, 6, 9};
constexpr int kHolesLast[4] = {4, 7, 10, 14};

// The drag skin: the game turns every tile of a drag level into this family anyway.
constexpr int kDragFamily = 8;

bool isTrayShape(int shape) { return shape == 1 || shape == 8 || shape == 10 || shape == 13 || shape == 14; }

struct TrayKind {
  int shape;
  int dir;
};

}  // namespace

// The tray pieces and the holes as a solver puzzle: every hole may take any piece still in the tray or stay
// empty; every other cell keeps its tile.
SolverPuzzle trayPuzzle(const std::vector<LevelTile>& tiles, const std::vector<bool>& isHole, JoinRule rule,
                        const TileRules& rules) {
  const BoardSize b = boardSize(tiles);
  SolverPuzzle p;
  p.cols = b.cols;
  p.rows = b.rows;
  p.rule = rule;
  p.cells.assign(static_cast<size_t>(b.cols * b.rows), SolverCell{{emptyOption()}});
  std::vector<TrayKind> kinds;
  for (size_t k = 0; k < tiles.size(); ++k) {
    if (!isHole[k]) continue;
    const TrayKind kind{TileRules::shapeOf(tiles[k].tileID), tiles[k].dir};
    auto it = std::find_if(kinds.begin(), kinds.end(),
                           [&](const TrayKind& q) { return q.shape == kind.shape && q.dir == kind.dir; });
    if (it == kinds.end()) {
      kinds.push_back(kind);
      p.pieceCounts.push_back(1);
    } else {
      ++p.pieceCounts[static_cast<size_t>(it - kinds.begin())];
    }
  }
  for (size_t k = 0; k < tiles.size(); ++k) {
    const LevelTile& t = tiles[k];
    SolverCell& cell = p.cells[static_cast<size_t>(t.col + b.cols * t.row)];
    if (!isHole[k]) {
      cell.options = {fixedOption(rules, t.tileID, t.dir)};
      continue;
    }
    cell.options = {emptyOption()};
    for (size_t q = 0; q < kinds.size(); ++q) {
      CellOption o = fixedOption(rules, kDragFamily * 20 + kinds[q].shape, kinds[q].dir);
      o.piece = static_cast<int>(q);
      cell.options.push_back(o);
    }
  }
  return p;
}

Level makePipeConnect(const MapRequest& request, const TileRules& rules) {
  Rng rng(request.seed);
  const bool tutorial = request.difficulty == 0 && request.index == 0;
  const Size2 size = tutorial ? Size2{3, 3} : byProgress(kDragSizes[request.difficulty], request);
  const int first = kHolesFirst[request.difficulty], last = kHolesLast[request.difficulty];
  const int wantedHoles = tutorial ? 2 : first + (last - first) * request.progress() / 1000;
  const std::vector<int> palette = endPalette(rules);

  Level best;
  int bestHoles = -1;
  SolverResult bestResult;
  for (int attempt = 0; attempt < 40 && bestHoles < wantedHoles; ++attempt) {
    Net net =
        pathNet(size.cols, size.rows, hamiltonianPath(size.cols, size.rows, rng), 3, 4 + 2 * request.difficulty, rng);
    colourLines(net, palette, static_cast<int>(palette.size()), rng);
    // A plain end piece on the board makes the lines from the ends the rule, as the tray's help text says.
    bool plain = false;
    for (int i = 0; i < net.size(); ++i) plain |= net.endCode(i) == palette[0];
    if (!plain) {
      const int swap = [&] {
        for (int i = 0; i < net.size(); ++i)
          if (net.endCode(i) >= 0) return net.endCode(i);
        return palette[0];
      }();
      for (int i = 0; i < net.size(); ++i)
        if (net.endCode(i) == swap)
          net.setEndCode(i, palette[0]);
        else if (net.endCode(i) == palette[0])
          net.setEndCode(i, swap);
    }
    std::vector<LevelTile> tiles = netTiles(net, rules, kDragFamily);
    for (LevelTile& t : tiles) t.dir = t.solutionDir = foldDir(rules, t.tileID, t.solutionDir);
    const JoinRule rule = ruleForType(GameType::PipeConnect, tiles, rules);

    std::vector<size_t> candidates;
    for (size_t k = 0; k < tiles.size(); ++k) {
      const int shape = TileRules::shapeOf(tiles[k].tileID);
      if (rules.isEnd(tiles[k].tileID) || !isTrayShape(shape)) continue;
      if (tutorial && shape != 1) continue;  // the tutorial hand demonstrates straights only
      candidates.push_back(k);
    }
    rng.shuffle(candidates);
    std::vector<bool> isHole(tiles.size(), false);
    int holes = 0;
    SolverResult kept;
    for (size_t k : candidates) {
      if (holes >= wantedHoles) break;
      isHole[k] = true;
      SolverResult r = solve(trayPuzzle(tiles, isHole, rule, rules), {2, 200000});
      if (r.solutions == 1 && !r.aborted) {
        ++holes;
        kept = std::move(r);
      } else {
        isHole[k] = false;
      }
    }
    if (holes <= bestHoles || holes == 0) continue;
    bestHoles = holes;
    bestResult = kept;
    best = Level{};
    for (size_t k = 0; k < tiles.size(); ++k) {
      LevelTile t = tiles[k];
      // The file marks the pipe pieces that stay on the board; unmarked ones start in the tray.
      t.flagH = !isHole[k] && !rules.isEnd(t.tileID) && isTrayShape(TileRules::shapeOf(t.tileID));
      best.tiles.push_back(t);
    }
    const BoardSize b = boardSize(best.tiles);
    std::vector<CellRef> placements;
    for (size_t k = 0; k < tiles.size(); ++k)
      if (isHole[k]) placements.push_back({tiles[k].col, tiles[k].row});
    std::sort(placements.begin(), placements.end(),
              [&](const CellRef& a, const CellRef& c) { return a.col + b.cols * a.row < c.col + b.cols * c.row; });
    best.side.placements = placements;
  }
  fillStats(best, bestResult);
  return best;
}

}  // namespace levelgen
