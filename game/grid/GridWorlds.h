#pragma once
// World-index ranges that the grid rules switch on. Worlds come in groups of four difficulties of one mode; a few
// rules test the world rather than the game type, so the ranges are named here once.

namespace GridWorlds {

constexpr bool inRange(int world, int first, int last) { return world >= first && world <= last; }

constexpr bool isPipeWorld(int world) { return inRange(world, 17, 24); }          // the two pipe modes
constexpr bool isSlideWorld(int world) { return inRange(world, 25, 28); }
constexpr bool isNumberMazeWorld(int world) { return inRange(world, 29, 32); }
constexpr bool isCrossPathWorld(int world) { return inRange(world, 33, 36); }
constexpr bool isOneLineWorld(int world) { return inRange(world, 37, 40); }
constexpr bool isColorConnectWorld(int world) { return inRange(world, 41, 44); }
constexpr bool isBlocksWorld(int world) { return inRange(world, 45, 48); }
constexpr bool isSplitWorld(int world) { return inRange(world, 13, 16); }
constexpr bool isColorLoopsWorld(int world) { return inRange(world, 9, 12); }
// Every world of a named mode other than the plain loops (the tile modes and the boards).
constexpr bool isModeWorld(int world) { return inRange(world, 5, 48); }
// The path-drawing boards and the cross-path board (no hint frame, own looks).
constexpr bool isBoardModeWorld(int world) { return inRange(world, 29, 44); }
// The loop worlds outside any mode page (world 0 and 49..52) plus the first mode, "Loops".
constexpr bool isPlainLoopWorld(int world) { return world < 5 || world > 48; }

}  // namespace GridWorlds
