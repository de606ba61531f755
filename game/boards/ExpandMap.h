#pragma once
// The Cross Path board (game type 11): the player grabs a source, or a cell one of its branches covers, and drags
// straight out of it; the branch on that side follows the finger. Branches stop at walls, at other sources and at
// other sources' branches. The board is solved when every source covers exactly its number of cells.
#include <vector>

#include "engine/nodes/Layer.h"
#include "game/grid/GridModeBoard.h"

class GameCrossTile;
class GameMap;
class GameTile;

namespace tl {
class EventListenerTouchOneByOne;
class Sprite;
class Touch;
}  // namespace tl

class ExpandMap : public tl::Layer, public GridModeBoard {
 public:
  static ExpandMap* create();
  ~ExpandMap() override;
  bool init() override;
  void onEnter() override;
  void onExit() override;

  // Number layer, source colours and numbers, grid lines; the cells must be in place.
  void finializeCreate();
  void updateColors() override;
  void setGameMap(GameMap* map) override { map_ = map; }

  bool isSolved() override;
  int canGetHint() override;
  int getHint() override;

  // Owner of a cell: a wall or a source standing there, or the source whose branch covers it; null for none.
  GameTile* followToRoot(int c, int r) const;
  GameCrossTile* sourceOwning(int c, int r) const;
  // Whether the current source's branch may reach (c, r).
  bool canEnterTile(int c, int r) const;
  // Sets the current source's branch toward (c, r).
  void placeTileAt(int c, int r);
  void finalizeTouches();

  void startTouchSprites();
  void updateTouchSprites(int c, int r);
  void killTouchSprites();

  // Listener handlers (public so that a tool or a test can drive them without the input layer).
  bool handleTouchBegan(tl::Touch* touch);
  void handleTouchMoved(tl::Touch* touch);
  void handleTouchEnded(tl::Touch* touch);

  // The cell under a point in world space; false outside the grid (or left of / below it).
  bool cellAt(const tl::Vec2& world, int& c, int& r) const;
  // Centre of cell (c, r) in world space, for tools and tests that drag like a finger.
  tl::Vec2 cellCentreInWorld(int c, int r) const;

  std::vector<GameCrossTile*> sources() const;
  GameMap* getMap() const { return map_; }
  GameCrossTile* getCurrentSource() const { return current_; }
  tl::Sprite* getTouchMarker() const { return touchMarker; }
  tl::Node* getGridLines() const { return gridLines_; }
  tl::Node* getNumberLayer() const { return numberLayer_; }

  // The program-wide colour bag of the sources (k of tag 73 + k), in its current order.
  static const std::vector<int>& colorBag();
  static void resetColorBag();

  float headCol = -1;
  float headRow = -1;
  tl::Sprite* touchMarker = nullptr;
  tl::EventListenerTouchOneByOne* touchListener = nullptr;

 private:
  ExpandMap() = default;
  bool mayTouch() const;
  static int nextSourceColor(int i);
  // Branch index of `source` that points at (c, r) in its row or column, or -1.
  static int directionTo(const GameCrossTile* source, int c, int r);

  GameMap* map_ = nullptr;
  GameCrossTile* current_ = nullptr;
  tl::Node* gridLines_ = nullptr;
  tl::Node* numberLayer_ = nullptr;
};
