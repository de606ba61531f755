/*
 * Turns a generated level set into three texts and writes them to a folder. renderLevelSet joins
 * all slices into one data text, notes where each lies in an XML registry and gathers the side
 * solutions; writeLevelFiles then saves the texts one by one. Registry and data belong together,
 * since the registry's offsets fit only the data they were rendered with.
 */
#include "tools/levelgen/LevelSet.h"

#include <filesystem>
#include <fstream>

#include "tools/levelgen/SliceWriter.h"
#include "tools/levelgen/SolutionsFile.h"

namespace levelgen {
namespace {

std::string xmlEscape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

bool writeFile(const std::filesystem::path& path, const std::string& text, std::string& error) {
  // Write beside the target and rename, so an interrupted run never leaves a half-written level file.
  std::filesystem::path temp = path;
  temp += ".tmp";
  {
    // Binary mode stops line endings from being translated, which would shift the byte offsets in
    // the registry.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) {
      error = "cannot write " + temp.string();
      return false;
    }
    out << text;
    // Closing flushes the buffer, so the check after it also catches a disk that filled up during
    // the write.
    out.close();
    if (!out) {
      error = "cannot write " + temp.string();
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    error = "cannot replace " + path.string() + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace

LevelFiles renderLevelSet(const std::vector<WorldEntry>& worlds) {
  LevelFiles files;
  files.registry = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<maps>\n";
  std::vector<SolutionRecord> records;
  for (const WorldEntry& world : worlds) {
    files.registry += "  <world name=\"" + xmlEscape(world.name) + "\">\n";
    for (const MapEntry& map : world.maps) {
      const std::string slice = writeSlice(map.level.tiles);
      // The offset is taken before appending, and the length leaves out the newline. Slices of 10
      // and 7 bytes give s="0" l="10" and then s="11" l="7".
      const size_t start = files.data.size();
      files.data += slice;
      files.data += '\n';
      files.registry += "    <map name=\"" + xmlEscape(map.name) + "\" s=\"" + std::to_string(start) + "\" l=\"" +
                        std::to_string(slice.size()) + "\"/>\n";
      if (!map.level.side.empty()) records.push_back({world.name, map.name, map.level.side});
    }
    files.registry += "  </world>\n";
  }
  files.registry += "</maps>\n";
  files.solutions = writeSolutions(records);
  return files;
}

bool writeLevelFiles(const std::string& folder, const LevelFiles& files, std::string& error) {
  std::error_code ec;
  // A folder that already exists is not an error here.
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    error = "cannot create " + folder + ": " + ec.message();
    return false;
  }
  const std::filesystem::path base(folder);
  // Stops at the first failure, and files already replaced by then stay replaced.
  return writeFile(base / kRegistryFile, files.registry, error) && writeFile(base / kDataFile, files.data, error) &&
         writeFile(base / kSolutionsFile, files.solutions, error);
}

}  // namespace levelgen
