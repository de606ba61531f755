// levelgen: makes, checks and pictures the levels of the tile modes.
//
//   levelgen generate [--out DIR] [--threads N] [--world W]   write mapsreg.mdata, mapsdat and solutions.txt
//   levelgen validate [DIR]                                   prove every shipped map solvable; non-zero on failure
//   levelgen sheet [DIR] [--out FILE.png]                     contact sheet of the first map of every world
//   levelgen sheet --render [DIR] [--assets DIR] [--out FILE.png]   the same drawn headless by the game itself
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/levelgen/Commands.h"

namespace {

void usage() {
  std::fprintf(stderr,
               "usage: levelgen generate [--out DIR] [--threads N] [--world W]\n"
               "       levelgen validate [DIR] [--threads N]\n"
               "       levelgen sheet [DIR] [--out FILE.png]\n"
               "       levelgen sheet --render [DIR] [--assets DIR] [--out FILE.png]\n");
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    usage();
    return args.empty() ? 2 : 0;
  }
  const std::string command = args[0];
  args.erase(args.begin());
  levelgen::CommandOptions options;
  std::string error;
  if (!levelgen::parseCommandOptions(args, options, error)) {
    std::fprintf(stderr, "levelgen %s: %s\n", command.c_str(), error.c_str());
    usage();
    return 2;
  }
  if (command == "generate") return levelgen::runGenerate(options);
  if (command == "validate") return levelgen::runValidate(options);
  if (command == "sheet") return levelgen::runSheet(options);
  std::fprintf(stderr, "levelgen: unknown command '%s'\n", command.c_str());
  usage();
  return 2;
}
