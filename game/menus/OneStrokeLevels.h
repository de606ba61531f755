#pragma once
// What the menus need of the one-stroke level set: its four worlds (one per difficulty) with their counts and
// done marks, the two active indices, and the scene that plays the active map. The menus ask only this seam,
// so the one-stroke mode plugs in here without the menus knowing its classes.
//
// Until that mode ships there are no one-stroke worlds: its page shows 0/0, every level set 0 % and an empty
// grid, and createScene answers null.
#include <string>

namespace tl {
class Scene;
}

class OneStrokeLevels {
 public:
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
