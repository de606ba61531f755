// artgen: draws every sprite frame of the game and writes the sprite sheets (PNG + frame list) into an asset
// folder; optionally a contact sheet for review, or the frame list as text.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <thread>
#include <vector>

#include "tools/artgen/AppIcon.h"
#include "tools/artgen/ContactSheet.h"
#include "tools/artgen/Families.h"
#include "tools/artgen/Preview.h"
#include "tools/artgen/SheetBuilder.h"

namespace {

const char* kUsage =
    "usage: artgen [--out DIR] [--icons DIR] [--contact FILE [--filter TEXT] [--magnify]] [--preview FILE] [--list]\n"
    "              [--jobs N]\n"
    "  --out DIR       write the sprite sheets and image files into DIR\n"
    "  --icons DIR     write the application icon as DIR/<n>x<n>/tubelinker.png at the desktop's icon sizes\n"
    "  --contact FILE  write a contact sheet of the frames (with --filter, those whose name contains one of the\n"
    "                  comma-separated TEXTs)\n"
    "  --preview FILE  write a mock-up that assembles panels, tinted boards and buttons as the game does\n"
    "  --magnify       scale small frames up to fill their place on the contact sheet\n"
    "  --list          print every frame: name, sheet, width, height (tab-separated)\n"
    "  --jobs N        drawing threads (default: the machine's cores, at most 8)\n";

// Returns the exit status, so main can report and leave in one statement. Status 2 marks a bad
// command line, while an exception during the work gives 1.
int usageError(const std::string& message) {
  std::fprintf(stderr, "artgen: %s\n%s", message.c_str(), kUsage);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string outDir, iconDir, contactFile, previewFile, filter;
  bool list = false, magnify = false;
  // hardware_concurrency may return 0 when the count is unknown, so the inner max raises it to 1.
  // The outer min caps it: 0 gives 1 thread, 6 gives 6 and 16 gives 8.
  int jobs = static_cast<int>(std::min(8u, std::max(1u, std::thread::hardware_concurrency())));
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Takes the argument after the current option and moves i onto it, so the loop doesn't read it
    // again as an option. A missing or empty value returns false and leaves both i and the target
    // as they were.
    auto value = [&](std::string& into) {
      if (i + 1 >= argc || std::string(argv[i + 1]).empty()) return false;
      into = argv[++i];
      return true;
    };
    if (arg == "--out") {
      if (!value(outDir)) return usageError("--out needs a folder");
    } else if (arg == "--icons") {
      if (!value(iconDir)) return usageError("--icons needs a folder");
    } else if (arg == "--contact") {
      if (!value(contactFile)) return usageError("--contact needs a file name");
    } else if (arg == "--preview") {
      if (!value(previewFile)) return usageError("--preview needs a file name");
    } else if (arg == "--filter") {
      if (!value(filter)) return usageError("--filter needs a text");
    } else if (arg == "--magnify") {
      magnify = true;
    } else if (arg == "--list") {
      list = true;
    } else if (arg == "--jobs") {
      std::string n;
      if (!value(n)) return usageError("--jobs needs a number");
      char* end = nullptr;
      long v = std::strtol(n.c_str(), &end, 10);
      // A leftover character, as in "4x", stops strtol before the terminator and is refused. A
      // number too large for long comes back as the largest long, so the range test catches it
      // too.
      if (*end != '\0' || v < 1 || v > 64) return usageError("--jobs takes a number from 1 to 64");
      jobs = static_cast<int>(v);
    } else if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else {
      return usageError("unknown argument " + arg);
    }
  }
  // --filter, --magnify and --jobs only adjust other work, so they don't count as something to do
  // on their own.
  if (outDir.empty() && iconDir.empty() && contactFile.empty() && previewFile.empty() && !list)
    return usageError("nothing to do");
  try {
    // The icons need no frame list, so they are written before it is built and stay on disk if a
    // later step throws.
    if (!iconDir.empty()) artgen::writeAppIcons(iconDir);
    const artgen::FrameList frames = artgen::buildManifest();
    artgen::checkManifest(frames);
    if (list) {
      for (const auto& f : frames) {
        const char* sheet = f.sheet == artgen::Sheet::File ? "file" : artgen::sheetName(f.sheet);
        std::printf("%s\t%s\t%d\t%d\n", f.name.c_str(), sheet, f.width, f.height);
      }
    }
    if (!outDir.empty()) artgen::writeAssets(frames, outDir, jobs);
    if (!previewFile.empty()) {
      // The images live only in this block, so asking for both a preview and a contact sheet
      // renders the frames once for each.
      auto images = artgen::renderFrames(frames, jobs);
      artgen::Surface preview = artgen::previewSheet(frames, images);
      artgen::writePng(preview.get(), previewFile);
    }
    if (!contactFile.empty()) {
      auto images = artgen::renderFrames(frames, jobs);
      std::vector<std::string> filters;
      // Splits the filter at commas and drops empty parts: "a,,b" yields "a" at 0, nothing at 2
      // and "b" at 3. The last part ends at filter.size(), so start becomes size + 1 and the loop
      // stops. An empty filter never enters the loop and leaves the list empty.
      for (size_t start = 0; !filter.empty() && start <= filter.size();) {
        size_t comma = filter.find(',', start);
        if (comma == std::string::npos) comma = filter.size();
        if (comma > start) filters.push_back(filter.substr(start, comma - start));
        start = comma + 1;
      }
      artgen::Surface sheet = artgen::contactSheet(frames, images, filters, magnify);
      artgen::writePng(sheet.get(), contactFile);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "artgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
