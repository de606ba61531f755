#pragma once
// One level of a world. The registry creates it with its name and its slice of the level data;
// the board side (size, tiles, grid, board node) is filled when the slice is first parsed.
#include <string>

class GameMap {
 public:
  GameMap(std::string name, int dataStart, int dataLength);
  virtual ~GameMap();

  // The completion flag is read from the settings store at most once per launch, then cached.
  bool isDone(const std::string& worldName);
  // Marks the map done for good (never undone); writes and flushes the store only the first time.
  void setDone(const std::string& worldName);

  std::string name;
  int dataStart = 0;
  int dataLength = 0;
  bool loaded = false;
  int doneState = 0;  // 0 not read yet, 1 done, 2 not done

 private:
  std::string doneKey(const std::string& worldName) const;
};
