#pragma once
// One sprite frame of the game: its name (exactly as the game asks for it), its size in design points, the sheet
// that carries it and the code that draws it.
#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace artgen {

enum class Sheet {
  Map,         // "sheet_map-0001-default": the 192-point tile skins
  MapI1,       // "sheet_map_i-0001-default": mode boards, small tiles, tray slots, one-stroke pieces
  MapI2,       // "sheet_map_i-0002-default": the help pictures
  B0,          // "sheet_b_0": buttons, icons, bars, dialogs, level end, exit screen, hands
  B1,          // "sheet_b_1": the title menu: page frames, mode icons, bottom and options buttons
  CrossPromo,  // "sheet_crosspromo-0001-default"
  File,        // not in a sheet: written as its own PNG under its name
};

struct SheetInfo {
  Sheet sheet;
  const char* name;  // file stem: NAME.png and NAME.plist
};

// The six sheets in the order they are written.
const std::vector<SheetInfo>& allSheets();
const char* sheetName(Sheet sheet);

using DrawFn = std::function<void(cairo_t*)>;

struct FrameRecipe {
  std::string name;
  int width = 0;
  int height = 0;
  Sheet sheet = Sheet::B0;
  // The game stretches, scales or nine-slices this frame, so its edge pixels are repeated into the gutter to keep
  // linear filtering from pulling in transparency at the seams.
  bool extrude = false;
  // Draws the frame into a width × height surface (origin top-left).
  DrawFn draw;
};

using FrameList = std::vector<FrameRecipe>;

inline FrameRecipe makeFrame(std::string name, int width, int height, Sheet sheet, DrawFn draw, bool extrude = false) {
  FrameRecipe f;
  f.name = std::move(name);
  f.width = width;
  f.height = height;
  f.sheet = sheet;
  f.extrude = extrude;
  f.draw = std::move(draw);
  return f;
}

}  // namespace artgen
