// Counting Color Connect fillings by sweeping a frontier over the board (row after row, cell after cell).
//
// What the processed cells leave for the rest is the frontier: the edges below the cells of the row above that
// are not processed yet, the edges below the processed cells of this row, and the one edge into the next cell.
// Each edge is empty, an end of a line hanging from a dot of colour k, or one end of a piece of line that touches
// no dot yet. Pieces cannot cross, so their two ends pair up like brackets: "(" and ")" say which end goes with
// which. The counter keeps a map from frontier to the number of ways the processed cells reach it (saturating
// at the cap); a cell takes its two incoming edges (from the left and from above) and gives out its two outgoing
// ones (to the right and below):
//  - a dot takes exactly one edge: joining an end of its colour finishes the line, joining a piece gives the
//    piece's other end its colour, joining another colour is no filling;
//  - any other cell takes exactly two: two ends of one piece would close a loop, two pieces become one, a piece
//    and a coloured end pass the colour on to the piece's other end, two ends of one colour finish the line and
//    of two colours are no filling.
// After the last cell the frontier must be empty.
#include "tools/levelgen/modes/ColorLinesFrontier.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace levelgen {
namespace {

// A frontier packs into two words, five bits an edge: edges 0-11 in the low word, 12-21 in the high word's low
// 50 bits; the high word's top 14 bits hold the state's count (never 0, so a zero word pair is a free slot).
constexpr int kBits = 5;
constexpr int kLowEdges = 12;
constexpr int kMaxEdges = 22;
constexpr int kCountShift = 50;
constexpr uint64_t kEdgeMask = (uint64_t{1} << kBits) - 1;
constexpr uint64_t kHighKeyMask = (uint64_t{1} << kCountShift) - 1;
constexpr int kMaxCap = (1 << (64 - kCountShift)) - 1;

constexpr uint8_t kNone = 0;
constexpr uint8_t kOpen = 1;
constexpr uint8_t kClose = 2;
constexpr uint8_t kColour0 = 3;
constexpr int kMaxColours = (1 << kBits) - kColour0;

struct Entry {
  uint64_t lo = 0;
  uint64_t hi = 0;
};

// Open addressing with linear probing, kept at most half full. The table outgrows the caches at 14 cells across,
// so an added state waits in a short queue while its slot is fetched from memory.
class StateTable {
 public:
  explicit StateTable(int cap) : cap_(cap) { slots_.resize(1024); }

  // The states added so far, once `settle` has placed those still queued.
  size_t size() const { return size_; }

  void add(uint64_t lo, uint64_t hiKey, int count) {
    const uint64_t h = hash(lo, hiKey);
    __builtin_prefetch(&slots_[h & (slots_.size() - 1)]);
    Pending& slot = queue_[queued_++ % kQueue];
    if (queued_ > kQueue) place(slot);
    slot = {lo, hiKey, h, count};
  }

  void settle() {
    const size_t first = queued_ > kQueue ? queued_ - kQueue : 0;
    for (size_t i = first; i < queued_; ++i) place(queue_[i % kQueue]);
    queued_ = 0;
  }

  // Hands every state to `visit(lo, hiKey, count)` and empties the table.
  template <class Visit>
  void drain(Visit&& visit) {
    for (Entry& e : slots_) {
      if (e.hi == 0) continue;
      visit(e.lo, e.hi & kHighKeyMask, static_cast<int>(e.hi >> kCountShift));
      e = Entry{};
    }
    size_ = 0;
  }

  // The count of one state (0 when absent).
  int countOf(uint64_t lo, uint64_t hiKey) const {
    for (size_t at = hash(lo, hiKey) & (slots_.size() - 1);; at = (at + 1) & (slots_.size() - 1)) {
      const Entry& e = slots_[at];
      if (e.hi == 0) return 0;
      if (e.lo == lo && (e.hi & kHighKeyMask) == hiKey) return static_cast<int>(e.hi >> kCountShift);
    }
  }

 private:
  static constexpr size_t kQueue = 16;
  struct Pending {
    uint64_t lo, hiKey, hash;
    int count;
  };

  static uint64_t hash(uint64_t lo, uint64_t hi) {
    uint64_t h = lo ^ (hi * 0x9E3779B97F4A7C15ull);
    h = (h ^ (h >> 33)) * 0xFF51AFD7ED558CCDull;
    h = (h ^ (h >> 33)) * 0xC4CEB9FE1A85EC53ull;
    return h ^ (h >> 33);
  }

  void place(const Pending& p) {
    if ((size_ + 1) * 2 > slots_.size()) grow();
    for (size_t at = p.hash & (slots_.size() - 1);; at = (at + 1) & (slots_.size() - 1)) {
      Entry& e = slots_[at];
      if (e.hi == 0) {
        e.lo = p.lo;
        e.hi = p.hiKey | (static_cast<uint64_t>(p.count) << kCountShift);
        ++size_;
        return;
      }
      if (e.lo == p.lo && (e.hi & kHighKeyMask) == p.hiKey) {
        const int sum = std::min(cap_, static_cast<int>(e.hi >> kCountShift) + p.count);
        e.hi = p.hiKey | (static_cast<uint64_t>(sum) << kCountShift);
        return;
      }
    }
  }

  void grow() {
    std::vector<Entry> old(slots_.size() * 2);
    old.swap(slots_);
    for (const Entry& e : old) {
      if (e.hi == 0) continue;
      size_t at = hash(e.lo, e.hi & kHighKeyMask) & (slots_.size() - 1);
      while (slots_[at].hi != 0) at = (at + 1) & (slots_.size() - 1);
      slots_[at] = e;
    }
  }

  int cap_;
  std::vector<Entry> slots_;
  size_t size_ = 0;
  Pending queue_[kQueue];
  size_t queued_ = 0;
};

void unpack(uint64_t lo, uint64_t hi, uint8_t* edges, int count) {
  for (int i = 0; i < count; ++i) {
    const uint64_t word = i < kLowEdges ? lo >> (kBits * i) : hi >> (kBits * (i - kLowEdges));
    edges[i] = static_cast<uint8_t>(word & kEdgeMask);
  }
}

std::pair<uint64_t, uint64_t> pack(const uint8_t* edges, int count) {
  uint64_t lo = 0, hi = 0;
  for (int i = 0; i < count; ++i) {
    if (i < kLowEdges)
      lo |= static_cast<uint64_t>(edges[i]) << (kBits * i);
    else
      hi |= static_cast<uint64_t>(edges[i]) << (kBits * (i - kLowEdges));
  }
  return {lo, hi};
}

// The other end of the piece whose end is at `at`: brackets nest, coloured ends and empty edges lie between.
int partnerOf(const uint8_t* edges, int at, int count) {
  int depth = 0;
  if (edges[at] == kOpen) {
    for (int i = at + 1; i < count; ++i) {
      if (edges[i] == kOpen) ++depth;
      if (edges[i] == kClose && depth-- == 0) return i;
    }
  } else {
    for (int i = at - 1; i >= 0; --i) {
      if (edges[i] == kClose) ++depth;
      if (edges[i] == kOpen && depth-- == 0) return i;
    }
  }
  return -1;
}

bool isPiece(uint8_t e) { return e == kOpen || e == kClose; }

}  // namespace

FrontierCount countFillingsByFrontier(const DotBoard& board, int cap, long long maxStates) {
  FrontierCount out;
  const int cells = board.cols * board.rows;
  const int colours = static_cast<int>(board.dots.size());
  // Sweep across the narrower side: the frontier is one edge longer than a row.
  const bool turned = board.rows < board.cols;
  const int width = turned ? board.rows : board.cols;
  const int height = turned ? board.cols : board.rows;
  if (board.cols <= 0 || board.rows <= 0 || width + 1 > kMaxEdges || colours > kMaxColours) {
    out.unanswered = true;
    return out;
  }
  cap = std::clamp(cap, 1, kMaxCap);
  // The edge symbol of each cell's dot (kNone for a cell without one), in sweep order.
  std::vector<uint8_t> dot(static_cast<size_t>(cells), kNone);
  for (int k = 0; k < colours; ++k) {
    for (const int cell : {board.dots[static_cast<size_t>(k)].first, board.dots[static_cast<size_t>(k)].second}) {
      if (cell < 0 || cell >= cells) {
        out.unanswered = true;
        return out;
      }
      const int c = cell % board.cols, r = cell / board.cols;
      const size_t at = static_cast<size_t>(turned ? r + c * width : c + r * width);
      if (dot[at] != kNone) {
        out.unanswered = true;
        return out;
      }
      dot[at] = static_cast<uint8_t>(kColour0 + k);
    }
  }

  const int edgeCount = width + 1;
  StateTable current(cap), next(cap);
  current.add(0, 0, 1);
  current.settle();
  uint8_t edges[kMaxEdges];
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) {
      const uint8_t mine = dot[static_cast<size_t>(c + r * width)];
      const bool right = c + 1 < width, down = r + 1 < height;
      // The edge from the left is edges[c], the one from above edges[c + 1]; they are replaced by the one
      // below (edges[c]) and the one to the right (edges[c + 1]).
      out.steps += static_cast<long long>(current.size());
      current.drain([&](uint64_t lo, uint64_t hi, int count) {
        unpack(lo, hi, edges, edgeCount);
        if (c == 0 && r > 0) {
          // A new row: the last row's edge out to the right is empty; the edge into the first cell is too.
          for (int i = edgeCount - 1; i > 0; --i) edges[i] = edges[i - 1];
          edges[0] = kNone;
        }
        const uint8_t left = edges[c], up = edges[c + 1];
        const auto emit = [&](uint8_t below, uint8_t toRight) {
          edges[c] = below;
          edges[c + 1] = toRight;
          const auto [nlo, nhi] = pack(edges, edgeCount);
          next.add(nlo, nhi, count);
        };
        if (mine != kNone) {
          if (left != kNone && up != kNone) return;
          if (left == kNone && up == kNone) {
            if (down) emit(mine, kNone);
            if (right) emit(kNone, mine);
            return;
          }
          const int at = left != kNone ? c : c + 1;
          const uint8_t in = edges[at];
          if (isPiece(in)) {
            edges[partnerOf(edges, at, edgeCount)] = mine;
          } else if (in != mine) {
            return;
          }
          emit(kNone, kNone);
          return;
        }
        if (left == kNone && up == kNone) {
          if (down && right) emit(kOpen, kClose);
          return;
        }
        if (left == kNone || up == kNone) {
          const uint8_t in = left != kNone ? left : up;
          if (down) emit(in, kNone);
          if (right) emit(kNone, in);
          return;
        }
        if (isPiece(left) && isPiece(up)) {
          // "()" is one piece: a loop. ")(" are two pieces whose far ends now pair up as they are; "((" and "))"
          // join two pieces whose far ends are the inner one's partner and the outer one's.
          if (left == kOpen && up == kClose) return;
          if (left == kOpen && up == kOpen) edges[partnerOf(edges, c + 1, edgeCount)] = kOpen;
          if (left == kClose && up == kClose) edges[partnerOf(edges, c, edgeCount)] = kClose;
        } else if (isPiece(left)) {
          edges[partnerOf(edges, c, edgeCount)] = up;
        } else if (isPiece(up)) {
          edges[partnerOf(edges, c + 1, edgeCount)] = left;
        } else if (left != up) {
          return;
        }
        emit(kNone, kNone);
      });
      next.settle();
      out.peakStates = std::max(out.peakStates, static_cast<long long>(next.size()));
      std::swap(current, next);
      if (current.size() == 0) return out;
      if (maxStates > 0 && out.peakStates > maxStates) {
        out.unanswered = true;
        return out;
      }
    }
  }
  // Every edge out of the last row and column was refused, so only the empty frontier can be left.
  out.solutions = current.countOf(0, 0);
  return out;
}

DotCount solveFillings(const DotBoard& board, int cap) {
  DotCount count = countFillings(board, cap, 100000);
  if (!count.aborted) return count;
  const auto answer = [&count](const FrontierCount& sweep) {
    count.solutions = sweep.solutions;
    count.nodes += sweep.steps;
    count.peakStates = sweep.peakStates;
    count.aborted = false;
    return count;
  };
  // Cheap when the frontier stays small; given up early when it does not.
  const FrontierCount small = countFillingsByFrontier(board, cap, 5000);
  if (!small.unanswered) return answer(small);
  const long long searched = count.nodes + small.steps;
  count = countFillingsRestarting(board, cap, 1500000);
  count.nodes += searched;
  if (!count.aborted) return count;
  // Ten million states take about a gigabyte (two tables of 16-byte slots, at most half full); random 14 x 14
  // boards need up to 8.5 million. A wider open board (a broken level file) gets the searches' "gave up".
  const FrontierCount sweep = countFillingsByFrontier(board, cap, 10000000);
  return sweep.unanswered ? count : answer(sweep);
}

}  // namespace levelgen
