#pragma once
// The application's icon for the desktop: a loop of pipe on a rounded tile, drawn at each size the desktop's
// icon theme asks for (each drawn at its size, not scaled from a larger one).
#include <string>
#include <vector>

namespace artgen {

// The sizes installed under share/icons/hicolor/<n>x<n>/apps.
const std::vector<int>& appIconSizes();

// Writes DIR/<n>x<n>/tubelinker.png for every size.
void writeAppIcons(const std::string& dir);

}  // namespace artgen
