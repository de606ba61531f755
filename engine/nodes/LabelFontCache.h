#pragma once
// Open TrueType fonts, shared by every label, by file and pixel size. Fonts stay open for the run (a handful of
// faces at a few sizes). A font that cannot be found or opened is reported once per name.
//
// Labels measure their text at the design size and draw it at the screen's pixel size. Only the drawing fonts
// are hinted: hinting shapes the pixels drawn, and a font that only measures would spend most of its time
// running the hinting program for each glyph's advance, which moves it by less than a pixel.
#include <map>
#include <set>
#include <string>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace tl {

class LabelFontCache {
 public:
  static LabelFontCache& getInstance();

  enum class Use { Drawing, Measuring };

  // The font `fontFile` (asset name, or a path to a font on disk) at `pixelSize`, or null.
  TTF_Font* getFont(const std::string& fontFile, int pixelSize, Use use = Use::Drawing);
  // Closes every font (they reopen on demand) and forgets which names were reported.
  void clear();

 private:
  LabelFontCache() = default;
  ~LabelFontCache();
  std::string resolve(const std::string& fontFile) const;

  std::map<std::tuple<std::string, int, Use>, TTF_Font*> fonts_;
  std::set<std::string> reported_;
};

}  // namespace tl
