#pragma once
// Builds the board node of a map for a new play.
class GameMap;

namespace tl {
class Node;
}

// Prepares `map` for a play of `gameType` and answers its board node (the map keeps it as its board), sized
// to the tile grid; `animate` lets the tiles pop in. Null when the map has no cells.
tl::Node* buildBoardFor(GameMap& map, int gameType, bool animate);
