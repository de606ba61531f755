#pragma once
// Renders the frames, packs them into their sheets and writes each sheet as NAME.png plus its frame list
// NAME.plist; frames outside the sheets are written as PNG files of their own.
#include <string>
#include <vector>

#include "tools/artgen/Canvas.h"
#include "tools/artgen/Frame.h"

namespace artgen {

constexpr int kMaxSheetSide = 2048;
constexpr int kGutter = 2;     // transparent pixels between frames
constexpr int kExtrusion = 2;  // repeated edge pixels around a stretched frame

struct PlacedFrame {
  std::string name;
  int x = 0, y = 0, width = 0, height = 0;
  bool extrude = false;
};

struct SheetLayout {
  std::string name;
  int width = 0, height = 0;
  std::vector<PlacedFrame> frames;  // in manifest order
  std::vector<size_t> sources;      // index of each placed frame in the frame list
};

// Draws every frame on up to `jobs` threads; the result follows the order of `frames`.
std::vector<Surface> renderFrames(const FrameList& frames, int jobs);

// Lays out the frames of one sheet; throws std::runtime_error when they do not fit in 2048 × 2048.
SheetLayout layoutSheet(const FrameList& frames, Sheet sheet);

// The sheet image: every frame copied to its place, stretched frames extruded into their gutter.
Surface composeSheet(const SheetLayout& layout, const std::vector<Surface>& images);

// Writes a PNG through cairo (which stores straight, non-premultiplied RGBA); throws on failure.
void writePng(cairo_surface_t* surface, const std::string& path);

// The frame list text of a sheet.
std::string plistText(const SheetLayout& layout);

// Renders, lays out and writes all sheets and file images into `dir`; throws std::runtime_error on failure.
void writeAssets(const FrameList& frames, const std::string& dir, int jobs);

}  // namespace artgen
