#pragma once
// The one-stroke level registry: the worlds (one per difficulty, in the order of "strokeReg") with their maps,
// and the active world and map the menus chose. Created on first use; lives for the whole run.
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/SAXParser.h"

class StrokeMap;
class StrokeWorld;

class StrokeDB : public tl::SAXDelegator {
 public:
  static constexpr const char* kRegistryFile = "strokeReg";

  // The registry; the first call reads "strokeReg".
  static StrokeDB* getInstance();
  // Forgets the registry (tests and a relaunch); the next getInstance reads the file again.
  static void destoryInstance();

  ~StrokeDB() override;

  void loadRegister();
  // Reads a registry from text (tests and tools); worlds are appended.
  bool loadRegisterFromString(const std::string& xml);

  void startElement(void* ctx, const char* name, const char** attributes) override;
  void endElement(void* ctx, const char* name) override;
  void textHandler(void* ctx, const char* text, int length) override;

  int getWorldCount() const { return static_cast<int>(worlds_.size()); }
  StrokeWorld* getWorld(int index) const;
  // Null when an index is out of range.
  StrokeWorld* getActiveWorld() const;
  StrokeMap* getActiveMap() const;
  bool hasNextMap() const;
  // Moves to the next map, in this world or the first later world that has maps. When none is left the answer is
  // false and the indices stay on the last map, so the level grid still finds the world it came from.
  bool selectNextMap();

  int activeWorldIndex = 0;
  int activeMapIndex = 0;

 private:
  StrokeDB() = default;
  bool indicesUsable() const;

  std::vector<std::unique_ptr<StrokeWorld>> worlds_;
};
