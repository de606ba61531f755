#pragma once
// One cell of a grid level: a scene-graph layer that carries the cell's sprites, and the model of the cell at the
// same time: which piece it is (tileID = family * 20 + shape), how it is turned (dir, clockwise quarter turns),
// where it stands, which sides carry ports, the colour of each line segment and which neighbours it is joined to.
//
// The model works on tiles that are never drawn: a tile outside the running scene turns at once instead of
// animating, and builds no sprites until a board node shows it.
#include <array>
#include <string>

#include "engine/core/EventDispatcher.h"
#include "engine/nodes/Layer.h"
#include "game/data/GameType.h"
#include "game/grid/GamePathResult.h"

class GameMap;

namespace tl {
class Sprite;
class Touch;
}  // namespace tl

// A board cell; (-1, -1) when there is none.
struct GridCell {
  int col = -1;
  int row = -1;
  bool operator==(const GridCell& other) const { return col == other.col && row == other.row; }
};

class GameTile : public tl::Layer {
 public:
  static GameTile* create();
  // A copy for dragging: ID (colour tags kept as initialised), cell, solved direction, tray mark, turn and map.
  static GameTile* create(GameTile* tile);
  ~GameTile() override;

  bool init() override;
  void onEnter() override;
  void onExit() override;

  // Locks the tile in its hinted pose (no more touches) and gives it the hint look.
  virtual void setGotHint(bool on);
  // Recolours the hint look after a theme or colour-scheme change.
  virtual void updateHintColors();

  // The cell size every tile shares (design pixels), set when the active world changes.
  static void setTileSize(float width, float height);
  static const tl::Size& getTileSize();

  // --- Identity and turn -----------------------------------------------------------------------------------
  // Stores the ID and resets both colour tags to the end code (or the neutral start tag); answers the tag.
  int setID(int id);
  int shape() const;
  int family() const;
  // Turns at once (no animation); shadows follow.
  void setDir(int d);
  // Turns with a short animation, then recomputes the map's joins and tells the scene.
  void moveDir(int d);
  // Folds dir and solutionDir by the shape's rotation count, so pieces that look alike compare alike.
  void minimizeData();
  // Rebuilds the piece from a set of open sides (blocks); true when it changed or still needs its sprites.
  bool forgeTileS(int mask);
  int possibleRotationNumber() const;
  // Turns the node (and dir) back to the direction the level file gives.
  void restoreLoadDir();

  // --- Ports and joins -------------------------------------------------------------------------------------
  // Port key (0 or 1) on turned side s, or -1.
  int getKeyPortForSide(int s) const;
  bool hasPortOnSide(int s) const { return getKeyPortForSide(s) != -1; }
  // Sides with a port and nothing joined.
  int numberOfOpenConnections() const;
  // Sides with a port, whatever the turn.
  int numberOfAviableConnections() const;
  void connect(int s, GameTile* tile);
  GameTile* getNextTile(int s) const;
  void clearConnections();
  void setMap(GameMap* owner) { map = owner; }
  GameMap* getMap() const { return map; }

  // --- Line ends and colours -------------------------------------------------------------------------------
  int getEndTileCode() const;
  static int getEndTileCodeForTileID(int id);
  bool isEndTile() const { return getEndTileCode() != -1; }
  // which 0/1: a segment's colour tag (end tiles keep theirs where the mode says so); 2 or more: the overlay.
  void assignToColor(int tag, int which);
  // Display colour id of a segment.
  int getTagColorID(int which) const;

  // --- Paths -----------------------------------------------------------------------------------------------
  // Walks the line from this end tile.
  GamePathResult getPathResult();
  // Walks on from this tile, entered through side `entry` (-1: the start, leaving through the end piece's port).
  void followPath(GamePathResult& result, int entry);
  // An end joined to an end of another code.
  bool isConnectionWrong() const;
  // Cuts joins between ends of different codes (path drawing) and turns the ends back into bare dots.
  void resetWrongConnections();
  // Shows or hides the line sprites.
  void setPathVisible(bool visible);
  // The cell behind the first ported side (0, 1, 2, 3) that is not `from`.
  GridCell leadsTo(const GridCell& from) const;

  // --- Play ------------------------------------------------------------------------------------------------
  // A tap accepted outside the slide mode: turn to the next direction, or (drag mode) go back to the tray.
  void itemTouched();
  // Release of a slide: snap to a free neighbouring cell or back.
  void slideTouchEnded(tl::Touch* touch);
  // Listener handlers (public so that a board or a test can drive them without the input layer).
  bool handleTouchBegan(tl::Touch* touch);
  void handleTouchMoved(tl::Touch* touch);
  void handleTouchEnded(tl::Touch* touch);
  bool isTakingTouches() const { return touchListener != nullptr; }

  // --- Hints -----------------------------------------------------------------------------------------------
  // Turns to the solved direction and locks.
  void grantHint();
  // Whether hinting this tile would change it.
  bool isHintUsefull(GameType type) const;

  // --- Drawing -----------------------------------------------------------------------------------------------
  // Builds the tile's sprites for a board of `rows` rows and places the tile in its cell.
  void createTileContent(int rows);
  // Adds the line pieces of `shape` to `parent`, starting at skin piece `piece`; segment 0 is tagged `tag`,
  // segment 1 `tag` + 1. In the blocks worlds the pieces are the outline of the cell.
  void addTheSprites(tl::Node* parent, int shape, int piece, int tag);
  // One skin piece, turned by `angle` plus the skin's own turn, coloured and tagged (a border piece: tag + 2).
  tl::Sprite* getTileSpr(int piece, bool useBorder, int angle, int tag);
  // A named frame, turned, coloured by lineColorForTag(tag), tagged and anchored.
  tl::Sprite* getTileSpr(const std::string& name, int angle, int tag, const tl::Vec2& anchor);
  // The shadow of a skin piece: kind 0/1 drop shadow of segment 0/1, kind 2/3 wall shadow of segment 0/1.
  tl::Sprite* getTileShadowSpr(int piece, bool useBorder, int angle, int kind);
  // The shadow of a named frame (the wall-shadow tags wall, others drop); null while that kind of shadow is off.
  tl::Sprite* getTileShadowSpr(const std::string& name, int angle, int tag, const tl::Vec2& anchor);
  // Adds the drop (kind 0) or wall (kind 2) shadow pieces of `shape`, unless the board has them off.
  void addTheShadow(int shape, int kind);
  // Frame name of skin piece `piece` for a sprite tagged `tag`.
  const std::string& getTileName(int piece, bool useBorder, int tag) const;
  // Colour of a sprite with that tag on this tile.
  tl::Color3B lineColorForTag(int tag) const;
  // Gives every sprite of the tile the colour of its tag again (after the joins recoloured the segments).
  void updateSpriteColors();
  // Blocks board: the outline of this cell (slot: drawn from the solved mask, for the piece pictures).
  tl::Node* getShadowTileContent(int rows, bool slot);
  // Blocks board: the cell's outline at the size of the tray picture and of the preview.
  tl::Node* getBlocksTileContent();
  tl::Node* getBlocksPreviewTileContent();
  // Drag tray: a small copy of the tile's lines, turned as the level file gives it.
  tl::Layer* createMiniatureImage(int rows);
  // Puts the shadow children at the offsets for the current turn.
  void updateShadowPosition();
  // Centre of cell (col, row) on a board of `rows` rows, in board coordinates.
  static tl::Vec2 cellCentre(int col, int row, int rows);
  // Offset of a shadow child (by its tag) in the tile's turned frame, so that it always falls straight down.
  static tl::Vec2 shadowOffset(int tag, int dir);

  // --- Fields ----------------------------------------------------------------------------------------------
  bool flagE = false;
  int nativeCol = 0;
  int nativeRow = 0;
  int markValue = 0;
  std::array<int, 2> colorTags{2, 3};
  int overlayColor = 0;
  tl::EventListenerTouchOneByOne* touchListener = nullptr;
  int loadDir = 0;
  GameMap* map = nullptr;
  std::array<GameTile*, 4> neighbours{};
  bool gotHint = false;
  bool flagH = false;
  int tileID = 0;
  int col = 0;
  int row = 0;
  int dir = 0;
  int solutionDir = 0;

 protected:
  GameTile() = default;

  void addTouchListener();
  void removeTouchListener();
  // Hint look: the frame and its corner dots (outside the board-mode worlds).
  void addHintLook();

 private:
  void followSlide(tl::Touch* touch);
  void turnNodeTo(int d);
  // Drawing helpers (GameTileRendering.cpp).
  enum class ModeLook { Continue, Finished, FinishedUnturned };
  ModeLook addModeLook(int world);
  void addShadows(int world);
  void addLines(int world);
  bool isOpenPathHead(int world) const;
  void addLinePieces(tl::Node* parent, int shape, int piece, int tag0, int tag1);
  void addBlockOutline(tl::Node* parent, int shape, int tag);
  tl::Sprite* addNamedSprite(const std::string& name, int tag, int z);
  tl::Sprite* addNamedShadow(const std::string& name, int tag, int z);
  void addFaintBack(bool fitToCell);
  tl::Node* blocksPicture(int tag, float dotScale, float lineScaleX, float lineScaleY);
};
