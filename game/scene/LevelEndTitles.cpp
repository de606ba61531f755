/*
 * Picks a praise title by reducing a random number to an index below the count that the difficulty
 * and map allow.
 */
#include "game/scene/LevelEndTitles.h"

#include <array>

namespace {

// A count selects a prefix of this list, so the order matters, and no count may exceed the 24
// entries.
constexpr std::array<const char*, 24> kTitles = {
    "Stage Clear",  "Well Done",   "Good Job",   "Good Work",    "Great",     "Superb",  "Nice",      "Keep it up",
    "Accomplished", "Rad",         "Impressive", "Next, please", "Excellent", "Amazing", "Gorgeous",  "Conquered",
    "Phew...",      "Magnificent", "Remarkable", "Unthinkable",  "Top-notch", "Genius",  "Exquisite", "Exceptional",
};

}  // namespace

int levelEndTitleCount(int difficulty, int mapID) {
  switch (difficulty) {
    case 1:
    case 2: return 19;
    case 3: return 24;
    default: return mapID < 24 ? 8 : 13;
  }
}

std::string levelEndTitleFor(int difficulty, int mapID, long random) {
  const long count = levelEndTitleCount(difficulty, mapID);
  long r = random % count;
  // Flipping the sign after the modulo cannot overflow: -30 with a count of 24 gives -6, then
  // index 6.
  if (r < 0) r = -r;
  return kTitles[static_cast<std::size_t>(r)];
}
