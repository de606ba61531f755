#pragma once
// One one-stroke world (one difficulty): its name, its maps in registry order and how many are finished.
#include <string>
#include <vector>

class StrokeMap;

class StrokeWorld {
 public:
  explicit StrokeWorld(std::string name);
  ~StrokeWorld();
  StrokeWorld(const StrokeWorld&) = delete;
  StrokeWorld& operator=(const StrokeWorld&) = delete;

  const std::string& getName() const { return name_; }
  // Takes a reference to `map`.
  void addMap(StrokeMap* map);
  int getMapCount() const { return static_cast<int>(maps_.size()); }
  // The map at `index`, or null outside the list.
  StrokeMap* getMap(int index) const;
  // Finished maps, read from the store on first use.
  int getMapDoneCount();
  bool isDone();
  // Counts a newly finished map and marks it; a map already finished changes nothing.
  void setMapDone(StrokeMap* map);

 private:
  std::string name_;
  std::vector<StrokeMap*> maps_;
  int doneCount_ = -1;
};
