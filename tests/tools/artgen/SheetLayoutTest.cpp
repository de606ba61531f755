// The sheets as the engine loads them: six frame lists with matching textures within 2048 × 2048, frames inside
// their texture, apart from each other, unique by name, nothing drawn between them, and the stretched pieces
// seam-free.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/tools/artgen/SheetReader.h"

namespace artgen_test {
namespace {

TEST(SheetLayout, EverySheetLoadsWithItsTextureWithin2048) {
  // allSheets leaves out a sheet it cannot read, so the loops in these tests would skip it
  // silently; the count brings it to light.
  ASSERT_EQ(allSheets().size(), sheetNames().size()) << "missing sheets in " << assetDir();
  for (const auto& s : allSheets()) {
    EXPECT_EQ(s.texture, s.name + ".png");
    // Compares the size stated in the frame list with the size of the decoded texture.
    EXPECT_EQ(s.width, s.image.width) << s.name;
    EXPECT_EQ(s.height, s.image.height) << s.name;
    EXPECT_LE(s.image.width, 2048) << s.name;
    EXPECT_LE(s.image.height, 2048) << s.name;
    EXPECT_FALSE(s.frames.empty()) << s.name;
  }
}

TEST(SheetLayout, FrameNamesAreUniqueAcrossSheetsAndEndInPng) {
  std::map<std::string, std::string> owner;
  for (const auto& s : allSheets()) {
    for (const auto& [name, r] : s.frames) {
      // The length test comes first so that size() - 4 cannot wrap around on a short name, and it
      // also demands at least one character before the extension.
      EXPECT_TRUE(name.size() > 4 && name.substr(name.size() - 4) == ".png") << name;
      // emplace keeps the first owner when the name is already there, so the message can name both
      // sheets.
      auto [it, fresh] = owner.emplace(name, s.name);
      EXPECT_TRUE(fresh) << name << " is in both " << it->second << " and " << s.name;
    }
  }
}

TEST(SheetLayout, FramesLieInsideTheirTextureAtLeastTwoPixelsApart) {
  for (const auto& s : allSheets()) {
    std::vector<std::pair<std::string, Rect>> rects(s.frames.begin(), s.frames.end());
    for (const auto& [name, r] : rects) {
      EXPECT_GT(r.w, 0) << name;
      EXPECT_GT(r.h, 0) << name;
      // The right and bottom ends are exclusive: a frame with x + w equal to the texture width
      // still fits.
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= s.image.width && r.y + r.h <= s.image.height)
          << name << " leaves " << s.name;
    }
    for (size_t i = 0; i < rects.size(); ++i) {
      for (size_t j = i + 1; j < rects.size(); ++j) {
        const Rect& a = rects[i].second;
        const Rect& b = rects[j].second;
        // A gap along one axis is enough. With a.x = 0 and a.w = 10, b.x must be at least 12,
        // which leaves columns 10 and 11 free.
        const bool apart = a.x + a.w + 2 <= b.x || b.x + b.w + 2 <= a.x || a.y + a.h + 2 <= b.y || b.y + b.h + 2 <= a.y;
        EXPECT_TRUE(apart) << rects[i].first << " and " << rects[j].first << " in " << s.name << " overlap or touch";
      }
    }
  }
}

// Outside the frames (and the two-pixel ring where a stretched frame repeats its edge) the sheet is empty, so
// filtering never pulls a neighbour's pixels into a frame.
TEST(SheetLayout, NothingIsDrawnBetweenFrames) {
  for (const auto& s : allSheets()) {
    std::vector<char> covered(static_cast<size_t>(s.image.width) * s.image.height, 0);
    for (const auto& [name, r] : s.frames) {
      // Marks the frame and its ring, cut off at the texture's border. A frame at x = 4 with w = 3
      // covers columns 2 to 8.
      for (int y = std::max(0, r.y - 2); y < std::min(s.image.height, r.y + r.h + 2); ++y) {
        for (int x = std::max(0, r.x - 2); x < std::min(s.image.width, r.x + r.w + 2); ++x) {
          covered[static_cast<size_t>(y) * s.image.width + x] = 1;
        }
      }
    }
    int stray = 0;
    for (int y = 0; y < s.image.height; ++y) {
      for (int x = 0; x < s.image.width; ++x) {
        if (!covered[static_cast<size_t>(y) * s.image.width + x] && s.image.alpha(x, y) != 0) ++stray;
      }
    }
    EXPECT_EQ(stray, 0) << "pixels drawn between the frames of " << s.name;
  }
}

// The frames the game stretches, scales or nine-slices.
std::vector<std::string> stretchedFrames() {
  // The loops add 20 panel names and 40 title names to these six. Part 1 is the cap and part 2 the
  // middle, a pairing the panel test below relies on.
  std::vector<std::string> names = {"menuTopBarBright.png", "menuTopBarDark.png", "lineBlocksLine.png",
                                    "DotConnectLine.png",   "cross2.png",         "flowBoardScale9.png"};
  for (const char* stem : {"pUseHint", "pLevelUp", "pRateSkip", "pLevelEnd", "pConsent"}) {
    for (const char* theme : {"Bright", "Dark"}) {
      for (const char* part : {"1", "2"}) names.push_back(std::string(stem) + theme + part + ".png");
    }
  }
  for (const char* stem : {"PipeConnect", "ColorFlow", "ColorLoops", "CrossPath", "Loops", "NumberMaze", "Slide",
                           "Singleline", "Blocks", "OneStroke"}) {
    for (const char* theme : {"Bright", "Dark"}) {
      for (const char* part : {"1", "2"}) names.push_back(std::string("BoxTitle") + stem + theme + part + ".png");
    }
  }
  return names;
}

TEST(SheetLayout, StretchedFramesRepeatTheirEdgesIntoTheGutter) {
  for (const auto& name : stretchedFrames()) {
    bool found = false;
    for (const auto& s : allSheets()) {
      auto it = s.frames.find(name);
      // The search goes on after a hit, so a frame held by several sheets is checked in all of
      // them.
      if (it == s.frames.end()) continue;
      found = true;
      const Rect& r = it->second;
      int mismatches = 0;
      // Walks the frame plus one pixel on all sides, so the inner pixel of the two-pixel gutter is
      // what gets compared.
      for (int y = r.y - 1; y <= r.y + r.h; ++y) {
        for (int x = r.x - 1; x <= r.x + r.w; ++x) {
          const bool inside = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
          if (inside) continue;
          // Clamping finds the nearest frame pixel: for r.x = 10 and r.w = 5, x = 9 maps to 10 and
          // x = 15 to 14. The ring's corners thus repeat the frame's corner pixels.
          const int sx = std::clamp(x, r.x, r.x + r.w - 1), sy = std::clamp(y, r.y, r.y + r.h - 1);
          if (s.image.at(x, y) != s.image.at(sx, sy)) ++mismatches;
        }
      }
      EXPECT_EQ(mismatches, 0) << name << " is not extruded";
    }
    // A name that is in no sheet has to fail here, or a renamed frame would drop out of the test
    // unnoticed.
    EXPECT_TRUE(found) << name;
  }
}

// A panel is an end cap, a middle stretched to any width and the cap mirrored: the middle must look the same in
// every column, and the cap's inner edge must continue it.
TEST(SheetLayout, PanelMiddlesAreUniformAndMeetTheirCapsWithoutASeam) {
  for (const auto& name : stretchedFrames()) {
    // Panels are the BoxTitle names and those with a p followed by a capital, such as
    // pUseHintBright2.png; bars, lines and the board are left out.
    const bool panel = name.rfind("BoxTitle", 0) == 0 || (name[0] == 'p' && name[1] >= 'A' && name[1] <= 'Z');
    if (!panel || name.substr(name.size() - 5) != "2.png") continue;
    // Swaps the last five characters, so pUseHintBright2.png looks for pUseHintBright1.png.
    const std::string capName = name.substr(0, name.size() - 5) + "1.png";
    auto middle = frameImage(name);
    auto cap = frameImage(capName);
    ASSERT_TRUE(middle && cap) << name;
    EXPECT_EQ(middle->height, cap->height) << name;
    int differing = 0;
    for (int y = 0; y < middle->height; ++y) {
      // Columns of the middle must equal its first one exactly, since any difference would show as
      // a band once stretched.
      for (int x = 1; x < middle->width; ++x) differing += middle->at(x, y) != middle->at(0, y);
      const uint32_t a = cap->at(cap->width - 1, y), b = middle->at(0, y);
      // The seam is compared channel by channel, alpha included, with a tolerance of 3: 100
      // against 103 passes, 100 against 104 counts.
      for (int ch = 0; ch < 32; ch += 8) differing += std::abs(int((a >> ch) & 0xff) - int((b >> ch) & 0xff)) > 3;
    }
    EXPECT_EQ(differing, 0) << name << " does not continue " << capName << " evenly";
  }
}

}  // namespace
}  // namespace artgen_test
