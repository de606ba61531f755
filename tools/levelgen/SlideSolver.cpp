/*
 * Models a board of sliding tiles and searches for the fewest slides that join the lines of its
 * checked ends. SlideBoard keeps one byte per cell, lists the possible slides and tests whether
 * the lines close. SlideSearcher copies that board into a packed form and runs a breadth-first
 * search over it, with its own version of the solved test. solveSlides builds the searcher and
 * picks the packed size that the board needs.
 */
#include "tools/levelgen/SlideSolver.h"

#include <algorithm>
#include <array>
#include <bit>

#include "tools/levelgen/Net.h"
#include "tools/levelgen/Puzzles.h"

namespace levelgen {
namespace {

// The slide mode checks the lines of these end codes (start and goal pieces).
bool checkedEnd(int code) { return code == 3 || code == 2; }

}  // namespace

SlideBoard::SlideBoard(const std::vector<LevelTile>& tiles, const TileRules& rules, int cols, int rows) {
  const BoardSize b = boardSize(tiles);
  // The given size is a minimum: the board grows when a tile lies beyond it.
  cols_ = std::max(cols, b.cols);
  rows_ = std::max(rows, b.rows);
  cells_.assign(static_cast<size_t>(cols_ * rows_), '\0');
  for (const LevelTile& t : tiles) {
    const int code = rules.endCode(t.tileID);
    // An end piece is fixed even without flagH, so whatever has an end code stays in place during
    // the search.
    const bool fixed = t.flagH || code != -1;
    // A blocker is a movable tile without flagE; the solved test can treat it as an empty cell.
    const bool blocker = !fixed && !t.flagE;
    // Tiles that agree in these four values share one kind, so swapping two of them gives the same
    // board and the search does not visit it twice.
    auto it = std::find_if(kinds_.begin(), kinds_.end(), [&](const Kind& k) {
      return k.tileID == t.tileID && k.dir == t.dir && k.fixed == fixed && k.blocker == blocker;
    });
    if (it == kinds_.end()) {
      kinds_.push_back({t.tileID, t.dir, fixed, blocker, code, rules.ports(t.tileID, t.dir)});
      it = kinds_.end() - 1;
    }
    // The byte is the kind's index plus one, which leaves 0 for an empty cell; up to 255 kinds can
    // be told apart.
    cells_[static_cast<size_t>(t.col + cols_ * t.row)] = static_cast<char>(1 + (it - kinds_.begin()));
  }
}

const SlideBoard::Kind* SlideBoard::kindAt(int c, int r) const {
  if (c < 0 || r < 0 || c >= cols_ || r >= rows_) return nullptr;
  // Read as unsigned, because a plain char may be negative for codes above 127.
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
      // Starts from the empty cells: each neighbour that is not fixed can slide one step in. The
      // order, empty cells row by row and then side by side, is the one the search follows.
      if (kindAt(c, r)) continue;
      for (int s = 0; s < 4; ++s) {
        const int fc = c + kDx[s], fr = r + kDy[s];
        const Kind* k = kindAt(fc, fr);
        if (k && !k->fixed) out.push_back({fc, fr, c, r});
      }
    }
  return out;
}

// Expects a slide from moves(): nothing is checked here, and a target that already held a tile
// would lose it.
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
        // A cell has two nodes, one per segment key (0 or 1), so a tile that carries two separate
        // lines can be walked once for each.
        const size_t node = static_cast<size_t>(cell) * 2 + static_cast<size_t>(k);
        // Shared by all ends: a line already walked from one end is not walked again from the
        // other, and a closed loop comes to a stop.
        if (seen[node]) continue;
        seen[node] = 1;
        const int cc = cell % cols_, cr = cell / cols_;
        const Kind* here = kindAt(cc, cr);
        for (int s = 0; s < 4; ++s) {
          if (here->ports[s] != k) continue;
          const Kind* next = kindAt(cc + kDx[s], cr + kDy[s]);
          if (next && withoutBlockers && next->blocker) next = nullptr;
          if (!next || next->ports[kOpposite[s]] < 0) return false;
          // The walk goes on with the key of the neighbour's port, which may differ from the key
          // it came from.
          stack.push_back({cc + kDx[s] + cols_ * (cr + kDy[s]), next->ports[kOpposite[s]]});
        }
      }
    }
  return true;
}

namespace {

template <int W>
struct Packed {
  uint64_t word[W];
  bool operator==(const Packed& o) const {
    for (int k = 0; k < W; ++k)
      if (word[k] != o.word[k]) return false;
    return true;
  }
};

// Multiplying and shifting spread a change in one slot over the whole value; the table uses just
// the low bits, so these have to depend on every word.
template <int W>
uint64_t hashOf(const Packed<W>& p) {
  uint64_t h = 0x9E3779B97F4A7C15ull;
  for (int k = 0; k < W; ++k) {
    h ^= p.word[k];
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 31;
  }
  return h;
}

}  // namespace

// The breadth-first search over packed boards. Fixed pieces never move, so a board is only what the cells that
// are not fixed hold ("slots", in row-major order): 0 (empty) or the code of a movable piece kind, 4 bits a slot
// when the kinds allow (a 5 x 6 board fits in two 64-bit words). States live in one flat array, the visited
// set is an open-addressing table of indices into it, and every neighbour list is built once up front, so
// expanding a board allocates nothing and checks no bounds. Boards are expanded, and their slides tried, in
// the order of SlideBoard::moves(), so the search finds the same fewest slides as a plain search would.
class SlideSearcher {
 public:
  explicit SlideSearcher(const SlideBoard& board) : board_(board) {
    const int cells = board.cols_ * board.rows_;
    neighbour_.assign(static_cast<size_t>(cells) * 4, -1);
    fixedGrid_.assign(static_cast<size_t>(cells), 0);
    slotOf_.assign(static_cast<size_t>(cells), -1);
    std::vector<int> kindCode(board.kinds_.size() + 1, 0);
    // Code 0 is the empty slot. kindCode leads from a board byte to a packed code, codeKind_ back
    // again: with byte 1 fixed and bytes 2 and 3 movable, codes 1 and 2 stand for bytes 2 and 3.
    codeKind_.push_back(0);
    for (size_t k = 0; k < board.kinds_.size(); ++k) {
      if (board.kinds_[k].fixed) continue;
      kindCode[k + 1] = static_cast<int>(codeKind_.size());
      codeKind_.push_back(static_cast<uint8_t>(k + 1));
    }
    // Four bits hold 16 codes, so up to 15 movable kinds plus the empty one; beyond that a slot
    // takes 8 bits.
    bits_ = codeKind_.size() <= 16 ? 4 : 8;
    for (int cell = 0; cell < cells; ++cell) {
      const int c = cell % board.cols_, r = cell / board.cols_;
      for (int s = 0; s < 4; ++s) {
        const int nc = c + kDx[s], nr = r + kDy[s];
        if (nc >= 0 && nr >= 0 && nc < board.cols_ && nr < board.rows_)
          neighbour_[cell * 4 + s] = nc + board.cols_ * nr;
      }
      const auto v = static_cast<unsigned char>(board.cells_[static_cast<size_t>(cell)]);
      if (v && board.kinds_[v - 1].fixed) {
        fixedGrid_[cell] = v;
        // Looking among the fixed pieces is enough, since a piece with an end code is fixed.
        if (checkedEnd(board.kinds_[v - 1].endCode)) checkedEnds_.push_back(cell);
        continue;
      }
      slotOf_[cell] = static_cast<int>(slotCell_.size());
      slotCell_.push_back(cell);
    }
    // A second pass, because slotOf_ must be complete before the neighbours to the right and below
    // can be looked up. The sides keep their order, which the order of the slides depends on.
    for (int cell : slotCell_) {
      std::array<int, 4> around{-1, -1, -1, -1};
      int count = 0;
      for (int s = 0; s < 4; ++s) {
        const int j = neighbour_[cell * 4 + s];
        if (j >= 0 && slotOf_[j] >= 0) around[count++] = slotOf_[j];
      }
      slotNeighbourCount_.push_back(count);
      slotNeighbours_.push_back(around);
    }
    startCodes_.resize(slotCell_.size());
    for (size_t i = 0; i < slotCell_.size(); ++i)
      startCodes_[i] = static_cast<uint8_t>(kindCode[static_cast<unsigned char>(board.cells_[slotCell_[i]])]);
    seen_.assign(static_cast<size_t>(cells) * 2, 0);
    // A walk expands each of a cell's two nodes at most once and pushes at most four entries for
    // it, so 8 per cell plus the start is enough and the pushes need no check.
    stack_.resize(static_cast<size_t>(cells) * 8 + 8);
  }

  // Words needed per board, or 0 when a board does not fit in the largest packed form.
  int wordsNeeded() const {
    const size_t bits = slotCell_.size() * static_cast<size_t>(bits_);
    // Rounded up to whole words and then to the next form: 28 slots of 4 bits are 112 bits and
    // take 2 words, 40 slots are 160 bits, need 3 and take 4. The largest form holds 128 slots of
    // 4 bits or 64 of 8.
    const size_t words = std::max<size_t>(1, (bits + 63) / 64);
    for (int w : {1, 2, 4, 8})
      if (words <= static_cast<size_t>(w)) return w;
    return 0;
  }

  int bitsPerSlot() const { return bits_; }

  template <int W, int Bits>
  SlideSearch run(long long maxStates) {
    SlideSearch out;
    const int slots = static_cast<int>(slotCell_.size());
    constexpr int perWord = 64 / Bits;
    constexpr uint64_t mask = (uint64_t{1} << Bits) - 1;
    auto get = [&](const Packed<W>& p, int slot) {
      return static_cast<int>((p.word[slot / perWord] >> ((slot % perWord) * Bits)) & mask);
    };
    auto put = [&](Packed<W>& p, int slot, uint64_t code) {
      const int shift = (slot % perWord) * Bits;
      uint64_t& w = p.word[slot / perWord];
      // Clears the slot before writing, so that the old code does not mix with the new one.
      w = (w & ~(mask << shift)) | (code << shift);
    };

    // Starts at zero so that bits beyond the last slot are the same in every board; comparing and
    // hashing read whole words.
    Packed<W> first{};
    for (int i = 0; i < slots; ++i) put(first, i, startCodes_[i]);
    std::vector<Packed<W>> states{first};
    // Per state: the state it was reached from, and the slide (from slot, to slot).
    std::vector<int32_t> parent{-1};
    std::vector<uint16_t> slide{0};
    const size_t reserve = static_cast<size_t>(std::min<long long>(maxStates, 1 << 16));
    states.reserve(reserve);
    parent.reserve(reserve);
    slide.reserve(reserve);
    // The visited set keeps the boards themselves, so a lookup touches one place in memory.
    struct Entry {
      Packed<W> board;
      int32_t index;
    };
    // The size stays a power of two, which lets tableMask replace a division. Index -1 marks a
    // free entry.
    std::vector<Entry> table(size_t{1} << 12, Entry{{}, -1});
    size_t tableMask = table.size() - 1;
    // Steps on to the next free entry and does not look for duplicates, so callers ask contains()
    // first.
    auto insert = [&](const Packed<W>& p, int32_t index) {
      size_t h = hashOf(p) & tableMask;
      while (table[h].index >= 0) h = (h + 1) & tableMask;
      table[h] = {p, index};
    };
    auto contains = [&](const Packed<W>& p) {
      // A lookup ends at the first free entry; the table is kept at most half full, so there is
      // one to find.
      for (size_t h = hashOf(p) & tableMask; table[h].index >= 0; h = (h + 1) & tableMask)
        if (table[h].board == p) return true;
      return false;
    };
    insert(first, 0);

    // Per word: the lowest bit of every slot it holds, to find the empty slots without unpacking.
    std::array<uint64_t, W> slotBits{};
    for (int i = 0; i < slots; ++i) slotBits[i / perWord] |= uint64_t{1} << ((i % perWord) * Bits);
    int goal = -1;
    // `states` is both the queue and the record. Boards are tested in the order they were added,
    // so the first solved one needs the fewest slides.
    for (size_t at = 0; at < states.size(); ++at) {
      // A copy, because adding states below may move the array.
      const Packed<W> here = states[at];
      if (solvedWithoutBlockers([&](int slot) { return get(here, slot); })) {
        goal = static_cast<int>(at);
        break;
      }
      for (int w = 0; w < W; ++w) {
        uint64_t any = here.word[w];
        // Folds each slot onto its lowest bit: with 4 bits, 0110 becomes 0111, so the bit is set
        // when the slot holds anything. What leaks in from the slot above reaches just the higher
        // bits, which slotBits masks away.
        for (int k = 1; k < Bits; k <<= 1) any |= any >> k;
        for (uint64_t empty = ~any & slotBits[w]; empty; empty &= empty - 1) {
          // The lowest set bit gives the slot: bit 20 of word 1 with 4-bit slots is 16 + 20 / 4 =
          // 21. Clearing it in the loop header moves on to the next empty slot.
          const int e = w * perWord + std::countr_zero(empty) / Bits;
          const std::array<int, 4>& around = slotNeighbours_[e];
          for (int k = 0; k < slotNeighbourCount_[e]; ++k) {
            const int f = around[k];
            const int code = get(here, f);
            if (!code) continue;
            Packed<W> next = here;
            put(next, e, static_cast<uint64_t>(code));
            put(next, f, 0);
            if (contains(next)) continue;
            // Tested when a new board is about to be stored, so known boards do not count against
            // the limit. The result then carries no moves, even if a solved board is waiting in
            // the queue.
            if (static_cast<long long>(states.size()) >= maxStates) {
              out.aborted = true;
              out.states = static_cast<long long>(states.size());
              return out;
            }
            const auto index = static_cast<int32_t>(states.size());
            states.push_back(next);
            parent.push_back(static_cast<int32_t>(at));
            // Both slots fit in a byte, since the largest packed form holds 128 of them.
            slide.push_back(static_cast<uint16_t>(f << 8 | e));
            // The new board is already in `states`, so rebuilding the table inserts it as well and
            // the plain insert belongs in the other branch. State 2049 doubles the first 4096
            // entries.
            if (states.size() * 2 > table.size()) {
              table.assign(table.size() * 2, Entry{{}, -1});
              tableMask = table.size() - 1;
              for (int32_t k2 = 0; k2 <= index; ++k2) insert(states[static_cast<size_t>(k2)], k2);
            } else {
              insert(next, index);
            }
          }
        }
      }
    }
    out.states = static_cast<long long>(states.size());
    // Reached without a goal when the queue has run dry: every board that slides can reach was
    // tested.
    if (goal < 0) return out;
    out.found = true;
    const int cols = board_.cols_;
    // Follows the parents from the goal back to the start, whose parent is -1, so the slides come
    // out last first and are reversed below. A start that is already solved gives found with no
    // moves.
    for (int k = goal; parent[static_cast<size_t>(k)] >= 0; k = parent[static_cast<size_t>(k)]) {
      const int from = slotCell_[slide[static_cast<size_t>(k)] >> 8],
                to = slotCell_[slide[static_cast<size_t>(k)] & 0xFF];
      out.moves.push_back({from % cols, from / cols, to % cols, to / cols});
    }
    std::reverse(out.moves.begin(), out.moves.end());
    return out;
  }

 private:
  // SlideBoard::solved(true) on the board whose slots hold `codeAt(slot)`.
  template <typename CodeAt>
  bool solvedWithoutBlockers(const CodeAt& codeAt) {
    auto kindAt = [&](int cell) -> int {  // 1 + kind, 0 empty
      const int slot = slotOf_[cell];
      return slot < 0 ? fixedGrid_[cell] : codeKind_[codeAt(slot)];
    };
    // A new stamp makes all earlier marks in seen_ stale without clearing them. When the counter
    // wraps to 0 the marks are wiped and it restarts at 1, because 0 means unvisited.
    if (++stamp_ == 0) {
      std::fill(seen_.begin(), seen_.end(), 0);
      stamp_ = 1;
    }
    const std::vector<SlideBoard::Kind>& kinds = board_.kinds_;
    // The same walk as SlideBoard::solved with blockers treated as empty. The two have to agree,
    // or the search would accept boards that the other test rejects.
    for (int cell : checkedEnds_) {
      const SlideBoard::Kind& start = kinds[fixedGrid_[cell] - 1];
      int key = 0;
      for (int s = 0; s < 4; ++s)
        if (start.ports[s] >= 0) key = start.ports[s];
      size_t top = 0;
      stack_[top++] = cell * 2 + key;
      while (top) {
        const int node = stack_[--top];
        if (seen_[node] == stamp_) continue;
        seen_[node] = stamp_;
        const int here = node >> 1, k = node & 1;
        const Ports& ports = kinds[kindAt(here) - 1].ports;
        for (int s = 0; s < 4; ++s) {
          if (ports[s] != k) continue;
          const int j = neighbour_[here * 4 + s];
          // The border and an empty cell both come out as 0 and leave the port loose.
          const int kind = j < 0 ? 0 : kindAt(j);
          if (!kind) return false;
          const SlideBoard::Kind& next = kinds[kind - 1];
          const int back = next.ports[kOpposite[s]];
          if (next.blocker || back < 0) return false;
          stack_[top++] = j * 2 + back;
        }
      }
    }
    return true;
  }

  // Held by reference, so the board must outlive the searcher and stay unchanged while it runs.
  const SlideBoard& board_;
  int bits_ = 4;
  // Four entries per cell, one per side, with -1 where the board ends.
  std::vector<int> neighbour_;
  // The board byte of a fixed piece, and 0 in the cells that have a slot.
  std::vector<uint8_t> fixedGrid_;
  std::vector<int> slotOf_;
  std::vector<int> slotCell_;
  std::vector<std::array<int, 4>> slotNeighbours_;
  std::vector<int> slotNeighbourCount_;
  std::vector<uint8_t> codeKind_;
  std::vector<uint8_t> startCodes_;
  std::vector<int> checkedEnds_;
  std::vector<uint32_t> seen_;
  std::vector<int> stack_;
  uint32_t stamp_ = 0;
};

// The word count and slot width are template parameters, so the sizes found at run time are
// matched here to one of eight compiled searches. `maxStates` limits the boards stored, not the
// slides tried.
SlideSearch solveSlides(const SlideBoard& start, long long maxStates) {
  SlideSearcher searcher(start);
  const bool narrow = searcher.bitsPerSlot() == 4;
  switch (searcher.wordsNeeded()) {
    case 1: return narrow ? searcher.run<1, 4>(maxStates) : searcher.run<1, 8>(maxStates);
    case 2: return narrow ? searcher.run<2, 4>(maxStates) : searcher.run<2, 8>(maxStates);
    case 4: return narrow ? searcher.run<4, 4>(maxStates) : searcher.run<4, 8>(maxStates);
    case 8: return narrow ? searcher.run<8, 4>(maxStates) : searcher.run<8, 8>(maxStates);
    default: break;
  }
  // More movable cells than any search could walk through: refuse rather than search forever.
  SlideSearch out;
  out.aborted = true;
  return out;
}

}  // namespace levelgen
