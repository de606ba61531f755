#include "tools/levelgen/Solver.h"

#include <algorithm>
#include <array>
#include <bit>

namespace levelgen {
namespace {

constexpr int kOpposite[4] = {2, 3, 0, 1};
constexpr int kDx[4] = {1, 0, -1, 0};
constexpr int kDy[4] = {0, 1, 0, -1};

Ports canonical(const Ports& p) {
  Ports out{-1, -1, -1, -1};
  int relabel[2] = {-1, -1};
  int next = 0;
  for (int s = 0; s < 4; ++s) {
    if (p[s] < 0) continue;
    int& to = relabel[p[s] & 1];
    if (to < 0) to = next++;
    out[s] = to;
  }
  return out;
}

class Search {
 public:
  Search(const SolverPuzzle& puzzle, const SolverLimits& limits) : p_(puzzle), limits_(limits) {
    n_ = puzzle.cols * puzzle.rows;
    neighbour_.resize(n_);
    for (int i = 0; i < n_; ++i) {
      const int c = i % puzzle.cols, r = i / puzzle.cols;
      for (int s = 0; s < 4; ++s) {
        const int nc = c + kDx[s], nr = r + kDy[s];
        neighbour_[i][s] = (nc < 0 || nr < 0 || nc >= puzzle.cols || nr >= puzzle.rows) ? -1 : nc + nr * puzzle.cols;
      }
    }
    const int sides = n_ * 4;
    hasMask_.assign(sides, 0);
    endMask_.assign(sides, 0);
    for (int i = 0; i < n_; ++i) {
      const std::vector<CellOption>& options = puzzle.cells[i].options;
      for (size_t o = 0; o < options.size() && o < 32; ++o)
        for (int s = 0; s < 4; ++s) {
          if (options[o].ports[s] < 0) continue;
          hasMask_[i * 4 + s] |= 1u << o;
          if (options[o].endCode >= 0) endMask_[i * 4 + s] |= 1u << o;
        }
    }
    lines_ = puzzle.rule == JoinRule::ClosedColours || puzzle.rule == JoinRule::EndLines;
    endLines_ = puzzle.rule == JoinRule::EndLines;
    if (lines_) {
      parent_.resize(static_cast<size_t>(n_) * 2);
      size_.assign(static_cast<size_t>(n_) * 2, 1);
      code_.assign(static_cast<size_t>(n_) * 2, -1);
      looseCount_.assign(static_cast<size_t>(n_) * 2, 0);
      next_.resize(static_cast<size_t>(n_) * 2);
      for (int k = 0; k < n_ * 2; ++k) parent_[k] = next_[k] = k;
      portLoose_.assign(sides, 0);
    }
    queued_.assign(n_, 0);
    queue_.reserve(n_);
    undo_.reserve(1024);
  }

  SolverResult run() {
    std::vector<uint32_t> dom(n_);
    for (int i = 0; i < n_; ++i) {
      const size_t count = p_.cells[i].options.size();
      dom[i] = count >= 32 ? 0xFFFFFFFFu : ((1u << count) - 1);
    }
    ++result_.nodes;
    // The root is deduced in synchronous rounds, whose count is the depth measure; the search below
    // narrows the same domains incrementally, which reaches the same fixed point.
    const bool consistent = propagate(dom) && linesOk(dom);
    result_.rounds = rounds_;
    if (consistent && startIncremental(dom)) descend();
    return result_;
  }

 private:
  bool stop() const { return result_.solutions >= limits_.maxSolutions || result_.aborted; }

  // The options of cell i that side s allows, given what the neighbour across it can still show there:
  // a port (`canHave`), no port (`canLack`), only ports of lines with an end piece (`mustBeEndPort`).
  uint32_t sideMask(int i, int s, bool canHave, bool canLack, bool mustBeEndPort) const {
    const uint32_t has = hasMask_[i * 4 + s];
    switch (p_.rule) {
      case JoinRule::Closed:
      case JoinRule::ClosedColours: return (canHave ? has : 0) | (canLack ? ~has : 0);
      case JoinRule::Apart: return canLack ? ~0u : ~has;
      case JoinRule::EndLines: {
        uint32_t keep = ~0u;
        if (!canHave) keep &= ~endMask_[i * 4 + s];
        if (mustBeEndPort) keep &= has;
        return keep;
      }
    }
    return ~0u;
  }

  // The options of cell i its four sides allow against the neighbours' domains in `dom`; `endSide` (when not
  // empty) marks the decided ports of lines that reach an end piece.
  uint32_t allowedBy(const std::vector<uint32_t>& dom, const std::vector<char>& endSide, int i) const {
    uint32_t keep = ~0u;
    for (int s = 0; s < 4; ++s) {
      const int j = neighbour_[i][s];
      bool canHave = false, canLack = true, mustBeEndPort = false;
      if (j >= 0) {
        const int back = kOpposite[s];
        const uint32_t d = dom[j], has = hasMask_[j * 4 + back];
        canHave = (d & has) != 0;
        canLack = (d & ~has) != 0;
        mustBeEndPort = (d & ~endMask_[j * 4 + back]) == 0 || (!endSide.empty() && endSide[j * 4 + back]);
      }
      keep &= sideMask(i, s, canHave, canLack, mustBeEndPort);
    }
    return keep;
  }

  bool propagate(std::vector<uint32_t>& dom) const {
    // Rounds are synchronous (every cell is revised against the domains of the round before), so their
    // count is the length of the longest chain of deductions. A cell's revision depends only on its
    // neighbours' domains, so a round need only revise the cells next to a change of the round before;
    // the lines of EndLines and the tray's counts reach across the board, so there every round revises
    // every cell.
    for (int i = 0; i < n_; ++i)
      if (!dom[i]) return ++rounds_, false;  // a cell without options fails the first round
    const bool local = p_.rule != JoinRule::EndLines && p_.pieceCounts.empty();
    std::vector<char> endSide;
    std::vector<uint32_t> before = dom;
    std::vector<int> frontier(n_), changedCells;
    for (int i = 0; i < n_; ++i) frontier[i] = i;
    std::vector<char> listed(local ? n_ : 0, 0);
    for (;;) {
      ++rounds_;
      if (p_.rule == JoinRule::EndLines) markEndLines(before, endSide);
      changedCells.clear();
      for (int i : frontier) {
        const uint32_t keep = dom[i] & allowedBy(before, endSide, i);
        if (keep == dom[i]) continue;
        if (!keep) return false;
        dom[i] = keep;
        changedCells.push_back(i);
      }
      bool changed = !changedCells.empty();
      if (!p_.pieceCounts.empty() && !applyPieceCounts(dom, changed)) return false;
      if (!changed) return true;
      if (!local) {
        before = dom;
        continue;
      }
      for (int i : changedCells) before[i] = dom[i];
      frontier.clear();
      for (int i : changedCells)
        for (int s = 0; s < 4; ++s) {
          const int j = neighbour_[i][s];
          if (j < 0 || listed[j]) continue;
          listed[j] = 1;
          frontier.push_back(j);
        }
      for (int j : frontier) listed[j] = 0;
    }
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
        } else if (!(dom[j] & hasMask_[j * 4 + back])) {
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

  // ---- the search: domains narrowed in place, with an undo log ------------------------------------------
  //
  // Every narrowing is logged and undone on backtracking, so a search node copies nothing. A worklist
  // revises only the cells next to a change. The lines among decided cells are kept in a union-find over
  // (cell, segment) nodes that is joined as cells are decided and split again on undo (union by size, no
  // path compression); each component knows its end colour and how many of its ports are open, so a line
  // that reaches two colours, or an end line with an open port, fails the node as soon as it appears. Every
  // test is monotone in the domains, so the fixed point, and with it the search tree, is the one the
  // synchronous rounds reach.

  enum class UndoKind : uint8_t { Domain, Join, Colour, Loose };
  struct Undo {
    UndoKind kind;
    int a;  // Domain: cell; Join: absorbed root; Colour: root; Loose: side index
    int b;  // Domain: old mask; Join: surviving root
    int c;  // Join: survivor's old colour
    int d;  // Join: survivor's old open-port count
  };

  bool decided(int i) const { return std::popcount(dom_[i]) == 1; }
  const CellOption& only(int i) const { return p_.cells[i].options[std::countr_zero(dom_[i])]; }
  int find(int x) const {
    while (parent_[x] != x) x = parent_[x];
    return x;
  }

  void enqueue(int i) {
    if (i < 0 || queued_[i]) return;
    queued_[i] = 1;
    queue_.push_back(i);
  }
  void enqueueAround(int i) {
    for (int s = 0; s < 4; ++s) enqueue(neighbour_[i][s]);
  }
  // The component of `root` just reached an end piece: the cells its open ports face must now meet them.
  void enqueueAroundComponent(int root) {
    int x = root;
    do {
      const int cell = x >> 1, key = x & 1;
      const CellOption& o = only(cell);
      for (int s = 0; s < 4; ++s)
        if (o.ports[s] == key) enqueue(neighbour_[cell][s]);
      x = next_[x];
    } while (x != root);
  }

  void join(int a, int b) {
    int ra = find(a), rb = find(b);
    if (ra == rb) return;
    if (size_[ra] < size_[rb]) std::swap(ra, rb);
    undo_.push_back({UndoKind::Join, rb, ra, code_[ra], looseCount_[ra]});
    const int ca = code_[ra], cb = code_[rb];
    if (ca >= 0 && cb >= 0 && ca != cb) failed_ = true;
    if (endLines_ && !failed_) {
      if (ca < 0 && cb >= 0) enqueueAroundComponent(ra);
      if (cb < 0 && ca >= 0) enqueueAroundComponent(rb);
    }
    parent_[rb] = ra;
    size_[ra] += size_[rb];
    looseCount_[ra] += looseCount_[rb];
    if (ca < 0) code_[ra] = cb;
    std::swap(next_[ra], next_[rb]);
    if (endLines_ && code_[ra] >= 0 && looseCount_[ra] > 0) failed_ = true;
  }

  void colour(int node, int code) {
    const int r = find(node);
    if (code_[r] >= 0) {
      if (code_[r] != code) failed_ = true;
      return;
    }
    undo_.push_back({UndoKind::Colour, r, 0, 0, 0});
    code_[r] = code;
    if (endLines_) {
      if (looseCount_[r] > 0) failed_ = true;
      enqueueAroundComponent(r);
    }
  }

  // The port of decided cell i on side s can no longer be met.
  void markLoose(int i, int s) {
    if (!endLines_ || portLoose_[i * 4 + s]) return;
    portLoose_[i * 4 + s] = 1;
    undo_.push_back({UndoKind::Loose, i * 4 + s, 0, 0, 0});
    const int r = find(i * 2 + (only(i).ports[s] & 1));
    ++looseCount_[r];
    if (code_[r] >= 0) failed_ = true;
  }

  void onDecided(int i) {
    const CellOption& o = only(i);
    for (int s = 0; s < 4; ++s) {
      const int j = neighbour_[i][s], back = kOpposite[s];
      if (o.ports[s] >= 0) {
        if (j < 0) {
          markLoose(i, s);
        } else if (decided(j)) {
          const int q = only(j).ports[back];
          if (q >= 0) {
            join(i * 2 + (o.ports[s] & 1), j * 2 + (q & 1));
          } else {
            markLoose(i, s);
          }
        } else if (!(dom_[j] & hasMask_[j * 4 + back])) {
          markLoose(i, s);
        }
      } else if (j >= 0 && decided(j) && only(j).ports[back] >= 0) {
        markLoose(j, back);
      }
    }
    if (o.endCode >= 0) {
      int key = 0;
      for (int s = 0; s < 4; ++s)
        if (o.ports[s] >= 0) key = o.ports[s] & 1;
      colour(i * 2 + key, o.endCode);
    }
  }

  // Cell i, still undecided, lost options: a decided neighbour's port towards it may now be open for good.
  void onShrunk(int i) {
    for (int s = 0; s < 4; ++s) {
      const int j = neighbour_[i][s];
      if (j >= 0 && decided(j) && only(j).ports[kOpposite[s]] >= 0 && !(dom_[i] & hasMask_[i * 4 + s]))
        markLoose(j, kOpposite[s]);
    }
  }

  bool narrow(int i, uint32_t keep) {
    const uint32_t now = dom_[i] & keep;
    if (now == dom_[i]) return true;
    undo_.push_back({UndoKind::Domain, i, static_cast<int>(dom_[i]), 0, 0});
    dom_[i] = now;
    if (!now) return false;
    enqueueAround(i);
    if (lines_) {
      if (decided(i)) {
        onDecided(i);
      } else {
        onShrunk(i);
      }
    }
    return !failed_;
  }

  // Whether decided cell j shows, on side s, a port of a line that reaches an end piece.
  bool endSideAt(int j, int s) const {
    if (!decided(j)) return false;
    const int key = only(j).ports[s];
    return key >= 0 && code_[find(j * 2 + (key & 1))] >= 0;
  }

  // The revision of one cell against its neighbours' domains as they stand (the rule of `allowed`).
  bool revise(int i) {
    for (int s = 0; s < 4; ++s) {
      const int j = neighbour_[i][s];
      bool canHave = false, canLack = true, mustBeEndPort = false;
      if (j >= 0) {
        const int back = kOpposite[s];
        const uint32_t d = dom_[j], has = hasMask_[j * 4 + back];
        canHave = (d & has) != 0;
        canLack = (d & ~has) != 0;
        mustBeEndPort = (d & ~endMask_[j * 4 + back]) == 0;
        if (endLines_ && endSideAt(j, back)) mustBeEndPort = true;
      }
      if (!narrow(i, sideMask(i, s, canHave, canLack, mustBeEndPort))) return false;
    }
    return true;
  }

  // A tray holds only so many pieces of a kind: once all are committed, no other cell may take one.
  bool narrowPieceCounts() {
    std::fill(used_.begin(), used_.end(), 0);
    for (int i = 0; i < n_; ++i) {
      if (!decided(i)) continue;
      const int piece = only(i).piece;
      if (piece >= 0) ++used_[piece];
    }
    for (size_t k = 0; k < used_.size(); ++k) {
      if (used_[k] > p_.pieceCounts[k]) return false;
      if (used_[k] < p_.pieceCounts[k]) continue;
      for (int i = 0; i < n_; ++i) {
        if (decided(i)) continue;
        uint32_t drop = 0;
        for (uint32_t m = dom_[i]; m; m &= m - 1) {
          const int o = std::countr_zero(m);
          if (p_.cells[i].options[o].piece == static_cast<int>(k)) drop |= 1u << o;
        }
        if (drop && !narrow(i, ~drop)) return false;
      }
    }
    return true;
  }

  bool settle() {
    for (;;) {
      while (!queue_.empty()) {
        const int i = queue_.back();
        queue_.pop_back();
        queued_[i] = 0;
        if (failed_ || !revise(i)) return false;
      }
      if (failed_) return false;
      if (p_.pieceCounts.empty()) return true;
      if (!narrowPieceCounts()) return false;
      if (queue_.empty()) return !failed_;
    }
  }

  void undoTo(size_t mark) {
    while (undo_.size() > mark) {
      const Undo u = undo_.back();
      undo_.pop_back();
      switch (u.kind) {
        case UndoKind::Domain: dom_[u.a] = static_cast<uint32_t>(u.b); break;
        case UndoKind::Join:
          parent_[u.a] = u.a;
          size_[u.b] -= size_[u.a];
          code_[u.b] = u.c;
          looseCount_[u.b] = u.d;
          std::swap(next_[u.b], next_[u.a]);
          break;
        case UndoKind::Colour: code_[u.a] = -1; break;
        case UndoKind::Loose:
          portLoose_[u.a] = 0;
          --looseCount_[find(u.a / 4 * 2 + (only(u.a / 4).ports[u.a % 4] & 1))];
          break;
      }
    }
    for (int i : queue_) queued_[i] = 0;
    queue_.clear();
    failed_ = false;
  }

  // Takes over the root's fixed point: the lines among its decided cells are joined as if decided one by one.
  bool startIncremental(const std::vector<uint32_t>& dom) {
    dom_ = dom;
    used_.assign(p_.pieceCounts.size(), 0);
    if (lines_)
      for (int i = 0; i < n_; ++i)
        if (decided(i)) onDecided(i);
    // Without lines or a tray a revision sees only the neighbours' domains, which the root's last round
    // left unable to narrow anything: the root is settled already.
    if (lines_ || !p_.pieceCounts.empty())
      for (int i = 0; i < n_; ++i) enqueue(i);
    const bool ok = settle();
    undo_.clear();  // the root is never undone
    return ok;
  }

  // The undecided cell with the fewest options, preferring cells that decided neighbours constrain; under
  // EndLines first the cells that a line from an end piece runs into (only those lines are checked).
  int chooseCell() const {
    int best = -1;
    long bestKey = 0;
    for (int i = 0; i < n_; ++i) {
      const int size = std::popcount(dom_[i]);
      if (size <= 1) continue;
      int decidedAround = 0, fed = 0;
      for (int s = 0; s < 4; ++s) {
        const int j = neighbour_[i][s];
        if (j < 0 || decided(j)) ++decidedAround;
        if (endLines_ && j >= 0 && endSideAt(j, kOpposite[s])) ++fed;
      }
      const long key = (static_cast<long>(4 - fed) * 64 + size) * 8 + (4 - decidedAround);
      if (best < 0 || key < bestKey) {
        best = i;
        bestKey = key;
      }
    }
    return best;
  }

  void descend() {
    const int cell = chooseCell();
    if (cell < 0) {
      ++result_.solutions;
      std::vector<int> pick(n_);
      for (int i = 0; i < n_; ++i) pick[i] = std::countr_zero(dom_[i]);
      result_.found.push_back(std::move(pick));
      return;
    }
    ++result_.guesses;
    const uint32_t options = dom_[cell];
    for (uint32_t m = options; m && !stop(); m &= m - 1) {
      if (++result_.nodes > limits_.maxNodes) {
        result_.aborted = true;
        return;
      }
      const size_t mark = undo_.size();
      if (narrow(cell, 1u << std::countr_zero(m)) && settle()) descend();
      undoTo(mark);
    }
  }

  const SolverPuzzle& p_;
  SolverLimits limits_;
  SolverResult result_;
  int n_ = 0;
  std::vector<std::array<int, 4>> neighbour_;
  mutable long long rounds_ = 0;

  // Search state (see above).
  std::vector<uint32_t> hasMask_;  // per (cell, side): the options with a port there
  std::vector<uint32_t> endMask_;  // per (cell, side): the end-piece options with a port there
  bool lines_ = false;             // the rule checks lines among decided cells
  bool endLines_ = false;
  std::vector<uint32_t> dom_;
  std::vector<int> parent_, size_, code_, looseCount_, next_;
  std::vector<char> portLoose_;
  std::vector<char> queued_;
  std::vector<int> queue_;
  std::vector<Undo> undo_;
  std::vector<int> used_;
  bool failed_ = false;
};

}  // namespace

bool sameArrangement(const Ports& a, const Ports& b) { return canonical(a) == canonical(b); }

SolverResult solve(const SolverPuzzle& puzzle, const SolverLimits& limits) {
  if (puzzle.cols <= 0 || puzzle.rows <= 0 || static_cast<int>(puzzle.cells.size()) != puzzle.cols * puzzle.rows) {
    return {};
  }
  return Search(puzzle, limits).run();
}

CellOption fixedOption(const TileRules& rules, int tileID, int dir) {
  CellOption o;
  o.tileID = tileID;
  o.dir = dir;
  o.ports = rules.ports(tileID, dir);
  o.endCode = rules.endCode(tileID);
  return o;
}

CellOption emptyOption() { return CellOption{}; }

std::vector<CellOption> turnOptions(const TileRules& rules, int tileID) {
  std::vector<CellOption> out;
  const int turns = std::max(1, rules.rotations(tileID));
  for (int d = 0; d < turns; ++d) {
    CellOption o = fixedOption(rules, tileID, d);
    const bool seen =
        std::any_of(out.begin(), out.end(), [&](const CellOption& q) { return sameArrangement(q.ports, o.ports); });
    if (!seen) out.push_back(o);
  }
  return out;
}

}  // namespace levelgen
