#pragma once
// Where one-stroke progress lives in the settings store (world and map names inserted as they stand).
#include <string>

inline std::string strokeDoneCountKey(const std::string& world) { return "dotweave.ostroke_dc." + world; }
inline std::string strokeMapDoneKey(const std::string& world, const std::string& map) {
  return "dotweave.ostroke." + world + "." + map;
}
