// Every image name the game's code asks for must be a frame of the sheets loaded at start (or an image file the
// asset folder holds), so that no sprite falls back to the missing-frame placeholder. The scan follows the game
// code as it grows.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/artgen/SheetReader.h"

namespace artgen_test {
namespace {

namespace fs = std::filesystem;

struct Request {
  std::string name;
  std::string where;  // file:line
  bool suffix;        // the literal ends a name built with + ("Bright1.png")
};

std::vector<Request> scanGameSources(const fs::path& root) {
  std::vector<Request> out;
  if (!fs::exists(root)) return out;
  // A literal counts as the end of a built name when a "+" joins it on, directly or as one arm of a
  // choice joined on with "+": name + (lit ? "Bright.png" : "Dark.png").
  static const std::regex literal(R"re((\+\s*(?:\([^";]*\?\s*(?:"[^"]*"\s*:\s*)?)?)?"((?:[^"\\\n]|\\.)*\.png)")re");
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const auto ext = entry.path().extension();
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    // The whole file at once, so that a name built across a line break is still seen as one.
    std::ifstream in(entry.path());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (auto it = std::sregex_iterator(text.begin(), text.end(), literal); it != std::sregex_iterator(); ++it) {
      const std::string name = (*it)[2];
      if (name.find('%') != std::string::npos) continue;  // a printf pattern, filled in at run time
      const auto lineNo = 1 + std::count(text.begin(), text.begin() + it->position(2), '\n');
      out.push_back({name, entry.path().string() + ":" + std::to_string(lineNo), (*it)[1].matched});
    }
  }
  return out;
}

std::set<std::string> frameNames() {
  std::set<std::string> names;
  for (const auto& s : allSheets()) {
    for (const auto& [name, r] : s.frames) names.insert(name);
  }
  return names;
}

// Images the game loads as files rather than as frames.
bool isImageFile(const std::string& name) {
  static const std::set<std::string> fontPages = {"bmfont1_0.png", "bmfont2_0.png"};
  if (fontPages.count(name)) return true;  // bitmap-font pages, written by the font tool
  for (const auto& s : sheetNames()) {
    if (name == s + ".png") return true;
  }
  return fs::exists(fs::path(assetDir()) / name);
}

TEST(GameNames, EveryImageTheGameCodeNamesExists) {
  const auto frames = frameNames();
  ASSERT_FALSE(frames.empty()) << "no sheets in " << assetDir();
  for (const auto& r : scanGameSources(TL_GAME_SOURCE_DIR)) {
    if (r.suffix) {
      const bool ends = std::any_of(frames.begin(), frames.end(), [&](const std::string& f) {
        return f.size() >= r.name.size() && f.compare(f.size() - r.name.size(), r.name.size(), r.name) == 0;
      });
      EXPECT_TRUE(ends) << r.where << ": no frame ends in \"" << r.name << "\"";
    } else {
      EXPECT_TRUE(frames.count(r.name) || isImageFile(r.name)) << r.where << ": no frame or image \"" << r.name << "\"";
    }
  }
}

// The scan itself: it must see plain names, skip printf patterns and recognise the endings of built names.
TEST(GameNames, TheScanFindsNamesPatternsAndEndings) {
  const fs::path dir = fs::temp_directory_path() / ("artgen_scan_" + std::to_string(::getpid()));
  fs::create_directories(dir / "sub");
  {
    std::ofstream(dir / "sub" / "A.cpp") << "auto s = Sprite::create(\"hHint.png\");\n"
                                            "auto t = std::string(\"BoxTitle\") + stem + \"Bright1.png\";\n"
                                            "snprintf(b, n, \"tile%d.png\", i);\n"
                                            "// \"ignored.txt\"\n";
  }
  const auto found = scanGameSources(dir);
  fs::remove_all(dir);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].name, "hHint.png");
  EXPECT_FALSE(found[0].suffix);
  EXPECT_EQ(found[1].name, "Bright1.png");
  EXPECT_TRUE(found[1].suffix);
}

}  // namespace
}  // namespace artgen_test
