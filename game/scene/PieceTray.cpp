/*
 * Builds a two-row tray of draggable pieces and tracks how many of each are left. build() creates
 * every slot's sprite, counter and drag tile and leaves the tray hidden; reset() then counts a
 * map's tray pieces and shows it. Parallel arrays share one slot index, which slotOf() derives
 * from a tile's ID and direction. Taking or returning a piece changes just the number, so
 * updateCounterLabels() must follow for the screen to agree. A non-null tray_ means build() has
 * filled the arrays, which the layout calls rely on.
 */
#include "game/scene/PieceTray.h"

#include <algorithm>
#include <cstddef>

#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"
#include "game/data/FontFiles.h"
#include "game/grid/GameMap.h"
#include "game/grid/GameTile.h"
#include "game/scene/DragSlots.h"
#include "game/scene/DragTile.h"

namespace {

constexpr int kTrayScheme = 20;
constexpr int kCounterScheme = 21;
constexpr int kTrayZ = 2;
// The least room between the outer slots and the screen's edges.
constexpr float kEdgeMargin = 16.0f;

bool validSlot(int slot) { return slot >= 0 && slot < PieceTray::kSlotCount; }
std::size_t at(int slot) { return static_cast<std::size_t>(slot); }

}  // namespace

static_assert(PieceTray::kSlotCount == kDragSlotCount, "one tray slot per drag slot");

void PieceTray::build(tl::Node* parent, const tl::Size& visible, bool lightsOn, float bottomRoom,
                      const tl::Color3B& color) {
  slots_ = tl::Node::create();
  slots_->setAnchorPoint(tl::Vec2(0.0f, 1.0f));
  for (int i = 0; i < kSlotCount; ++i) {
    const DragSlot& slot = kDragSlots[at(i)];
    tl::Label* counter = tl::Label::createWithTTF("00", kAsenineFont, 48);
    tl::Sprite* sprite = tl::Sprite::createWithSpriteFrameName(lightsOn ? slot.brightImage : slot.darkImage);
    sprite->setRotation(slot.rotation);
    DragTile* drag = DragTile::create();
    GameTile* piece = GameTile::create();
    // slotOf() takes the ID modulo 20, and 60 is a multiple of 20, so the offset drops out: kind 3
    // becomes 63, and 63 % 20 is 3 again.
    piece->setID(slot.kind + 60);
    piece->setDir(slot.dir);
    // The miniature is drawn in the piece's file direction.
    piece->solutionDir = slot.dir;
    piece->loadDir = slot.dir;
    drag->setTileData(piece);
    counter->setAnchorPoint(tl::Vec2(0.5f, 0.0f));
    slots_->addChild(counter, 0, 1);
    slots_->addChild(sprite, 1);
    slots_->addChild(drag, 2);
    slotSprites_[at(i)] = sprite;
    counterLabels_[at(i)] = counter;
    dragTiles_[at(i)] = drag;
  }
  // Must follow the loop: the layout measures the first sprite and the first counter, whose "00"
  // stands in for a two-digit count.
  const float pitch = placeSlots(visible.width);
  const float height = bottomRoom + 2 * pitch + 10;
  tray_ = tl::LayerColor::create(tl::Color4B(color, 255), visible.width, height);
  tray_->setPosition(0.0f, 0.0f);
  overlay_ = tl::Layer::create();
  overlay_->setContentSize(tl::Size(visible.width, height));
  // Puts the top row's counters 10 points below the tray's top edge. With a pitch of 154 and a
  // bottomRoom of 100 the height is 418 and this y is 254; the second row then ends just above the
  // 100 points kept for the buttons.
  slots_->setPosition(0.0f, height - pitch - 10);
  overlay_->setPosition(0.0f, height - pitch - 10);
  tray_->addChild(slots_);
  tray_->addChild(overlay_, 1);
  tray_->setVisible(false);
  parent->addChild(tray_, kTrayZ);
}

void PieceTray::reset(bool shown, const GameMap* map) {
  if (!tray_) return;
  // Hiding leaves counters and overlay as they were; they are cleared on the next shown level.
  if (!shown || !map) {
    tray_->setVisible(false);
    return;
  }
  tray_->setVisible(true);
  overlay_->removeAllChildren();
  counters_.fill(0);
  for (const GameTile* tile : map->tiles) {
    if (tile && tile->flagH) counters_[at(slotOf(tile))] += 1;
  }
  updateCounterLabels();
  for (DragTile* drag : dragTiles_) drag->updateMini();
}

void PieceTray::recolor(bool lightsOn, const std::function<tl::Color3B(int)>& schemeColor) {
  for (int i = 0; i < kSlotCount; ++i) {
    const DragSlot& slot = kDragSlots[at(i)];
    if (tl::Sprite* sprite = slotSprites_[at(i)]) sprite->setSpriteFrame(lightsOn ? slot.brightImage : slot.darkImage);
    if (tl::Label* counter = counterLabels_[at(i)]) counter->setColor(schemeColor(kCounterScheme));
  }
  if (tray_) tray_->setColor(schemeColor(kTrayScheme));
}

// Children are placed from the tray's bottom edge, so raising them by the same amount keeps their
// distance to the top edge. At height 418 and y 254, a grow of 50 gives 468 and 304, still 164
// apart.
void PieceTray::growBy(float grow) {
  if (!tray_) return;
  const tl::Size size = tray_->getContentSize();
  tray_->setContentSize(tl::Size(size.width, size.height + grow));
  for (tl::Node* child : tray_->getChildren()) child->setPositionY(child->getPositionY() + grow);
}

void PieceTray::widen(float width, float shift) {
  if (!tray_) return;
  tray_->setContentSize(tl::Size(width, tray_->getContentSize().height));
  overlay_->setContentSize(tl::Size(width, overlay_->getContentSize().height));
  placeSlots(width);
  // The slots are recomputed from the full width, but the overlay's contents keep their own
  // positions, so the overlay itself moves by the half change to stay in line with them.
  overlay_->setPositionX(overlay_->getPositionX() + shift);
}

float PieceTray::placeSlots(float width) {
  const tl::Size s = slotSprites_[0]->getContentSize();
  const float l = counterLabels_[0]->getContentSize().height;
  const float pitch = s.height + 4 + l;
  // A row of six slots, a 2-point gap apart, centred on the screen; where it would not fit inside the margins
  // (a narrow phone), the row and its slots shrink about the centre until it does.
  const float extent = std::max({s.width, s.height, counterLabels_[0]->getContentSize().width});
  // Six slots and five gaps, with half of each outer slot's width swapped for half the extent,
  // because a rotated sprite or a wide counter can reach past it. Width 100 and extent 120 give
  // 630; on a 640-point screen the room is 608, so the scale is about 0.965.
  const float row = 6 * (s.width + 2) - 2 - s.width + extent;
  const float room = width - 2 * kEdgeMargin;
  const float scale = row > room && room > 0 ? room / row : 1.0f;
  for (int i = 0; i < kSlotCount; ++i) {
    const int c = i % 6;
    const int r = i / 6;
    // Unscaled centre of the column: with slots 100 wide on a 640-point screen, column 0 is at 64
    // and column 5 at 574. The next line pulls it towards the middle by the scale.
    const float x = (s.width + 2) * static_cast<float>(c - 3) + width / 2 + s.width / 2;
    const tl::Vec2 place(width / 2 + scale * (x - width / 2), pitch / 2 - l / 2 - pitch * static_cast<float>(r));
    slotSprites_[at(i)]->setPosition(place);
    slotSprites_[at(i)]->setScale(scale);
    counterLabels_[at(i)]->setPosition(place.x, place.y + scale * s.height / 2 + 2);
    counterLabels_[at(i)]->setScale(scale);
    // A piece being dragged keeps to the finger and goes to its new home when let go.
    DragTile* drag = dragTiles_[at(i)];
    if (!drag->isDragging()) drag->setPosition(place);
    drag->setHomePosition(place);
  }
  slots_->setPositionX(0.0f);
  return pitch;
}

// A null tile falls to slot 0. The counter methods use the result as an unchecked index, so
// dragSlotFor() has to answer a value from 0 to 11.
int PieceTray::slotOf(const GameTile* tile) { return tile ? dragSlotFor(tile->tileID % 20, tile->dir) : 0; }

int PieceTray::counterFor(const GameTile* tile) const { return counters_[at(slotOf(tile))]; }

void PieceTray::usePiece(const GameTile* tile) {
  int& counter = counters_[at(slotOf(tile))];
  // A slot never owes pieces: a count below zero would make a later return look like a spare piece.
  if (counter > 0) counter -= 1;
}

void PieceTray::returnPiece(const GameTile* tile) { counters_[at(slotOf(tile))] += 1; }

void PieceTray::updateCounterLabels() {
  for (int i = 0; i < kSlotCount; ++i) {
    const int count = counters_[at(i)];
    if (tl::Label* label = counterLabels_[at(i)]) label->setString(dragCounterText(count));
    if (tl::Sprite* sprite = slotSprites_[at(i)]) sprite->setOpacity(count < 1 ? 100 : 255);
  }
}

DragTile* PieceTray::dragTile(int slot) const { return validSlot(slot) ? dragTiles_[at(slot)] : nullptr; }

tl::Sprite* PieceTray::slotSprite(int slot) const { return validSlot(slot) ? slotSprites_[at(slot)] : nullptr; }

tl::Label* PieceTray::counterLabel(int slot) const { return validSlot(slot) ? counterLabels_[at(slot)] : nullptr; }

int PieceTray::counterAt(int slot) const { return validSlot(slot) ? counters_[at(slot)] : 0; }
