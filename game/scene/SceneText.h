#pragma once
// Measures for rows of text fragments.
#include <string>

// The gap between two words set side by side in `font` at `size`: at least `least` points, and never less than
// the font's own space, so that fragments do not run into each other in a wide typeface.
float wordGap(const std::string& font, float size, float least);
