/*
 * Builds random boards of joined cells and turns them into tiles in their solved pose. Each cell
 * keeps a four-bit mask of its open sides, and setOpen changes both cells of a join together, so
 * neighbours agree on it. randomNet, pathNet and forestNet each start from a net without joins and
 * open them through that method; netTiles then reads the finished net. All chance comes from the
 * caller's Rng, so adding, dropping or reordering a draw changes the boards that follow.
 */
#include "tools/levelgen/Net.h"

#include <algorithm>
#include <numeric>

#include "tools/levelgen/Solver.h"

namespace levelgen {

// A new net has every cell present and no side open; end code -1 stands for the plain end piece.
Net::Net(int cols, int rows)
    : cols_(cols),
      rows_(rows),
      present_(static_cast<size_t>(cols * rows), 1),
      mask_(static_cast<size_t>(cols * rows), 0),
      junction_(static_cast<size_t>(cols * rows), Junction::Joined),
      endCode_(static_cast<size_t>(cols * rows), -1) {}

int Net::neighbour(int i, int s) const {
  const int c = colOf(i) + kDx[s], r = rowOf(i) + kDy[s];
  if (c < 0 || r < 0 || c >= cols_ || r >= rows_) return -1;
  return index(c, r);
}

// Removing a cell closes its joins through setOpen, which clears the neighbours' bits too; they
// would otherwise stay open toward a hole. Putting the cell back does not bring the joins back.
void Net::setPresent(int i, bool on) {
  present_[i] = on ? 1 : 0;
  if (!on)
    for (int s = 0; s < 4; ++s) setOpen(i, s, false);
}

int Net::degree(int i) const { return __builtin_popcount(mask_[i]); }

bool Net::setOpen(int i, int s, bool on) {
  const int j = neighbour(i, s);
  if (j < 0) return false;
  if (on) {
    // Opening side 0 of cell 0 sets bit 0 there and bit 2 in cell 1. Presence is not checked here,
    // so callers must do it before they open a join.
    mask_[i] |= 1 << s;
    mask_[j] |= 1 << kOpposite[s];
  } else {
    mask_[i] &= ~(1 << s);
    mask_[j] &= ~(1 << kOpposite[s]);
  }
  return true;
}

// The junction counts only when all four sides are open; any other cell has the single segment 0.
// For a crossing, sides 0 and 2 are segment 1, sides 1 and 3 segment 0.
int Net::segment(int i, int s) const {
  if (mask_[i] != 15) return 0;
  switch (junction_[i]) {
    case Junction::Joined: return 0;
    case Junction::Crossing: return (s == 0 || s == 2) ? 1 : 0;
    case Junction::CornersRightUp: return (s == 0 || s == 3) ? 1 : 0;
    case Junction::CornersRightDown: return (s == 0 || s == 1) ? 1 : 0;
  }
  return 0;
}

// Union-find over two nodes per cell, i * 2 + segment, so the two lines of a crossing in cell 3
// are nodes 6 and 7 and stay apart unless they meet elsewhere. Roots are then renamed to 0, 1, 2
// in the order they are met, and nodes without an open side keep -1.
std::vector<int> Net::lineIds() const {
  const int n = size() * 2;
  std::vector<int> parent(n);
  std::iota(parent.begin(), parent.end(), 0);
  auto find = [&](int x) {
    while (parent[x] != x) x = parent[x] = parent[parent[x]];
    return x;
  };
  for (int i = 0; i < size(); ++i)
    for (int s = 0; s < 2; ++s)  // right and down cover every join once
      if (open(i, s)) {
        const int j = neighbour(i, s);
        parent[find(i * 2 + segment(i, s))] = find(j * 2 + segment(j, kOpposite[s]));
      }
  std::vector<int> ids(n, -1), rename(n, -1);
  int next = 0;
  for (int i = 0; i < size(); ++i)
    for (int s = 0; s < 4; ++s)
      if (open(i, s)) {
        const int node = i * 2 + segment(i, s);
        const int root = find(node);
        if (rename[root] < 0) rename[root] = next++;
        ids[node] = rename[root];
      }
  return ids;
}

Net randomNet(int cols, int rows, const std::vector<bool>& holes, int openPercent, Rng& rng, int joinEndsPercent) {
  Net net(cols, rows);
  for (int i = 0; i < net.size(); ++i)
    if (i < static_cast<int>(holes.size()) && holes[i]) net.setPresent(i, false);
  for (int i = 0; i < net.size(); ++i) {
    if (!net.present(i)) continue;
    // Looking only right and down rolls once for each join; all four sides would give every join
    // two chances.
    for (int s = 0; s < 2; ++s) {
      const int j = net.neighbour(i, s);
      if (j >= 0 && net.present(j) && rng.chance(openPercent)) net.setOpen(i, s, true);
    }
  }
  // Runs after all the rolls, when it is known which cells stayed alone. The mask is read afresh
  // for each cell, so one that was just joined by an earlier cell is skipped.
  for (int i = 0; i < net.size(); ++i) {
    if (!net.present(i) || net.mask(i) != 0) continue;
    std::vector<int> sides;
    for (int s = 0; s < 4; ++s) {
      const int j = net.neighbour(i, s);
      if (j >= 0 && net.present(j)) sides.push_back(s);
    }
    if (sides.empty()) {
      net.setPresent(i, false);
    } else {
      net.setOpen(i, rng.pick(sides), true);
    }
  }
  for (int i = 0; i < net.size(); ++i) {
    // The degree is read as the pass goes on: a join added for an earlier cell can raise this one
    // to two, and then no chance is drawn for it.
    if (!net.present(i) || net.degree(i) != 1 || !rng.chance(joinEndsPercent)) continue;
    std::vector<int> sides;
    for (int s = 0; s < 4; ++s) {
      const int j = net.neighbour(i, s);
      if (j >= 0 && net.present(j) && !net.open(i, s)) sides.push_back(s);
    }
    if (!sides.empty()) net.setOpen(i, rng.pick(sides), true);
  }
  return net;
}

std::vector<int> hamiltonianPath(int cols, int rows, Rng& rng) {
  const int n = cols * rows;
  std::vector<int> path;
  path.reserve(n);
  // The starting serpentine runs left to right on even rows and back on odd ones; 3 by 2 gives 0 1
  // 2 5 4 3.
  for (int r = 0; r < rows; ++r)
    for (int k = 0; k < cols; ++k) path.push_back((r % 2 == 0 ? k : cols - 1 - k) + r * cols);
  if (n < 3) return path;
  std::vector<int> pos(n);
  auto reindex = [&](int from, int to) {
    for (int k = from; k < to; ++k) pos[path[k]] = k;
  };
  reindex(0, n);
  const int steps = 20 * n + 200;
  for (int step = 0; step < steps; ++step) {
    // The step below works only on the front, so turning the path around about half the time lets
    // both ends move. pos must be rebuilt, as every cell changes its place.
    if (rng.below(2)) {
      std::reverse(path.begin(), path.end());
      reindex(0, n);
    }
    // Backbite at the front: join the end to a grid neighbour x and drop the join just before x.
    const int end = path[0];
    const int c = end % cols, r = end / cols;
    const int s = rng.below(4);
    const int nc = c + kDx[s], nr = r + kDy[s];
    if (nc < 0 || nr < 0 || nc >= cols || nr >= rows) continue;
    const int k = pos[nc + nr * cols];
    // At k = 1 the neighbour is already next on the path, and there is no join to drop.
    if (k <= 1) continue;
    // From 0 1 2 5 4 3, end 0 picks cell 3 at k = 5; reversing the first five gives 4 5 2 1 0 3,
    // where each step is still between grid neighbours. Only those k places need a new index.
    std::reverse(path.begin(), path.begin() + k);
    reindex(0, k);
  }
  return path;
}

Net pathNet(int cols, int rows, const std::vector<int>& order, int minRun, int maxRun, Rng& rng) {
  Net net(cols, rows);
  const int n = static_cast<int>(order.size());
  int at = 0;
  while (at < n) {
    int run = rng.range(minRun, maxRun);
    // Also cuts a run that would pass the end. With 10 cells and runs of 3 to 5, a run of 5 and
    // then one of 4 would leave 1 cell, so the second becomes 5. The last run can thus be longer
    // than maxRun.
    if (n - (at + run) < minRun) run = n - at;
    for (int k = at; k + 1 < at + run; ++k) {
      const int a = order[k], b = order[k + 1];
      for (int s = 0; s < 4; ++s)
        if (net.neighbour(a, s) == b) net.setOpen(a, s, true);
    }
    at += run;
  }
  return net;
}

Net forestNet(int cols, int rows, int parts, int minCells, Rng& rng) {
  Net net(cols, rows);
  const int n = net.size();
  // Random spanning tree: join cells along shuffled edges when they are not yet connected.
  std::vector<std::pair<int, int>> edges;
  for (int i = 0; i < n; ++i)
    for (int s = 0; s < 2; ++s)
      if (net.neighbour(i, s) >= 0) edges.push_back({i, s});
  rng.shuffle(edges);
  std::vector<int> parent(n);
  std::iota(parent.begin(), parent.end(), 0);
  auto find = [&](int x) {
    while (parent[x] != x) x = parent[x] = parent[parent[x]];
    return x;
  };
  std::vector<std::pair<int, int>> tree;
  for (auto [i, s] : edges) {
    const int a = find(i), b = find(net.neighbour(i, s));
    // Cells already connected would close a loop, so the edge is dropped; what remains is a tree
    // in which each join, once cut, splits its part in two.
    if (a == b) continue;
    parent[a] = b;
    net.setOpen(i, s, true);
    tree.push_back({i, s});
  }
  // Cut joins whose removal leaves both sides at least minCells large.
  auto sizeFrom = [&](int start) {
    std::vector<char> seen(n, 0);
    std::vector<int> stack{start};
    seen[start] = 1;
    int count = 0;
    while (!stack.empty()) {
      const int i = stack.back();
      stack.pop_back();
      ++count;
      for (int s = 0; s < 4; ++s)
        if (net.open(i, s)) {
          const int j = net.neighbour(i, s);
          if (!seen[j]) {
            seen[j] = 1;
            stack.push_back(j);
          }
        }
    }
    return count;
  };
  rng.shuffle(tree);
  int pieces = 1;
  for (auto [i, s] : tree) {
    if (pieces >= parts) break;
    const int j = net.neighbour(i, s);
    net.setOpen(i, s, false);
    // The cut is made first and measured after, then undone if either side is too small: with
    // minCells 4, a part of 10 may split 4 and 6 but not 3 and 7. If too few cuts fit, the net
    // ends with fewer than the wanted parts.
    if (sizeFrom(i) >= minCells && sizeFrom(j) >= minCells) {
      ++pieces;
    } else {
      net.setOpen(i, s, true);
    }
  }
  return net;
}

namespace {

// The first shape (and turn) whose lines match the wanted ports, or shape -1.
ShapeDir shapeFor(const TileRules& rules, const Ports& wanted) {
  for (int shape = 0; shape < 20; ++shape) {
    // Of the end pieces only the plain one is considered; coloured ends are chosen by code in
    // netTiles.
    if (rules.isEnd(shape) && shape != rules.shapeForMask(1).shape) continue;
    for (int d = 0; d < rules.rotations(shape); ++d)
      if (sameArrangement(rules.ports(shape, d), wanted)) return {shape, d};
  }
  return {-1, 0};
}

}  // namespace

std::vector<LevelTile> netTiles(const Net& net, const TileRules& rules, int family) {
  std::vector<LevelTile> tiles;
  for (int i = 0; i < net.size(); ++i) {
    if (!net.present(i) || net.mask(i) == 0) continue;
    ShapeDir sd = rules.shapeForMask(net.mask(i));
    if (net.degree(i) == 1 && net.endCode(i) >= 0) {
      const int shape = rules.endShapeForCode(net.endCode(i));
      // Only the shape is replaced and the turn found for the plain end is kept, so the coloured
      // ends must open to the same side at the same turn.
      if (shape >= 0) sd.shape = shape;
    } else if (net.mask(i) == 15 && net.junction(i) != Junction::Joined) {
      Ports wanted{};
      for (int s = 0; s < 4; ++s) wanted[s] = net.segment(i, s);
      sd = shapeFor(rules, wanted);
    }
    LevelTile t;
    t.col = net.colOf(i);
    t.row = net.rowOf(i);
    // Each family spans 20 ids: family 2 with shape 3 is tile 43.
    t.tileID = family * 20 + sd.shape;
    t.dir = sd.dir;
    t.solutionDir = sd.dir;
    tiles.push_back(t);
  }
  return tiles;
}

}  // namespace levelgen
