#pragma once
// The title of the level-end panel: harder difficulties draw from a longer list of praise.
#include <string>

// How many titles a level may draw from: 19 for Medium and Expert, 24 for Master, and for Beginner (or any
// other difficulty) 8 below map 24 and 13 from there on.
int levelEndTitleCount(int difficulty, int mapID);
// Title number `random` modulo the count; a negative draw counts as its magnitude.
std::string levelEndTitleFor(int difficulty, int mapID, long random);
