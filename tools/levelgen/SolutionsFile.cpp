/*
 * Turns solution records into line-based text and back. Writing emits up to two lines per record,
 * one for slides and one for placements; parsing merges lines with the same world and map into one
 * record again. Both directions keep the order of the steps, and parsing gives up on the first
 * malformed line. Lookup is a linear scan over the parsed records.
 */
#include "tools/levelgen/SolutionsFile.h"

#include <sstream>

namespace levelgen {
namespace {

std::string cellText(int col, int row) { return std::to_string(col) + "," + std::to_string(row); }

// Reads "c,r" from the front of `text`; answers the number of characters used, 0 on failure.
size_t readCell(const std::string& text, size_t at, int& col, int& row) {
  size_t i = at;
  auto number = [&](int& out) {
    const size_t begin = i;
    // At most six digits are taken, so the value cannot overflow. A seventh digit stays unread and
    // fails the check that follows: "1234567,0" stops at the 7, where a comma is required.
    long value = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && i - begin < 6) value = value * 10 + (text[i++] - '0');
    out = static_cast<int>(value);
    return i > begin;
  };
  if (!number(col)) return 0;
  if (i >= text.size() || text[i] != ',') return 0;
  ++i;
  if (!number(row)) return 0;
  return i - at;
}

}  // namespace

std::string writeSolutions(const std::vector<SolutionRecord>& records) {
  std::string out =
      "# Solutions that the level data cannot carry; read only by tests and the autoplay.\n"
      "# slide <world> <map> <c>,<r>><c>,<r> ...  the slides that solve the level, in order\n"
      "# drag <world> <map> <c>,<r> ...           the cells whose tray pieces are placed, in order\n"
      "# Cells are column,row on the board as loaded, row 0 at the top.\n";
  for (const SolutionRecord& rec : records) {
    if (!rec.solution.slides.empty()) {
      // World and map are read back as whitespace-separated words, so neither may be empty or
      // contain a space.
      out += "slide " + rec.world + " " + rec.map;
      for (const SlideMove& m : rec.solution.slides)
        out += " " + cellText(m.fromCol, m.fromRow) + ">" + cellText(m.toCol, m.toRow);
      out += '\n';
    }
    if (!rec.solution.placements.empty()) {
      out += "drag " + rec.world + " " + rec.map;
      for (const CellRef& c : rec.solution.placements) out += " " + cellText(c.col, c.row);
      out += '\n';
    }
  }
  return out;
}

std::optional<std::vector<SolutionRecord>> parseSolutions(const std::string& text, std::string& error) {
  std::vector<SolutionRecord> records;
  std::istringstream lines(text);
  std::string line;
  int lineNo = 0;
  while (std::getline(lines, line)) {
    // Counted before comments and empty lines are skipped, so errors give the real position in the
    // text.
    ++lineNo;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string kind, world, map, item;
    if (!(words >> kind >> world >> map) || (kind != "slide" && kind != "drag")) {
      error = "line " + std::to_string(lineNo) + ": expected 'slide' or 'drag', a world and a map";
      return std::nullopt;
    }
    SolutionRecord* rec = nullptr;
    for (SolutionRecord& r : records)
      if (r.world == world && r.map == map) rec = &r;
    if (!rec) {
      records.push_back({world, map, {}});
      // Taken after push_back, which may move the records; nothing is added while this line's
      // steps are read.
      rec = &records.back();
    }
    while (words >> item) {
      SlideMove m;
      size_t used = readCell(item, 0, m.fromCol, m.fromRow);
      bool ok = used > 0;
      if (ok && kind == "slide") {
        ok = used < item.size() && item[used] == '>';
        size_t more = ok ? readCell(item, used + 1, m.toCol, m.toRow) : 0;
        // The two cells and the '>' must fill the whole word: "3,4>3,5" gives 3 + 1 + 3 = 7, its
        // length, while trailing characters are rejected.
        ok = ok && more > 0 && used + 1 + more == item.size();
        if (ok) rec->solution.slides.push_back(m);
      } else if (ok) {
        ok = used == item.size();
        if (ok) rec->solution.placements.push_back({m.fromCol, m.fromRow});
      }
      if (!ok) {
        error = "line " + std::to_string(lineNo) + ": bad " + kind + " step '" + item + "'";
        return std::nullopt;
      }
    }
  }
  return records;
}

const SolutionRecord* findSolution(const std::vector<SolutionRecord>& records, const std::string& world,
                                   const std::string& map) {
  // The result points into `records`, so it is valid only while that vector is alive and
  // unchanged.
  for (const SolutionRecord& r : records)
    if (r.world == world && r.map == map) return &r;
  return nullptr;
}

}  // namespace levelgen
