#pragma once
// Open TrueType fonts, shared by every label, by file and pixel size. Fonts stay open for the run (a handful of
// faces at a few sizes). A font that cannot be found or opened is reported once per name.
//
// Labels measure their text at the design size and draw it at the screen's pixel size, both unhinted: running a
// font's hinting program is most of the time a glyph takes, and at the sizes labels use it moves an outline by
// less than a pixel (drawn text looks the same, and its width is the one that was measured).
#include <map>
#include <set>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace tl {

class LabelFontCache {
 public:
  static LabelFontCache& getInstance();

  // The font `fontFile` (asset name, or a path to a font on disk) at `pixelSize`, or null.
  TTF_Font* getFont(const std::string& fontFile, int pixelSize);
  // Closes every font (they reopen on demand) and forgets which names were reported.
  void clear();

 private:
  LabelFontCache() = default;
  ~LabelFontCache();
  std::string resolve(const std::string& fontFile) const;

  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
  std::set<std::string> reported_;
};

}  // namespace tl
