// The slice writer is the exact inverse of the game's slice parser, and the shipped form is strict.
#include "game/grid/LevelSlice.h"
#include "tests/tools/levelgen/LevelgenTestSupport.h"
#include "tools/levelgen/Generate.h"
#include "tools/levelgen/SliceSyntax.h"
#include "tools/levelgen/SolutionsFile.h"

namespace levelgen {
namespace {

// Holds the text form of levels and solutions to their readers by writing values out, reading them
// back and comparing. parsedBack turns tiles into a slice, runs the game's parser over it and
// copies each parsed tile into a fresh LevelTile, so a single vector comparison covers all eight
// copied fields. Hand-made tiles and generated levels both take that path. The other tests feed in
// values or text that must be refused.
std::vector<LevelTile> parsedBack(const std::vector<LevelTile>& tiles) {
  std::vector<LevelTile> out;
  // The range is a member of a temporary, which keeps the whole parse result alive until the loop
  // ends.
  for (const SliceTile& s : parseLevelSlice(writeSlice(tiles)).tiles) {
    LevelTile t;
    t.col = s.col;
    t.row = s.row;
    t.tileID = s.tileID;
    t.dir = s.dir;
    t.mark = s.markValue;
    t.solutionDir = s.solutionDir;
    t.flagE = s.flagE;
    t.flagH = s.flagH;
    out.push_back(t);
  }
  return out;
}

TEST(SliceWriter, GameParserReadsBackEveryField) {
  // The third case puts an all-zero tile after one with its fields set, so a value carried over
  // from the previous tile would show.
  const std::vector<std::vector<LevelTile>> cases = {
      {{0, 0, 8, 1, 1, 0, false, false}},
      {{0, 0, 8, 1, 1, 0, false, false}, {1, 0, 1, 0, 0, 0, false, true}},  // "h" after a tile with zero fields
      {{2, 3, 161, 3, 0, 5, true, true}, {0, 0, 0, 0, 0, 0, false, false}},
      {{10, 11, 879, 0, 15, 0, false, false}, {255, 255, 99999, 2, 3, 40, true, false}},
  };
  for (const auto& tiles : cases) EXPECT_EQ(parsedBack(tiles), tiles) << writeSlice(tiles);
}

TEST(SliceWriter, EveryGeneratedLevelReadsBackUnchanged) {
  GenerateOptions options;
  options.mapsPerWorld = 3;
  for (const WorldEntry& world : generateLevelSet(options))
    for (const MapEntry& map : world.maps) {
      EXPECT_EQ(parsedBack(map.level.tiles), map.level.tiles) << world.name << " " << map.name;
      // Reading back unchanged says nothing about the strict form, so the text is checked as well;
      // an empty message means it was accepted.
      EXPECT_EQ(sliceSyntaxError(writeSlice(map.level.tiles)), "") << world.name << " " << map.name;
    }
}

TEST(SliceWriter, RefusesNumbersTheFormatCannotHold) {
  EXPECT_THROW(writeSlice({{-1, 0, 1, 0, 0, 0, false, false}}), std::invalid_argument);
  EXPECT_THROW(writeSlice({{0, 0, 1, 0, -2, 0, false, false}}), std::invalid_argument);
}

// Order counts as well as spelling: "x0y0i1r1d1" is refused because r comes before d, while d1r1
// passes in the closing check.
TEST(SliceSyntax, NamesWhatBreaksTheShippedForm) {
  const struct {
    const char* slice;
    const char* error;
  } cases[] = {
      {"", "empty"},
      {"y0x0i1", "does not start with x"},
      {"x0y0i1q3", "unexpected character 'q'"},
      {"x0i1y0", "out of order"},
      {"x0y0", "last tile without its y and i"},
      {"x0y0i1x1y0", "last tile without"},
      {"x0y0i1d1d2", "repeated or out of order"},
      {"x0y0i1h3", "mark 'h' followed by a number"},
      {"x0y0i01", "leading zero"},
      {"x0y0id1", "without a number"},
      {"x0y0i1r1d1", "out of order"},
  };
  for (const auto& c : cases) {
    const std::string e = sliceSyntaxError(c.slice);
    EXPECT_NE(e.find(c.error), std::string::npos) << "\"" << c.slice << "\" gave \"" << e << "\"";
  }
  EXPECT_EQ(sliceSyntaxError("x0y0i8d1r1x1y0i1h"), "");
}

TEST(SolutionsFile, ReadsBackWhatItWrites) {
  // The first two records fill only the solution's first list, the third only its second, so both
  // kinds of line are written and read.
  const std::vector<SolutionRecord> records = {
      {"w25", "m000", {{{1, 1, 2, 1}}, {}}},
      {"w26", "m012", {{{0, 0, 1, 0}, {3, 2, 3, 1}}, {}}},
      {"w21", "m000", {{}, {{1, 0}, {2, 1}}}},
  };
  std::string error;
  const auto parsed = parseSolutions(writeSolutions(records), error);
  // These two must stop the test: the loop dereferences the parsed result and indexes it by the
  // position in records.
  ASSERT_TRUE(parsed) << error;
  ASSERT_EQ(parsed->size(), records.size());
  for (size_t k = 0; k < records.size(); ++k) {
    EXPECT_EQ((*parsed)[k].world, records[k].world);
    EXPECT_EQ((*parsed)[k].map, records[k].map);
    EXPECT_EQ((*parsed)[k].solution, records[k].solution);
  }
}

TEST(SolutionsFile, RejectsAMalformedLineByNumber) {
  for (const char* text : {"slide w25 m000 1,1>2\n", "# c\nturn w01 m000\n", "drag w21 m000 1;0\n", "slide w25\n"}) {
    std::string error;
    EXPECT_FALSE(parseSolutions(text, error)) << text;
    EXPECT_NE(error.find("line "), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace levelgen
