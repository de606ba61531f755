#include "tools/levelgen/SlideSolver.h"

#include <algorithm>
#include <deque>
#include <unordered_map>

#include "tools/levelgen/Net.h"
#include "tools/levelgen/Puzzles.h"

namespace levelgen {
namespace {

// The slide mode checks the lines of these end codes (start and goal pieces).
bool checkedEnd(int code) { return code == 3 || code == 2; }

}  // namespace

SlideBoard::SlideBoard(const std::vector<LevelTile>& tiles, const TileRules& rules, int cols, int rows) {
  const BoardSize b = boardSize(tiles);
  cols_ = std::max(cols, b.cols);
  rows_ = std::max(rows, b.rows);
  cells_.assign(static_cast<size_t>(cols_ * rows_), '\0');
  for (const LevelTile& t : tiles) {
    const int code = rules.endCode(t.tileID);
    const bool fixed = t.flagH || code != -1;
    const bool blocker = !fixed && !t.flagE;
    auto it = std::find_if(kinds_.begin(), kinds_.end(), [&](const Kind& k) {
      return k.tileID == t.tileID && k.dir == t.dir && k.fixed == fixed && k.blocker == blocker;
    });
    if (it == kinds_.end()) {
      kinds_.push_back({t.tileID, t.dir, fixed, blocker, code, rules.ports(t.tileID, t.dir)});
      it = kinds_.end() - 1;
    }
    cells_[static_cast<size_t>(t.col + cols_ * t.row)] = static_cast<char>(1 + (it - kinds_.begin()));
  }
}

const SlideBoard::Kind* SlideBoard::kindAt(int c, int r) const {
  if (c < 0 || r < 0 || c >= cols_ || r >= rows_) return nullptr;
  const unsigned char v = static_cast<unsigned char>(cells_[static_cast<size_t>(c + cols_ * r)]);
  return v ? &kinds_[v - 1] : nullptr;
}

bool SlideBoard::movable(int cell) const {
  const Kind* k = kindAt(cell % cols_, cell / cols_);
  return k && !k->fixed;
}

std::vector<SlideMove> SlideBoard::moves() const {
  std::vector<SlideMove> out;
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < cols_; ++c) {
      if (kindAt(c, r)) continue;
      for (int s = 0; s < 4; ++s) {
        const int fc = c + kDx[s], fr = r + kDy[s];
        const Kind* k = kindAt(fc, fr);
        if (k && !k->fixed) out.push_back({fc, fr, c, r});
      }
    }
  return out;
}

void SlideBoard::apply(const SlideMove& m) {
  const size_t from = static_cast<size_t>(m.fromCol + cols_ * m.fromRow);
  const size_t to = static_cast<size_t>(m.toCol + cols_ * m.toRow);
  cells_[to] = cells_[from];
  cells_[from] = '\0';
}

bool SlideBoard::solved(bool withoutBlockers) const {
  // Walk every segment reached from a checked end; any port without a facing port is a loose end.
  std::vector<char> seen(static_cast<size_t>(cols_ * rows_) * 2, 0);
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < cols_; ++c) {
      const Kind* start = kindAt(c, r);
      if (!start || !checkedEnd(start->endCode)) continue;
      std::vector<std::pair<int, int>> stack;  // (cell, key)
      int key = 0;
      for (int s = 0; s < 4; ++s)
        if (start->ports[s] >= 0) key = start->ports[s];
      stack.push_back({c + cols_ * r, key});
      while (!stack.empty()) {
        auto [cell, k] = stack.back();
        stack.pop_back();
        const size_t node = static_cast<size_t>(cell) * 2 + static_cast<size_t>(k);
        if (seen[node]) continue;
        seen[node] = 1;
        const int cc = cell % cols_, cr = cell / cols_;
        const Kind* here = kindAt(cc, cr);
        for (int s = 0; s < 4; ++s) {
          if (here->ports[s] != k) continue;
          const Kind* next = kindAt(cc + kDx[s], cr + kDy[s]);
          if (next && withoutBlockers && next->blocker) next = nullptr;
          if (!next || next->ports[kOpposite[s]] < 0) return false;
          stack.push_back({cc + kDx[s] + cols_ * (cr + kDy[s]), next->ports[kOpposite[s]]});
        }
      }
    }
  return true;
}

SlideSearch solveSlides(const SlideBoard& start, long long maxStates) {
  SlideSearch out;
  struct Visit {
    int parent;
    SlideMove move;
  };
  std::vector<std::string> states{start.cells()};
  std::vector<Visit> visits{{-1, {}}};
  std::unordered_map<std::string, int> index{{start.cells(), 0}};
  SlideBoard board = start;
  int goal = -1;
  for (size_t at = 0; at < states.size(); ++at) {
    board.setCells(states[at]);
    if (board.solved(true)) {
      goal = static_cast<int>(at);
      break;
    }
    for (const SlideMove& m : board.moves()) {
      std::string next = states[at];
      const size_t from = static_cast<size_t>(m.fromCol + board.cols() * m.fromRow);
      const size_t to = static_cast<size_t>(m.toCol + board.cols() * m.toRow);
      next[to] = next[from];
      next[from] = '\0';
      if (index.count(next)) continue;
      if (static_cast<long long>(states.size()) >= maxStates) {
        out.aborted = true;
        out.states = static_cast<long long>(states.size());
        return out;
      }
      index.emplace(next, static_cast<int>(states.size()));
      states.push_back(std::move(next));
      visits.push_back({static_cast<int>(at), m});
    }
  }
  out.states = static_cast<long long>(states.size());
  if (goal < 0) return out;
  out.found = true;
  for (int k = goal; visits[k].parent >= 0; k = visits[k].parent) out.moves.push_back(visits[k].move);
  std::reverse(out.moves.begin(), out.moves.end());
  return out;
}

}  // namespace levelgen
