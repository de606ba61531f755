// soundgen: synthesises the game's sound effects and writes them as MP3 files.
//   soundgen --out DIR    writes the ten effects into DIR
//   soundgen --list       names and describes them
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "tools/soundgen/Effects.h"
#include "tools/soundgen/Mp3Encoder.h"

namespace {

int usage() {
  std::fprintf(stderr, "usage: soundgen --out DIR | --list\n");
  return 2;
}

void list() {
  for (const soundgen::Effect& effect : soundgen::effects()) {
    std::printf("%-18s %s\n", effect.fileName.c_str(), effect.description.c_str());
  }
}

void writeAll(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  for (const soundgen::Effect& effect : soundgen::effects()) {
    soundgen::writeFile((folder / effect.fileName).string(), soundgen::encodeMp3(soundgen::renderEffect(effect)));
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  try {
    if (command == "--list" && argc == 2) {
      list();
      return 0;
    }
    if (command == "--out" && argc == 3) {
      writeAll(argv[2]);
      return 0;
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "soundgen: %s\n", error.what());
    return 1;
  }
  return usage();
}
