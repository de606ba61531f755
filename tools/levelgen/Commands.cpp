/*
 * Runs the generate, validate and sheet subcommands of levelgen. parseCommandOptions turns the
 * argument list into one CommandOptions; each run function takes that, fills in defaults for empty
 * paths, hands the work to the generator, the validators or the sheet writers, and returns a
 * process exit code. Results go to stdout and problems to stderr. Code 0 means success and 1 a
 * failed write or a set with issues, while generate also answers 2 when its options do not fit
 * together.
 */
#include "tools/levelgen/Commands.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <filesystem>
#include "tools/levelgen/ContactSheet.h"
#include "tools/levelgen/Generate.h"
#include "tools/levelgen/LevelSet.h"
#include "tools/levelgen/RenderedSheet.h"
#include "tools/levelgen/Validator.h"
#include "tools/levelgen/stroke/StrokeLevels.h"
#include "tools/levelgen/stroke/StrokeValidator.h"

#ifndef TL_LEVEL_SOURCE_DIR
#define TL_LEVEL_SOURCE_DIR "assets/levels"
#endif
#ifndef TL_BUILD_ASSET_DIR
#define TL_BUILD_ASSET_DIR "build/assets"
#endif

namespace levelgen {
namespace {

// The whole text must be a number: from_chars stops at the first character it cannot use, so "12x"
// ends early and fails the end check. Empty text, a leading plus sign or space, and values beyond
// int fail too. "-1" does parse, which leaves negative numbers to the caller's range check.
bool readInt(const std::string& text, int& value) {
  const char* first = text.data();
  const char* last = first + text.size();
  auto [end, error] = std::from_chars(first, last, value);
  return error == std::errc() && end == last;
}

}  // namespace

std::string defaultLevelFolder() { return TL_LEVEL_SOURCE_DIR; }

std::string defaultAssetFolder() {
  const char* fromEnvironment = std::getenv("TL_ASSET_DIR");
  // A variable that is set but empty counts as unset, so the build's folder is used.
  return fromEnvironment && *fromEnvironment ? fromEnvironment : TL_BUILD_ASSET_DIR;
}

bool parseCommandOptions(const std::vector<std::string>& args, CommandOptions& options, std::string& error) {
  for (size_t k = 0; k < args.size(); ++k) {
    const std::string& a = args[k];
    // Takes the next argument as the option's value and moves k past it, so the loop does not read
    // it again as an option. The reference a was bound before that step and still names the option
    // in later messages.
    auto value = [&](std::string& out) {
      if (k + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++k];
      return true;
    };
    std::string text;
    if (a == "--out") {
      if (!value(options.out)) return false;
    } else if (a == "--assets") {
      if (!value(options.assets)) return false;
    } else if (a == "--render") {
      options.render = true;
    } else if (a == "--threads" || a == "--world") {
      if (!value(text)) return false;
      int n = 0;
      // Both ranges start at 0, so "--threads 0" and "--world 0" pass, while "--world 53" and
      // "--threads 257" are refused with the same message as text that is no number.
      if (!readInt(text, n) || n < 0 || (a == "--world" && n > 52) || (a == "--threads" && n > 256)) {
        error = "bad number for " + a + ": '" + text + "'";
        return false;
      }
      (a == "--threads" ? options.threads : options.world) = n;
    } else if (!a.empty() && a[0] == '-') {
      error = "unknown option '" + a + "'";
      return false;
    } else if (options.folder.empty()) {
      options.folder = a;
    } else {
      error = "unexpected argument '" + a + "'";
      return false;
    }
  }
  return true;
}

int runGenerate(const CommandOptions& options) {
  if (options.world >= 0 && options.out.empty()) {
    // A one-world set would replace the shipped files with a set missing every other world's maps.
    std::fprintf(stderr, "levelgen generate: --world makes a partial set; give it its own --out folder\n");
    return 2;
  }
  // An --out folder wins over the positional one, and the committed level folder is used when
  // neither is given.
  const std::string folder =
      !options.out.empty() ? options.out : (!options.folder.empty() ? options.folder : defaultLevelFolder());
  GenerateOptions g;
  g.threads = options.threads;
  g.onlyWorld = options.world;
  const auto begin = std::chrono::steady_clock::now();
  const std::vector<WorldEntry> worlds = generateLevelSet(g);
  // Taken before any file is written, so the time printed at the end covers generation alone.
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  std::string error;
  if (!writeLevelFiles(folder, renderLevelSet(worlds), error)) {
    std::fprintf(stderr, "levelgen generate: %s\n", error.c_str());
    return 1;
  }
  int maps = 0;
  for (const WorldEntry& w : worlds) maps += static_cast<int>(w.maps.size());
  if (options.world < 0) {
    // The one-stroke set is written with every full set.
    const auto strokeBegin = std::chrono::steady_clock::now();
    const std::vector<StrokeWorldSet> strokes = generateStrokeSet();
    // The level files are already in place by now, so a failure here changes the exit code but
    // does not undo them.
    if (!writeStrokeFiles(folder, strokes, error)) {
      std::fprintf(stderr, "levelgen generate: %s\n", error.c_str());
      return 1;
    }
    const double strokeSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - strokeBegin).count();
    std::printf("generated %d one-stroke figures in %zu worlds (%.2f s)\n", kStrokeWorldCount * kStrokeMapsPerWorld,
                strokes.size(), strokeSeconds);
  }
  std::printf("generated %d maps in %zu worlds into %s (%.2f s)\n", maps, worlds.size(), folder.c_str(), seconds);
  return 0;
}

int runValidate(const CommandOptions& options) {
  const std::string folder = options.folder.empty() ? defaultLevelFolder() : options.folder;
  ValidateOptions v;
  v.threads = options.threads;
  const ValidationReport report = validateLevelFolder(folder, v);
  std::fputs(formatReport(report).c_str(), stdout);
  std::fputs(formatIssues(report).c_str(), stderr);
  // Starts true so that a folder without strokeReg is judged on its levels alone.
  bool strokesOk = true;
  if (std::filesystem::exists(std::filesystem::path(folder) / "strokeReg")) {
    const StrokeReport strokes = validateStrokeFolder(folder);
    std::fputs(formatStrokeReport(strokes).c_str(), stdout);
    std::fputs(formatStrokeIssues(strokes).c_str(), stderr);
    strokesOk = strokes.ok();
  }
  return report.ok() && strokesOk ? 0 : 1;
}

namespace {

int runRenderedSheet(const std::string& folder, const CommandOptions& options) {
  RenderedSheetOptions sheet;
  sheet.levelFolder = folder;
  sheet.assetFolder = options.assets.empty() ? defaultAssetFolder() : options.assets;
  sheet.out = options.out.empty() ? "levels_contact_sheet.png" : options.out;
  std::string error;
  if (!writeRenderedContactSheet(sheet, error)) {
    std::fprintf(stderr, "levelgen sheet --render: %s\n", error.c_str());
    return 1;
  }
  std::printf("drew the first map of every world to %s\n", sheet.out.c_str());
  return 0;
}

}  // namespace

// With --render the work goes to runRenderedSheet, which has its own default file name. Otherwise
// the validator supplies the pictures. The sheet is still written when the validator finds issues,
// and those show up afterwards as exit code 1.
int runSheet(const CommandOptions& options) {
  const std::string folder = options.folder.empty() ? defaultLevelFolder() : options.folder;
  if (options.render) return runRenderedSheet(folder, options);
  const std::string out = options.out.empty() ? "levels-sheet.png" : options.out;
  ValidateOptions v;
  v.measure = false;
  v.pictureFirstMaps = true;
  const ValidationReport report = validateLevelFolder(folder, v);
  std::fputs(formatIssues(report).c_str(), stderr);
  std::string error;
  if (!writeContactSheet(report.pictures, out, error)) {
    std::fprintf(stderr, "levelgen sheet: %s\n", error.c_str());
    return 1;
  }
  std::printf("wrote the first maps of %zu worlds to %s\n", report.pictures.size(), out.c_str());
  return report.ok() ? 0 : 1;
}

}  // namespace levelgen
