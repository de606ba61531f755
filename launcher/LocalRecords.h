#pragma once
// The desktop's stand-in for online achievements and leaderboards: the best percentage per achievement and the
// best score per leaderboard, kept in a small text file in the data folder.
//
// File format (UTF-8 text, one entry per line):
//   tubelinker-records 1
//   achievement 3 100          id, whole percentage 0..100
//   score player-level 12      leaderboard name (no spaces), score
// Lines that do not parse are skipped (load keeps a ".broken" copy of such a file); a missing file is an empty
// record.
#include <map>
#include <string>

class LocalRecords {
 public:
  static constexpr const char* kFileName = "achievements.txt";

  explicit LocalRecords(std::string filePath);

  // The file in the settings store's folder.
  static std::string defaultFilePath();

  // Replaces what is held by the file's contents.
  void load();
  // Writes the file atomically; false (with an error logged) when it cannot be written.
  bool save() const;
  // Hands the contents to the background writer (the settings store's) and returns at once: what a frame calls.
  void saveInBackground() const;

  // Keeps the higher of the stored and the new percentage (clamped to 0..100); true when the record changed.
  bool updateAchievement(int id, int percent);
  // Keeps the higher score; true when the record changed. Names with spaces or control bytes are refused.
  bool updateScore(const std::string& board, int score);

  const std::map<int, int>& achievements() const { return achievements_; }
  const std::map<std::string, int>& scores() const { return scores_; }
  const std::string& filePath() const { return filePath_; }

  // A readable listing, as --achievements prints it.
  std::string describe() const;
  // The file text (what save writes) and its reader.
  std::string serialize() const;
  // Answers the number of damaged lines skipped.
  int parse(const std::string& text);

 private:
  std::string filePath_;
  std::map<int, int> achievements_;
  std::map<std::string, int> scores_;
};
