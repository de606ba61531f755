#pragma once
// What the menus need of the one-stroke level set: its four worlds (one per difficulty) with their counts and
// done marks, the two active indices, and the scene that plays the active map. The menus ask only this seam;
// the one-stroke mode, which sits above the menus, registers its registry behind it at start-up.
//
// With no source registered there are no one-stroke worlds: the page shows 0/0, every level set 0 % and an empty
// grid, and createScene answers null.
#include <string>

namespace tl {
class Scene;
}

class OneStrokeLevels {
 public:
  // The one-stroke registry as the menus see it.
  class Source {
   public:
    virtual ~Source() = default;
    virtual int getWorldCount() = 0;
    virtual int getMapCount(int world) = 0;
    virtual int getMapDoneCount(int world) = 0;
    virtual bool isMapDone(int world, int map) = 0;
    virtual int getActiveWorldIndex() = 0;
    virtual void setActiveWorldIndex(int world) = 0;
    virtual int getActiveMapIndex() = 0;
    virtual void setActiveMapIndex(int map) = 0;
    virtual tl::Scene* createScene() = 0;
  };
  // Installs the source (not owned); null goes back to no one-stroke worlds.
  static void setSource(Source* source);
  static Source* getSource();

  static int getWorldCount();
  // Counts of world `world`; 0 for a world that does not exist.
  static int getMapCount(int world);
  static int getMapDoneCount(int world);
  static bool isMapDone(int world, int map);
  static int getActiveWorldIndex();
  static void setActiveWorldIndex(int world);
  static int getActiveMapIndex();
  static void setActiveMapIndex(int map);
  // True when the active world index names an existing world.
  static bool hasActiveWorld();
  // The scene that plays the active map (auto-released), or null when the mode cannot be played.
  static tl::Scene* createScene();
};
