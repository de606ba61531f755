#pragma once
// The fixed tables of the tile model: which sides of each shape carry ports, how many distinct turns a shape
// has, which shape and turn a set of open sides makes, and the end codes of fixed line ends.
//
// Sides: 0 right (column + 1), 1 down (row + 1), 2 left (column - 1), 3 up (row - 1). A clockwise quarter turn
// carries side s to (s + 1) mod 4. A tile ID is family * 20 + shape.

namespace TileTables {

constexpr int kShapeCount = 20;
constexpr int kNoPort = -1;
constexpr int kNoEnd = -1;

// Shape (0..19) and family of a tile ID; safe for any int.
int shapeOf(int tileID);
int familyOf(int tileID);

// Side arithmetic, always in 0..3 for any int.
int wrapSide(int side);
int oppositeSide(int side);
// Cell offset of the neighbour on `side` (rows grow downward).
int sideColumnOffset(int side);
int sideRowOffset(int side);

// The port variant with a four-way shape 3 and a blank shape 4 serves the number, one-line and colour-line worlds.
bool usesFourWayShape3(int world);

// Port key (0 or 1) of `shape` on its unturned side, or kNoPort. Ports with the same key form one segment.
int unturnedPortKey(int shape, int unturnedSide, bool fourWayShape3);
// Port key on side `side` of the shape turned `dir` clockwise quarter turns (any dir, including -1).
int turnedPortKey(int shape, int dir, int side, bool fourWayShape3);

// How many distinct turns the player can cycle the shape through (1, 2 or 4).
int rotationCount(int shape);

// The piece made by a set of open sides (bit s = side s): shape and turn. Mask 0 is the lone block cell,
// turn -1. Masks outside 0..15 use their low four bits.
struct MaskPose {
  int shape;
  int dir;
};
MaskPose poseForMask(int mask);

// End code of a tile ID in a world (kNoEnd for pieces that are not fixed line ends). The number and one-line
// worlds draw their single colour from the launch seed and the map, so a map keeps it within a launch.
int endCodeFor(int tileID, int world, int mapID, unsigned launchSeed);
// Colour tag a tile that is not a line end starts with.
int neutralTagFor(int world);

// Pieces that look the same after a half turn compare turns by parity; shapes 13 and 14 ignore the turn.
bool turnsMatch(int shape, int dirA, int dirB);

}  // namespace TileTables
