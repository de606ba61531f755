/*
 * Runs the folder validation for two commands: runValidate prints the table to stdout and the
 * issues to stderr, while runSheet asks for pictures instead of measurements and writes them to
 * one image.
 */
#include <cstdio>

#include "tools/levelgen/Commands.h"
#include "tools/levelgen/ContactSheet.h"
#include "tools/levelgen/Validator.h"

namespace levelgen {

int runValidate(const CommandOptions& options) {
  const std::string folder = options.folder.empty() ? defaultLevelFolder() : options.folder;
  ValidateOptions v;
  v.threads = options.threads;
  const ValidationReport report = validateLevelFolder(folder, v);
  std::fputs(formatReport(report).c_str(), stdout);
  std::fputs(formatIssues(report).c_str(), stderr);
  return report.ok() ? 0 : 1;
}

int runSheet(const CommandOptions& options) {
  const std::string folder = options.folder.empty() ? defaultLevelFolder() : options.folder;
  const std::string out = options.out.empty() ? "levels-sheet.png" : options.out;
  ValidateOptions v;
  // The validator returns before its solver pass, so this report holds no solution counts or
  // scramble chances.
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
  // Found issues do not hold back the image, so exit code 1 can follow a finished sheet.
  return report.ok() ? 0 : 1;
}

}  // namespace levelgen
