#pragma once
// The levelgen subcommands and their shared options.
#include <string>
#include <vector>

namespace levelgen {

struct CommandOptions {
  std::string folder;   // the level folder (default: the committed assets/levels)
  std::string out;      // output file or folder, where a command writes one
  int threads = 0;      // 0: one per hardware thread
  int world = -1;       // restrict to one world
  bool render = false;  // sheet: draw the boards with the game's own renderer
  std::string assets;   // sheet --render: the generated sprite sheets and fonts (default: the build's)
};

// Reads "--out X", "--threads N", "--world W", "--render", "--assets DIR" and at most one positional folder.
bool parseCommandOptions(const std::vector<std::string>& args, CommandOptions& options, std::string& error);

int runGenerate(const CommandOptions& options);
int runValidate(const CommandOptions& options);
int runSheet(const CommandOptions& options);

// The committed level folder of this checkout.
std::string defaultLevelFolder();
// $TL_ASSET_DIR, else the asset folder of this build.
std::string defaultAssetFolder();

}  // namespace levelgen
