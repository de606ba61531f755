#include "tools/levelgen/SliceWriter.h"

#include <stdexcept>

namespace levelgen {
namespace {

void put(std::string& out, char key, int value) {
  if (value < 0) throw std::invalid_argument(std::string("slice field '") + key + "' cannot be negative");
  out += key;
  out += std::to_string(value);
}

}  // namespace

std::string writeSlice(const std::vector<LevelTile>& tiles) {
  std::string out;
  for (const LevelTile& t : tiles) {
    put(out, 'x', t.col);
    put(out, 'y', t.row);
    put(out, 'i', t.tileID);
    if (t.dir != 0) put(out, 'd', t.dir);
    if (t.mark != 0) put(out, 'm', t.mark);
    if (t.solutionDir != 0) put(out, 'r', t.solutionDir);
    // A mark lands on the tile that exists when it is read, so it must follow this tile's own fields.
    if (t.flagE) out += 'e';
    if (t.flagH) out += 'h';
  }
  return out;
}

}  // namespace levelgen
