#pragma once
// Runs the game scene headless over the shipped levels: the start-up's sprite sheets, a fresh game database
// over a private settings folder, a fake host, and helpers that touch tiles, buttons and tray slots where the
// player would.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/platform/FakeHost.h"
#include "game/scene/MainScene.h"
#include "tests/harness/HeadlessApp.h"

class GameMap;
class GameTile;

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts a new game scene on `map` of `world` (its difficulty follows from the world).
  void openLevel(int world, int map);
  // The same, as a player past the first-time tutorial meets the level: the same board and no hand.
  void openLevelPastTheTutorial(int world, int map);

  MainScene* scene() const { return MainScene::getSharedScene(); }
  GameMap* map() const;
  // The tile in cell (col, row) of the board, row 0 at the top.
  GameTile* tileAt(int col, int row) const;
  // World point of a tile's centre, or of a cell's centre on the board.
  tl::Vec2 centreOf(const GameTile* tile) const;
  tl::Vec2 cellCentre(int col, int row) const;
  tl::Vec2 buttonCentre(SceneButton button) const;
  // The world centre of a menu item.
  static tl::Vec2 itemCentre(const tl::Node* item);
  void tapTile(int col, int row);
  // A tile on the board that a tap visibly turns (some pieces look the same every way round).
  GameTile* turningTile() const;
  void press(SceneButton button);
  // Presses the confirm (601) or dismiss (600) button of a dialog box.
  void pressDialogButton(tl::Node* dialog, int tag);

  // Taps every tile that is not in its solved direction until it is, the last one included.
  void solveByTaps();
  // Taps until exactly one tap is left to solve the board; answers that tile (null when the board has none).
  GameTile* solveAllButOneTap();
  // Steps until the level-end panel is up and its ring has settled.
  bool waitForLevelEnd(int maxFrames = 600);
  // With TL_SCENE_SHOTS set to a folder, saves the current frame there as `name`.png (for looking at the scene).
  void shot(const std::string& name);

  // The offscreen screen; a fixture may change it before SetUp runs (tall and short screens).
  tl::test::HeadlessApp::Options appOptions_;
  std::unique_ptr<tl::test::HeadlessApp> app_;
  std::unique_ptr<tl::FakeHost> host_;
};
