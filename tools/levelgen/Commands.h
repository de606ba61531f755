#pragma once
// The levelgen subcommands and their shared options.
#include <string>
#include <vector>

namespace levelgen {

struct CommandOptions {
  std::string folder;  // the level folder (default: the committed assets/levels)
  std::string out;     // output file or folder, where a command writes one
  int threads = 0;     // 0: one per hardware thread
  int world = -1;      // restrict to one world
};

// Reads "--out X", "--threads N", "--world W" and at most one positional folder.
bool parseCommandOptions(const std::vector<std::string>& args, CommandOptions& options, std::string& error);

int runGenerate(const CommandOptions& options);
int runValidate(const CommandOptions& options);
int runSheet(const CommandOptions& options);

// The committed level folder of this checkout.
std::string defaultLevelFolder();

}  // namespace levelgen
