#pragma once
// A contact sheet of the first map of every grid world drawn by the game itself: the database opened on a level
// folder, each world's map 0 prepared and built into its board node exactly as a play starts (scramble, gentle
// start, colour roll, tray pieces off the board), recoloured as the scene does after loading, and photographed
// headless into one PNG. Worlds without maps get an "empty" cell.
#include <string>

namespace levelgen {

struct RenderedSheetOptions {
  std::string levelFolder;  // mapsreg.mdata and mapsdat
  std::string assetFolder;  // the generated sprite sheets and fonts
  std::string out;          // the PNG to write
};

// The sheet's size in pixels for `worlds` cells.
struct SheetSize {
  int width = 0;
  int height = 0;
};
SheetSize renderedSheetSize(int worlds);

// Answers false and fills `error` when the sheet could not be made, or when the game logged a warning while
// drawing (a missing frame draws a placeholder, which would make the picture lie).
bool writeRenderedContactSheet(const RenderedSheetOptions& options, std::string& error);

}  // namespace levelgen
