#pragma once
// Shared fixture of the grid model tests: a plain grid context (no database, no window), a recording scene and
// maps built straight from level text.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/nodes/Node.h"
#include "game/data/WorldTables.h"
#include "game/grid/GameMap.h"
#include "game/grid/GameTile.h"
#include "game/grid/GridContext.h"
#include "game/grid/GridModeBoard.h"
#include "game/grid/TileSceneDelegate.h"

class RecordingScene : public TileSceneDelegate {
 public:
  bool tileEnabled(GameTile*) override { return enabled; }
  void onTileTouched(GameTile* tile) override { touched.push_back(tile); }
  void onTileUpdated(GameTile*) override { ++updates; }
  void returnDragData(GameTile* tile) override { returned.push_back(tile->tileID); }
  int getDragCounter(GameTile*) override { return dragCounter; }
  void updateDragCounterLabel() override { ++labelUpdates; }
  void showNotConnectedError(bool show) override { notConnected.push_back(show); }
  float getCameraZoom() override { return zoom; }

  bool enabled = true;
  float zoom = 1.0f;
  int dragCounter = 0;
  int updates = 0;
  int labelUpdates = 0;
  std::vector<GameTile*> touched;
  std::vector<int> returned;
  std::vector<bool> notConnected;
};

// A mode board that answers what the test tells it and records what the map asked.
class FakeBoard : public tl::Node, public GridModeBoard {
 public:
  static FakeBoard* create() { return tl::createNode<FakeBoard>(); }

  bool isSolved() override { return solved; }
  bool onSolveCheck() override {
    ++solveChecks;
    return solveCheck;
  }
  void cleanupTheMap(bool notify) override { cleanups.push_back(notify); }
  int aviableHints() override { return hints; }
  int canGetHint() override { return hints; }
  int getHint() override { return hints > 0 ? hints-- : -1; }
  void updateColors() override { ++recolours; }

  bool solved = false;
  bool solveCheck = true;
  int hints = 0;
  int solveChecks = 0;
  int recolours = 0;
  std::vector<bool> cleanups;
};

class GridTest : public ::testing::Test {
 protected:
  GridTest() : scope_(context) {
    TileSceneDelegate::setCurrent(&scene);
    GameTile::setTileSize(100.0f, 100.0f);
    useWorld(1);
  }
  ~GridTest() override {
    maps_.clear();
    TileSceneDelegate::setCurrent(nullptr);
    tl::AutoreleasePool::current().clear();
  }

  // Selects a world and its game type; a map index outside the first two keeps the loop worlds scrambled.
  void useWorld(int world, int mapIndex = 5) {
    context.world = world;
    context.type = gameTypeOfWorld(world);
    context.map = mapIndex;
  }

  // A map parsed from `slice` for the active world's game type, its board prepared for a play.
  GameMap& loadMap(const std::string& slice) { return loadMap(slice, context.type); }
  GameMap& loadMap(const std::string& slice, GameType type) {
    maps_.push_back(std::make_unique<GameMap>("m", 0, 0));
    GameMap& map = *maps_.back();
    map.loadDataFromText(slice, type);
    map.prepareTileMap(type);
    return map;
  }

  // A board exactly as the text writes it: every tile on the board, turns as given, no per-mode rewriting.
  GameMap& loadAsWritten(const std::string& slice) {
    maps_.push_back(std::make_unique<GameMap>("m", 0, 0));
    maps_.back()->loadAsWritten(slice);
    return *maps_.back();
  }

  // Puts a new tile into cell (c, r), r counted from the top.
  GameTile* put(GameMap& map, int id, int dir, int c, int r) {
    GameTile* t = GameTile::create();
    t->setID(id);
    t->setDir(dir);
    t->col = t->nativeCol = c;
    t->row = t->nativeRow = r;
    t->setMap(&map);
    map.setGameTileAt(t, c, map.rows - 1 - r);
    return t;
  }

  StaticGridContext context;
  RecordingScene scene;

 private:
  ScopedGridContext scope_;
  std::vector<std::unique_ptr<GameMap>> maps_;
};

// Sets every tile of a map to `dir` turns (test boards written in their solved pose).
inline void turnAll(GameMap& map, const std::vector<int>& dirs) {
  for (std::size_t i = 0; i < map.tiles.size() && i < dirs.size(); ++i) map.tiles[i]->setDir(dirs[i]);
}
