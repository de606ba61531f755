#pragma once
// Reads the generated sprite sheets back the way the game sees them: the frame lists and the PNG textures, and
// cuts single frames out as straight RGBA images.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace artgen_test {

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};

struct Image {
  int width = 0, height = 0;
  std::vector<uint32_t> argb;  // straight (not premultiplied) 0xAARRGGBB, row-major

  int alpha(int x, int y) const { return static_cast<int>(argb[static_cast<size_t>(y) * width + x] >> 24); }
  uint32_t at(int x, int y) const { return argb[static_cast<size_t>(y) * width + x]; }
};

struct SheetFile {
  std::string name;           // file stem
  int width = 0, height = 0;  // the "size" of the metadata
  std::string texture;        // the "textureFileName" of the metadata
  std::map<std::string, Rect> frames;
  Image image;
};

// The generated asset folder: TL_ASSET_DIR from the environment, else the build's own.
std::string assetDir();

// The six sheets the game loads.
const std::vector<std::string>& sheetNames();

// Reads NAME.plist and NAME.png from the asset folder; none when either is missing or unreadable.
std::optional<SheetFile> readSheet(const std::string& name);

// Reads a PNG file; none when it is missing or unreadable.
std::optional<Image> readPng(const std::string& path);

// All six sheets, read once per test run.
const std::vector<SheetFile>& allSheets();

// The frame of that name from whichever sheet holds it, or none.
std::optional<Image> frameImage(const std::string& name);

Image crop(const Image& image, const Rect& r);

// The image turned clockwise on screen by `quarterTurns` quarter turns (the board's rotation direction).
Image rotateClockwise(const Image& image, int quarterTurns);

}  // namespace artgen_test
