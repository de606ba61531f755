#pragma once
// Everything the map and the game scene ask of a mode board (path drawing, expand, blocks): a board node that
// takes its own touches implements it, and the map finds it behind its board node (GameMap::getModeBoard).
// Every operation has a neutral default, so a board overrides only what its mode uses and the scene calls the
// same operations whatever board is shown.
#include <vector>

#include "engine/base/Geometry.h"

class GameMap;
class GameTile;

namespace tl {
class Node;
class Sprite;
}  // namespace tl

class GridModeBoard {
 public:
  virtual ~GridModeBoard() = default;

  // The map whose grid the board plays on; the map hands itself over when it builds the board.
  virtual void setGameMap(GameMap* /*map*/) {}

  // ---- solved check (the map asks) --------------------------------------------------------------------------
  // Expand and blocks boards: the whole solved check of their mode.
  virtual bool isSolved() { return false; }
  // Path-drawing board: its own part of the number-maze check (it also tints the number badges).
  virtual bool onSolveCheck() { return true; }
  // Path-drawing board: remove pieces cut off from their dots and re-end the lines.
  virtual void cleanupTheMap(bool /*notify*/) {}
  // Path-drawing board: whether `tile` starts the line (drawn with the start overlay).
  virtual bool isFirstTile(GameTile* /*tile*/) { return false; }

  // ---- hints ------------------------------------------------------------------------------------------------
  // Path-drawing board: the most hints the level can take, and the hints it can still lay.
  virtual int maxAviableHints() { return 0; }
  virtual int aviableHints() { return 0; }
  // Path-drawing board: lay part of the solution line (the scene's hint button), and the same hint again for
  // free (a restart of a level on which a hint was paid).
  virtual void grantHint() {}
  virtual void grantFreeHint() {}
  // Expand and blocks boards: a non-zero answer means a hint can help (blocks: the piece number + 1).
  virtual int canGetHint() { return 0; }
  // Expand and blocks boards: lay one hint; its grid index, or -1.
  virtual int getHint() { return -1; }

  // ---- buttons ----------------------------------------------------------------------------------------------
  // Undo, back and (one line) restart: take back the last step. True when the board is back at its start, so
  // the next back press leaves the level.
  virtual bool onUndoButtonClicked() { return false; }

  // ---- what the scene reads ---------------------------------------------------------------------------------
  // Path-drawing board: the number of the numbered cell at (col, row), or -1.
  virtual int getNMValueAt(int /*col*/, int /*row*/) const { return -1; }
  // The size the scene fits into its play area; `gridSize` is the board node's tile grid. The blocks board
  // adds its tray.
  virtual tl::Size getSizeOfContent(const tl::Size& gridSize) { return gridSize; }
  // The node whose children are the placed cells (the scene recolours them); null for the board node itself.
  virtual tl::Node* getMapContainer() { return nullptr; }
  // Blocks board: the world position of the centre of piece `number` in its tray (the tutorial hand's path).
  virtual tl::Vec2 getAbsPathOfItem(int /*number*/) { return tl::Vec2(0.0f, 0.0f); }
  // Blocks board: a picture of piece `number` at board scale (the tutorial hand carries it); null when none.
  virtual tl::Sprite* getRenderNodeSprite(int /*number*/) { return nullptr; }
  // Blocks board: the number of the piece `tile` belongs to (the tutorial lets only its piece move); -1 for none.
  virtual int pieceNumberOfTile(const GameTile* /*tile*/) const { return -1; }
  // Blocks board: the tiles of each placed piece, in the board's piece order, for the level-end animation;
  // empty when the animation visits the cells column by column.
  virtual std::vector<std::vector<GameTile*>> getLevelEndSets() { return {}; }

  // ---- scene events -----------------------------------------------------------------------------------------
  // The banner height changed: lay the board (and its tray) out again.
  virtual void onBannerChanged() {}
  // Recolour for the current theme (path and expand boards: lines, badges, grid lines).
  virtual void updateColors() {}
  // Blocks board: rebuild the piece pictures and recolour the outline for the theme.
  virtual void onColorUpdate() {}
};
