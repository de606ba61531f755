#pragma once
// The worlds that the grid rules switch on, named once: each asks the world's game type (or its traits row), so
// no world number is written here and a world moved to another mode follows its type.
#include <cstddef>
#include <string_view>

#include "game/data/WorldTables.h"

namespace GridWorlds {

inline bool isOfType(int world, GameType type) { return gameTypeOfWorld(world) == type; }

inline bool isPipeWorld(int world) {  // the two pipe modes
  return isOfType(world, GameType::PipeLoops) || isOfType(world, GameType::PipeConnect);
}
inline bool isSlideWorld(int world) { return isOfType(world, GameType::Slide); }
inline bool isNumberMazeWorld(int world) { return isOfType(world, GameType::NumberMaze); }
inline bool isCrossPathWorld(int world) { return isOfType(world, GameType::CrossPath); }
inline bool isOneLineWorld(int world) { return isOfType(world, GameType::OneLine); }
inline bool isColorConnectWorld(int world) { return isOfType(world, GameType::ColorConnect); }
inline bool isBlocksWorld(int world) { return isOfType(world, GameType::Blocks); }
inline bool isSplitWorld(int world) { return isOfType(world, GameType::Split); }
inline bool isColorLoopsWorld(int world) { return isOfType(world, GameType::ColorLoops); }
// The loop worlds outside any mode page and the first mode, "Loops" (and any index outside the registry).
inline bool isPlainLoopWorld(int world) { return isOfType(world, GameType::Loops) || isOfType(world, GameType::None); }
// The four worlds of the "Loops" mode page. The plain loop worlds around them (the first world and the four after
// the last mode) share their game type but have no mode name.
inline bool isLoopsModeWorld(int world) {
  return isOfType(world, GameType::Loops) && std::string_view(modeNames[static_cast<std::size_t>(world)]) != "-";
}
// Every world of a named mode other than the plain loops (the tile modes and the boards).
inline bool isModeWorld(int world) { return !isPlainLoopWorld(world); }
// The path-drawing boards and the cross-path board (no hint frame, own looks).
inline bool isBoardModeWorld(int world) {
  const BoardKind board = traitsOfWorld(world).board;
  return board == BoardKind::PathDrawing || board == BoardKind::Expand;
}

}  // namespace GridWorlds
