#pragma once
// The calls a tile or a map makes into the game scene: whether a tile may react, what happened after a move, the
// drag tray's counters and the "not connected" indicator. The game scene implements it and registers itself;
// with no scene registered, tiles take no touches and the calls do nothing.
class GameTile;

class TileSceneDelegate {
 public:
  virtual ~TileSceneDelegate() = default;

  // Whether `tile` may react to a touch right now (dialogs, menus, tutorial, mode).
  virtual bool tileEnabled(GameTile* tile) = 0;
  // A tile turned on a tap.
  virtual void onTileTouched(GameTile* tile) = 0;
  // Anything on the board changed (tile or null); the scene runs the solved check.
  virtual void onTileUpdated(GameTile* tile) = 0;
  // Drag tray: give a piece back to its slot, read how many of its kind wait there, refresh the labels.
  virtual void returnDragData(GameTile* tile) = 0;
  virtual int getDragCounter(GameTile* tile) = 0;
  virtual void updateDragCounterLabel() = 0;
  virtual void showNotConnectedError(bool show) = 0;
  // Scale of the board on screen; touch hit areas grow with it.
  virtual float getCameraZoom() = 0;
  // Whether a board that takes its own touches may start or end a stroke now (no dialog, menu or level end).
  virtual bool dragMenuAviable() const { return true; }
  // Whether the tutorial lets `tile` react.
  virtual bool ftAllowTile(GameTile* /*tile*/) const { return true; }
  // Cross Path tutorial: the one branch (0-3) a drag may change while it is demonstrated, or -1 for any.
  virtual int tutorialBranch() const { return -1; }
  // Blocks board: world-space height of the line above the button bar that its tray rests on.
  virtual float getBaseLineY() const { return 0.0f; }
  // Blocks board: height of the coloured bar behind its tray.
  virtual void setDarkBGHeight(int /*height*/) {}

  // The registered scene, or null.
  static TileSceneDelegate* current();
  static void setCurrent(TileSceneDelegate* scene);
};
