#pragma once
// Colouring the lines of a net: every line that has end pieces gets one colour for all its ends, and lines
// that touch get different colours where the palette allows.
#include <vector>

#include "tools/levelgen/Net.h"
#include "tools/levelgen/Rng.h"
#include "tools/levelgen/TileRules.h"

namespace levelgen {

// The end codes of this world's end pieces, in shape order (the colours a level can use).
std::vector<int> endPalette(const TileRules& rules);

// Sets the end code of every end cell of `net`; `colours` is how many palette entries to use (at least 1).
void colourLines(Net& net, const std::vector<int>& palette, int colours, Rng& rng);

}  // namespace levelgen
