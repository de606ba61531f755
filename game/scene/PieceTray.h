#pragma once
// The drag tray of "Pipe Connect" below the board: twelve slots in two rows of six, each with its piece and a
// counter of how many of that piece are still to be placed. An owned helper of the game scene: it builds the
// tray onto the scene, resets it for a new level, keeps the counters, recolours and follows the banner and
// the window width.
#include <array>
#include <functional>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

class DragTile;
class GameMap;
class GameTile;

namespace tl {
class Label;
class Layer;
class LayerColor;
class Node;
class Sprite;
}  // namespace tl

class PieceTray {
 public:
  static constexpr int kSlotCount = 12;

  // Builds the tray, hidden, onto `parent` at z 2; `bottomRoom` is the height the button bar takes under the
  // pieces.
  void build(tl::Node* parent, const tl::Size& visible, bool lightsOn, float bottomRoom, const tl::Color3B& color);
  // A new level: shown with the counters of `map`'s tray pieces when `shown`, else hidden.
  void reset(bool shown, const GameMap* map);
  // The theme: slot images, counter and tray colours (`schemeColor` answers a colour-scheme slot).
  void recolor(bool lightsOn, const std::function<tl::Color3B(int)>& schemeColor);
  // The banner grew by `grow` points: the tray grows upwards and its contents move along.
  void growBy(float grow);
  // The window's width changed by 2 × `shift`: the tray spans it, the slots are placed again around the centre.
  void widen(float width, float shift);

  // The slot a piece belongs to.
  static int slotOf(const GameTile* tile);
  int counterFor(const GameTile* tile) const;
  void usePiece(const GameTile* tile);
  void returnPiece(const GameTile* tile);
  void updateCounterLabels();

  tl::LayerColor* node() const { return tray_; }
  DragTile* dragTile(int slot) const;
  tl::Sprite* slotSprite(int slot) const;
  tl::Label* counterLabel(int slot) const;
  int counterAt(int slot) const;

 private:
  // Places the slots, their counters and their pieces' homes across `width`; answers the row pitch.
  float placeSlots(float width);

  tl::LayerColor* tray_ = nullptr;
  tl::Node* slots_ = nullptr;
  tl::Layer* overlay_ = nullptr;
  std::array<tl::Sprite*, kSlotCount> slotSprites_{};
  std::array<tl::Label*, kSlotCount> counterLabels_{};
  std::array<DragTile*, kSlotCount> dragTiles_{};
  std::array<int, kSlotCount> counters_{};
};
