#pragma once
// The game's own database, opened on a level folder for the tools: settings go to a private temporary folder
// (the player's progress is never touched), the registry is read from the folder and the level data is
// waited for. One session at a time (the database is a singleton).
#include <string>
#include <vector>

#include "engine/base/Log.h"

class GameDB;

namespace levelgen {

class GameSession {
 public:
  explicit GameSession(const std::string& folder);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Null when the session could not be opened; `error` says why.
  GameDB* db() const { return db_; }
  const std::string& error() const { return error_; }
  // Warnings the game logged while reading the registry and the level data (the sound preload's complaints
  // about missing effect files are left out: a level folder holds no sounds).
  const std::vector<std::string>& warnings() const { return warnings_; }

 private:
  GameDB* db_ = nullptr;
  std::string error_;
  std::vector<std::string> warnings_;
  tl::LogSink previousSink_;
  std::string settingsFolder_;
  std::string previousSettingsFolder_;
  std::vector<std::string> previousSearchPaths_;
};

}  // namespace levelgen
