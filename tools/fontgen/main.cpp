// fontgen: renders a bitmap font from a TrueType face.
//   fontgen --font FILE.ttf --size PIXELS --chars TEXT --out DIR/NAME
// writes DIR/NAME.fnt (BMFont text) and its page DIR/NAME_0.png.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>

#include "tools/fontgen/BmfontText.h"
#include "tools/fontgen/GlyphPage.h"

namespace {

int usage() {
  std::fprintf(stderr, "usage: fontgen --font FILE.ttf --size PIXELS --chars TEXT --out DIR/NAME\n");
  return 2;
}

// The characters are printable ASCII: the labels drawn with these fonts show numbers.
std::u32string parseCharacters(const std::string& text) {
  std::u32string out;
  for (unsigned char c : text) {
    if (c < 0x20 || c > 0x7e) throw std::runtime_error("--chars takes printable ASCII only");
    if (out.find(c) == std::u32string::npos) out.push_back(c);
  }
  if (out.empty()) throw std::runtime_error("--chars is empty");
  return out;
}

int parseSize(const std::string& text) {
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || value <= 0 || value > 512) throw std::runtime_error("bad --size " + text);
  return static_cast<int>(value);
}

// Both files go through a temporary name and a rename, so an interrupted build never leaves half a font.
void writeFont(const fontgen::GlyphPage& page, const std::filesystem::path& out) {
  const std::filesystem::path folder = out.parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder);
  const std::string pageName = out.filename().string() + "_0.png";
  const std::filesystem::path pagePath = folder / pageName;
  const std::filesystem::path fntPath = folder / (out.filename().string() + ".fnt");

  const std::string pageTemp = pagePath.string() + ".tmp";
  if (cairo_surface_write_to_png(page.surface.get(), pageTemp.c_str()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot write " + pagePath.string());
  }
  std::filesystem::rename(pageTemp, pagePath);

  const std::string fntTemp = fntPath.string() + ".tmp";
  {
    std::ofstream file(fntTemp, std::ios::binary);
    file << fontgen::bmfontText(page, pageName);
    if (!file.flush()) throw std::runtime_error("cannot write " + fntPath.string());
  }
  std::filesystem::rename(fntTemp, fntPath);
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> options;
  for (int i = 1; i + 1 < argc; i += 2) options[argv[i]] = argv[i + 1];
  if (argc != 9 || options.size() != 4 || !options.count("--font") || !options.count("--size") ||
      !options.count("--chars") || !options.count("--out")) {
    return usage();
  }
  try {
    const fontgen::GlyphPage page =
        fontgen::renderGlyphPage(options["--font"], parseSize(options["--size"]), parseCharacters(options["--chars"]));
    writeFont(page, options["--out"]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "fontgen: %s\n", error.what());
    return 1;
  }
  return 0;
}
