#include <cstdio>

#include "tools/levelgen/Commands.h"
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

int runSheet(const CommandOptions&) { return 1; }

}  // namespace levelgen
