#pragma once
// A game database built from a registry and level data of the test's choosing, over a private settings folder.
// relaunch() closes the database and forgets the loaded settings, as quitting and starting the game would.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "game/data/GameDB.h"

class GameDBTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Uses a folder under tests/game/data/fixtures as the asset folder.
  void useFixture(const std::string& name);
  // Writes the registry and level data into a private asset folder and uses it.
  void useAssets(const std::string& registry, const std::string& levelData);
  // Registry text for worlds "w0".."w{n-1}", world i with mapCounts[i] maps "m0".., each slice 4 characters long.
  static std::string registryWithMaps(const std::vector<int>& mapCounts);
  // Every known world with `mapsPerWorld` maps.
  void useAllWorlds(int mapsPerWorld);

  // Builds the database (first launch) and waits for the level data.
  GameDB* launch();
  // Closes the database, forgets unflushed settings and launches again.
  GameDB* relaunch();
  // Drains the main-thread queue until the level-data read has answered.
  void waitForLevelData(GameDB* db);

  // Warnings logged since SetUp (kept off the console: missing sounds and deliberate bad input are expected).
  std::vector<std::string> warnings_;
  tl::LogSink previousSink_;

  std::filesystem::path settingsDir_;
  std::filesystem::path assetsDir_;
};
