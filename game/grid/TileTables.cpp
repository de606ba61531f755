#include "game/grid/TileTables.h"

#include "game/grid/GridWorlds.h"

namespace TileTables {
namespace {

constexpr int X = kNoPort;

// Ports per shape on the unturned sides right, down, left, up. Shapes 3 and 4 hold the three-way / four-way
// variant; the other variant is patched in by unturnedPortKey.
constexpr int kPorts[kShapeCount][4] = {
    {X, 0, X, X},  // 0 end piece
    {0, X, 0, X},  // 1 straight
    {0, X, 0, 0},  // 2 three-way
    {0, X, 0, 0},  // 3 three-way (four-way in the other variant)
    {0, 0, 0, 0},  // 4 four-way (no ports in the other variant)
    {0, 0, 0, 0},  // 5 four-way
    {0, X, 0, 0},  // 6 three-way
    {0, 0, 0, 0},  // 7 four-way
    {X, 0, 0, X},  // 8 corner
    {1, 0, 0, 1},  // 9 two corners: right-up is segment 1, down-left segment 0
    {X, 0, 0, 0},  // 10 three-way
    {0, 0, 0, 0},  // 11 four-way
    {0, 0, 0, 0},  // 12 four-way
    {0, 0, 0, 0},  // 13 four-way
    {1, 0, 1, 0},  // 14 crossing: right-left is segment 1, down-up segment 0
    {X, 0, X, X},  // 15 end piece
    {X, 0, X, X},  // 16 end piece
    {X, 0, X, X},  // 17 end piece
    {0, 0, 0, 0},  // 18 four-way
    {0, 0, 0, 0},  // 19 four-way
};

constexpr int kRotations[kShapeCount] = {4, 2, 4, 4, 2, 2, 4, 2, 4, 4, 4, 2, 2, 1, 1, 4, 4, 4, 4, 4};

constexpr MaskPose kMaskPoses[16] = {
    {0, -1}, {0, 3}, {0, 0}, {8, 3},  {0, 1}, {1, 0},  {8, 0},  {10, 3},
    {0, 2},  {8, 2}, {1, 1}, {10, 2}, {8, 1}, {10, 1}, {10, 0}, {13, 0},
};

int positiveMod(int value, int modulus) {
  const int r = value % modulus;
  return r < 0 ? r + modulus : r;
}

}  // namespace

int shapeOf(int tileID) { return positiveMod(tileID, kShapeCount); }

int familyOf(int tileID) { return (tileID - shapeOf(tileID)) / kShapeCount; }

int wrapSide(int side) { return positiveMod(side, 4); }

int oppositeSide(int side) { return wrapSide(side + 2); }

int sideColumnOffset(int side) {
  static constexpr int kDx[4] = {1, 0, -1, 0};
  return kDx[wrapSide(side)];
}

int sideRowOffset(int side) {
  static constexpr int kDy[4] = {0, 1, 0, -1};
  return kDy[wrapSide(side)];
}

bool usesFourWayShape3(int world) {
  return GridWorlds::isNumberMazeWorld(world) || GridWorlds::isOneLineWorld(world) ||
         GridWorlds::isColorConnectWorld(world);
}

int unturnedPortKey(int shape, int unturnedSide, bool fourWayShape3) {
  if (shape < 0 || shape >= kShapeCount || unturnedSide < 0 || unturnedSide > 3) return kNoPort;
  if (fourWayShape3) {
    if (shape == 3) return 0;
    if (shape == 4) return kNoPort;
  }
  return kPorts[shape][unturnedSide];
}

int turnedPortKey(int shape, int dir, int side, bool fourWayShape3) {
  if (side < 0 || side > 3) return kNoPort;
  return unturnedPortKey(shape, positiveMod(side - dir, 4), fourWayShape3);
}

int rotationCount(int shape) { return kRotations[shapeOf(shape)]; }

MaskPose poseForMask(int mask) { return kMaskPoses[mask & 15]; }

int endCodeFor(int tileID, int world, int mapID, unsigned launchSeed) {
  const int shape = shapeOf(tileID);
  if (GridWorlds::isNumberMazeWorld(world) || GridWorlds::isOneLineWorld(world)) {
    if (shape != 0) return kNoEnd;
    return 17 + static_cast<int>((launchSeed + static_cast<unsigned>(mapID)) % 6u);
  }
  if (GridWorlds::isColorConnectWorld(world)) {
    if (shape != 0) return kNoEnd;
    const int family = familyOf(tileID);
    return (family >= 11 && family <= 30) ? family + 7 : 17;
  }
  switch (shape) {
    case 0: return 2;
    case 15: return 3;
    case 16: return 15;
    case 17: return 17;
    default: return kNoEnd;
  }
}

int neutralTagFor(int world) { return GridWorlds::isNumberMazeWorld(world) ? 16 : 2; }

bool turnsMatch(int shape, int dirA, int dirB) {
  switch (shapeOf(shape)) {
    case 13:
    case 14: return true;
    case 1:
    case 4:
    case 5:
    case 7:
    case 11:
    case 12: return positiveMod(dirA, 2) == positiveMod(dirB, 2);
    default: return dirA == dirB;
  }
}

}  // namespace TileTables
