#pragma once
// The tile rules the generators and solvers work with: ports per shape and turn, rotation counts, end codes
// and the port-mask table, for one world (the port variant and the end codes depend on the world).
#include <array>

namespace levelgen {

// Port key on each turned side (0 right, 1 down, 2 left, 3 up): -1 none, else 0 or 1 (the segment).
using Ports = std::array<int, 4>;

struct ShapeDir {
  int shape = 0;
  int dir = 0;
};

class TileRules {
 public:
  // The rules as the game applies them in world `world`.
  static TileRules forWorld(int world);

  Ports ports(int tileID, int dir) const;
  // Bit s set when turned side s has a port.
  int portMask(int tileID, int dir) const;
  int rotations(int tileID) const { return rotations_[shapeOf(tileID)]; }
  int endCode(int tileID) const;
  bool isEnd(int tileID) const { return endCode(tileID) != -1; }
  // The piece whose open sides are `mask` (bit s = side s), with its turn.
  ShapeDir shapeForMask(int mask) const { return maskTable_[mask & 15]; }
  // The end piece shape whose end code is `code` in this world, or -1.
  int endShapeForCode(int code) const;
  int world() const { return world_; }

  static int shapeOf(int tileID) { return ((tileID % 20) + 20) % 20; }
  static int familyOf(int tileID) { return tileID / 20; }

 private:
  int world_ = 0;
  std::array<std::array<int, 4>, 20> unturned_{};
  std::array<int, 20> rotations_{};
  std::array<int, 20> endCodes_{};  // by shape, for family 0
  std::array<ShapeDir, 16> maskTable_{};
};

}  // namespace levelgen
