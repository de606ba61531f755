#include "tools/levelgen/TileRules.h"

#include "game/grid/TileTables.h"

// The tables come from the game's own tile model; this class only caches them per world for the solvers.
namespace levelgen {

TileRules TileRules::forWorld(int world) {
  TileRules r;
  r.world_ = world;
  const bool fourWayShape3 = TileTables::usesFourWayShape3(world);
  for (int shape = 0; shape < 20; ++shape) {
    for (int side = 0; side < 4; ++side)
      r.unturned_[shape][side] = TileTables::unturnedPortKey(shape, side, fourWayShape3);
    r.rotations_[shape] = TileTables::rotationCount(shape);
    r.endCodes_[shape] = TileTables::endCodeFor(shape, world, 0, 0);
  }
  for (int mask = 0; mask < 16; ++mask) {
    const TileTables::MaskPose pose = TileTables::poseForMask(mask);
    r.maskTable_[mask] = {pose.shape, pose.dir};
  }
  return r;
}

Ports TileRules::ports(int tileID, int dir) const {
  const auto& base = unturned_[shapeOf(tileID)];
  Ports p{};
  for (int s = 0; s < 4; ++s) p[s] = base[((s - dir) % 4 + 4) % 4];
  return p;
}

int TileRules::portMask(int tileID, int dir) const {
  const Ports p = ports(tileID, dir);
  int mask = 0;
  for (int s = 0; s < 4; ++s)
    if (p[s] >= 0) mask |= 1 << s;
  return mask;
}

int TileRules::endCode(int tileID) const {
  // In the tile modes an end code depends on the shape alone; the world's own rule decides it.
  return TileTables::endCodeFor(tileID, world_, 0, 0);
}

int TileRules::endShapeForCode(int code) const {
  for (int s = 0; s < 20; ++s)
    if (endCodes_[s] == code) return s;
  return -1;
}

}  // namespace levelgen
