#pragma once
// Pictures of a single piece for the drag tray: the miniature lifted while dragging and the faint preview in a
// target cell. Each comes in a plain holder node whose origin is the picture's centre, so that it can be placed,
// scaled and grown about its middle.
#include <cstdint>

class GameTile;

namespace tl {
class Node;
}

tl::Node* createPieceMiniature(GameTile* piece);
// The same picture with every part at `opacity`.
tl::Node* createPiecePreview(GameTile* piece, std::uint8_t opacity);
