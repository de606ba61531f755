#pragma once
// The part of a mode board (path drawing, expand, blocks) that the map's solved check and hints ask. A board node
// that takes its own touches implements it; the map finds it behind its board node. Every answer has a neutral
// default, so a board overrides only what its mode uses.
class GameMap;
class GameTile;

class GridModeBoard {
 public:
  virtual ~GridModeBoard() = default;

  // Expand and blocks boards: the whole solved check of their mode.
  virtual bool isSolved() { return false; }
  // Path-drawing board: its own part of the number-maze check (it also tints the number badges).
  virtual bool onSolveCheck() { return true; }
  // Path-drawing board: remove pieces cut off from their dots and re-end the lines.
  virtual void cleanupTheMap(bool /*notify*/) {}
  // Path-drawing board: hints it can still lay.
  virtual int aviableHints() { return 0; }
  // Expand and blocks boards: a non-zero answer means a hint can help.
  virtual int canGetHint() { return 0; }
  // Expand and blocks boards: lay one hint.
  virtual int getHint() { return -1; }
  // Path-drawing board: whether `tile` starts the line (drawn with the start overlay).
  virtual bool isFirstTile(GameTile* /*tile*/) { return false; }
  // Recolour for the current theme.
  virtual void updateColors() {}
  // The map whose grid the board plays on; the map hands itself over when it builds the board.
  virtual void setGameMap(GameMap* /*map*/) {}
  // Path-drawing board: undo, back and restart walk the line back; true when it is back at its start.
  virtual bool onUndoButtonClicked() { return false; }
  // Path-drawing board: the paid hint the scene's hint button lays, and the same hint again for free (a restart
  // of a level on which a hint was paid).
  virtual void grantHint() {}
  virtual void grantFreeHint() {}
  // Path-drawing board: the number of the numbered cell (col, row), -1 for none.
  virtual int getNMValueAt(int /*col*/, int /*row*/) const { return -1; }
};
