// The solver as it was before its search narrowed the domains in place: every search node copies the domains and
// re-deduces every cell in synchronous rounds, rebuilding the lines each round. Kept verbatim (only renamed) as the
// yardstick of the Color Connect solver benchmark; the game and the tools never link it.
#include "bench/levelgen/reference/SolverBeforeWorklist.h"

#include <algorithm>
#include <array>
#include <bit>

namespace levelgen {
namespace {

constexpr int kOpposite[4] = {2, 3, 0, 1};
constexpr int kDx[4] = {1, 0, -1, 0};
constexpr int kDy[4] = {0, 1, 0, -1};

class Search {
 public:
  Search(const SolverPuzzle& puzzle, const SolverLimits& limits) : p_(puzzle), limits_(limits) {
    n_ = puzzle.cols * puzzle.rows;
    neighbour_.resize(n_);
    portBits_.resize(n_);
    for (int i = 0; i < n_; ++i) {
      const int c = i % puzzle.cols, r = i / puzzle.cols;
      for (int s = 0; s < 4; ++s) {
        const int nc = c + kDx[s], nr = r + kDy[s];
        neighbour_[i][s] = (nc < 0 || nr < 0 || nc >= puzzle.cols || nr >= puzzle.rows) ? -1 : nc + nr * puzzle.cols;
      }
      for (const CellOption& o : puzzle.cells[i].options) {
        int bits = 0;
        for (int s = 0; s < 4; ++s)
          if (o.ports[s] >= 0) bits |= 1 << s;
        portBits_[i].push_back(bits);
      }
    }
  }

  SolverResult run() {
    std::vector<uint32_t> dom(n_);
    for (int i = 0; i < n_; ++i) {
      const size_t count = p_.cells[i].options.size();
      dom[i] = count >= 32 ? 0xFFFFFFFFu : ((1u << count) - 1);
    }
    ++result_.nodes;
    const bool consistent = propagate(dom) && linesOk(dom);
    result_.rounds = rounds_;
    if (consistent) descend(dom);
    return result_;
  }

 private:
  bool stop() const { return result_.solutions >= limits_.maxSolutions || result_.aborted; }

  // Which port states the neighbour across side s of cell i can still show on the facing side.
  struct Facing {
    bool canHave = false;
    bool canLack = true;
    bool mustBeEndPort = false;  // the neighbour shows a port here that belongs to a line with an end piece
  };

  Facing facing(const std::vector<uint32_t>& dom, int i, int s) const {
    Facing f;
    const int j = neighbour_[i][s];
    if (j < 0) return f;
    const int back = kOpposite[s];
    f.canLack = false;
    f.mustBeEndPort = true;
    for (uint32_t m = dom[j]; m; m &= m - 1) {
      const int o = std::countr_zero(m);
      const bool has = (portBits_[j][o] >> back) & 1;
      f.canHave |= has;
      f.canLack |= !has;
      if (!(has && p_.cells[j].options[o].endCode >= 0)) f.mustBeEndPort = false;
    }
    return f;
  }

  bool allowed(int i, int o, int s, const Facing& f) const {
    const bool has = (portBits_[i][o] >> s) & 1;
    switch (p_.rule) {
      case JoinRule::Closed:
      case JoinRule::ClosedColours: return has ? f.canHave : f.canLack;
      case JoinRule::Apart: return !has || f.canLack;
      case JoinRule::EndLines:
        if (has && p_.cells[i].options[o].endCode >= 0 && !f.canHave) return false;
        if (!has && f.mustBeEndPort) return false;
        return true;
    }
    return true;
  }

  bool propagate(std::vector<uint32_t>& dom) const {
    bool changed = true;
    std::vector<char> endSide;
    // Rounds are synchronous (every cell is revised against the domains of the round before), so their
    // count is the length of the longest chain of deductions.
    std::vector<uint32_t> before;
    while (changed) {
      changed = false;
      ++rounds_;
      before = dom;
      if (p_.rule == JoinRule::EndLines) markEndLines(before, endSide);
      for (int i = 0; i < n_; ++i) {
        if (!dom[i]) return false;
        for (int s = 0; s < 4; ++s) {
          Facing f = facing(before, i, s);
          // A decided port on a line that reaches an end piece must be met by a port.
          const int j = neighbour_[i][s];
          if (!endSide.empty() && j >= 0 && endSide[j * 4 + kOpposite[s]]) f.mustBeEndPort = true;
          uint32_t keep = 0;
          for (uint32_t m = dom[i]; m; m &= m - 1) {
            const int o = std::countr_zero(m);
            if (allowed(i, o, s, f)) keep |= 1u << o;
          }
          if (keep != dom[i]) {
            if (!keep) return false;
            dom[i] = keep;
            changed = true;
          }
        }
      }
      if (!p_.pieceCounts.empty() && !applyPieceCounts(dom, changed)) return false;
    }
    return true;
  }

  // For every decided cell and side: whether its port there belongs to a line that reaches an end piece.
  void markEndLines(const std::vector<uint32_t>& dom, std::vector<char>& endSide) const {
    const int nodes = n_ * 2;
    std::vector<int> parent(nodes);
    for (int k = 0; k < nodes; ++k) parent[k] = k;
    auto find = [&](int x) {
      while (parent[x] != x) x = parent[x] = parent[parent[x]];
      return x;
    };
    auto decided = [&](int i) -> const CellOption* {
      return std::popcount(dom[i]) == 1 ? &p_.cells[i].options[std::countr_zero(dom[i])] : nullptr;
    };
    for (int i = 0; i < n_; ++i) {
      const CellOption* o = decided(i);
      if (!o) continue;
      for (int s = 0; s < 2; ++s) {
        const int j = neighbour_[i][s];
        if (j < 0 || o->ports[s] < 0) continue;
        const CellOption* q = decided(j);
        if (q && q->ports[kOpposite[s]] >= 0)
          parent[find(i * 2 + (o->ports[s] & 1))] = find(j * 2 + (q->ports[kOpposite[s]] & 1));
      }
    }
    std::vector<char> hasEnd(nodes, 0);
    for (int i = 0; i < n_; ++i) {
      const CellOption* o = decided(i);
      if (!o || o->endCode < 0) continue;
      for (int s = 0; s < 4; ++s)
        if (o->ports[s] >= 0) hasEnd[find(i * 2 + (o->ports[s] & 1))] = 1;
    }
    endSide.assign(static_cast<size_t>(n_) * 4, 0);
    for (int i = 0; i < n_; ++i) {
      const CellOption* o = decided(i);
      if (!o) continue;
      for (int s = 0; s < 4; ++s)
        if (o->ports[s] >= 0 && hasEnd[find(i * 2 + (o->ports[s] & 1))]) endSide[i * 4 + s] = 1;
    }
  }

  // A tray holds only so many pieces of a kind: once all are committed, no other cell may take one.
  bool applyPieceCounts(std::vector<uint32_t>& dom, bool& changed) const {
    std::vector<int> used(p_.pieceCounts.size(), 0);
    for (int i = 0; i < n_; ++i) {
      if (std::popcount(dom[i]) != 1) continue;
      const int piece = p_.cells[i].options[std::countr_zero(dom[i])].piece;
      if (piece >= 0) ++used[piece];
    }
    for (size_t k = 0; k < used.size(); ++k) {
      if (used[k] > p_.pieceCounts[k]) return false;
      if (used[k] < p_.pieceCounts[k]) continue;
      for (int i = 0; i < n_; ++i) {
        if (std::popcount(dom[i]) == 1) continue;
        uint32_t keep = dom[i];
        for (uint32_t m = dom[i]; m; m &= m - 1) {
          const int o = std::countr_zero(m);
          if (p_.cells[i].options[o].piece == static_cast<int>(k)) keep &= ~(1u << o);
        }
        if (keep != dom[i]) {
          if (!keep) return false;
          dom[i] = keep;
          changed = true;
        }
      }
    }
    return true;
  }

  // Lines among decided cells: no line may reach two colours, and under EndLines a line with an end piece
  // may not have an open port.
  bool linesOk(const std::vector<uint32_t>& dom) const {
    if (p_.rule != JoinRule::ClosedColours && p_.rule != JoinRule::EndLines) return true;
    const int nodes = n_ * 2;
    std::vector<int> parent(nodes);
    for (int k = 0; k < nodes; ++k) parent[k] = k;
    auto find = [&](int x) {
      while (parent[x] != x) x = parent[x] = parent[parent[x]];
      return x;
    };
    std::vector<int> code(nodes, -1);
    std::vector<char> loose(nodes, 0);
    for (int i = 0; i < n_; ++i) {
      if (std::popcount(dom[i]) != 1) continue;
      const CellOption& o = p_.cells[i].options[std::countr_zero(dom[i])];
      for (int s = 0; s < 4; ++s) {
        if (o.ports[s] < 0) continue;
        const int self = i * 2 + (o.ports[s] & 1);
        const int j = neighbour_[i][s];
        if (j < 0) {
          loose[self] = 1;
          continue;
        }
        const int back = kOpposite[s];
        if (std::popcount(dom[j]) == 1) {
          const CellOption& q = p_.cells[j].options[std::countr_zero(dom[j])];
          if (q.ports[back] >= 0) {
            parent[find(self)] = find(j * 2 + (q.ports[back] & 1));
          } else {
            loose[self] = 1;
          }
        } else if (!facing(dom, i, s).canHave) {
          loose[self] = 1;
        }
      }
    }
    std::vector<int> rootCode(nodes, -1);
    std::vector<char> rootLoose(nodes, 0);
    for (int i = 0; i < n_; ++i) {
      if (std::popcount(dom[i]) != 1) continue;
      const CellOption& o = p_.cells[i].options[std::countr_zero(dom[i])];
      for (int k = 0; k < 2; ++k) {
        const int root = find(i * 2 + k);
        if (loose[i * 2 + k]) rootLoose[root] = 1;
      }
      if (o.endCode >= 0) {
        int key = 0;
        for (int s = 0; s < 4; ++s)
          if (o.ports[s] >= 0) key = o.ports[s] & 1;
        const int root = find(i * 2 + key);
        if (rootCode[root] >= 0 && rootCode[root] != o.endCode) return false;
        rootCode[root] = o.endCode;
      }
    }
    if (p_.rule == JoinRule::EndLines)
      for (int k = 0; k < nodes; ++k)
        if (rootCode[k] >= 0 && rootLoose[k]) return false;
    return true;
  }

  // The undecided cell with the fewest options, preferring cells that decided neighbours constrain; under
  // EndLines first the cells that a line from an end piece runs into (only those lines are checked).
  int chooseCell(const std::vector<uint32_t>& dom) const {
    std::vector<char> endSide;
    if (p_.rule == JoinRule::EndLines) markEndLines(dom, endSide);
    int best = -1;
    long bestKey = 0;
    for (int i = 0; i < n_; ++i) {
      const int size = std::popcount(dom[i]);
      if (size <= 1) continue;
      int decided = 0, fed = 0;
      for (int s = 0; s < 4; ++s) {
        const int j = neighbour_[i][s];
        if (j < 0 || std::popcount(dom[j]) == 1) ++decided;
        if (j >= 0 && !endSide.empty() && endSide[j * 4 + kOpposite[s]]) ++fed;
      }
      const long key = (static_cast<long>(4 - fed) * 64 + size) * 8 + (4 - decided);
      if (best < 0 || key < bestKey) {
        best = i;
        bestKey = key;
      }
    }
    return best;
  }

  void descend(const std::vector<uint32_t>& dom) {
    const int cell = chooseCell(dom);
    if (cell < 0) {
      ++result_.solutions;
      std::vector<int> pick(n_);
      for (int i = 0; i < n_; ++i) pick[i] = std::countr_zero(dom[i]);
      result_.found.push_back(std::move(pick));
      return;
    }
    ++result_.guesses;
    for (uint32_t m = dom[cell]; m && !stop(); m &= m - 1) {
      if (++result_.nodes > limits_.maxNodes) {
        result_.aborted = true;
        return;
      }
      std::vector<uint32_t> next = dom;
      next[cell] = 1u << std::countr_zero(m);
      if (propagate(next) && linesOk(next)) descend(next);
    }
  }

  const SolverPuzzle& p_;
  SolverLimits limits_;
  SolverResult result_;
  int n_ = 0;
  std::vector<std::array<int, 4>> neighbour_;
  std::vector<std::vector<int>> portBits_;
  mutable long long rounds_ = 0;
};

}  // namespace

SolverResult solveBeforeWorklist(const SolverPuzzle& puzzle, const SolverLimits& limits) {
  if (puzzle.cols <= 0 || puzzle.rows <= 0 || static_cast<int>(puzzle.cells.size()) != puzzle.cols * puzzle.rows) {
    return {};
  }
  return Search(puzzle, limits).run();
}

}  // namespace levelgen
