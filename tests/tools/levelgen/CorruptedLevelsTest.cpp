// Broken level sets must fail validation with a message that names the map and says what is wrong.
#include <functional>
#include <ostream>

#include "tests/tools/levelgen/LevelgenTestSupport.h"
#include "tools/levelgen/Generate.h"
#include "tools/levelgen/LevelSet.h"
#include "tools/levelgen/TileRules.h"
#include "tools/levelgen/Validator.h"
#include "tools/levelgen/modes/ColorLines.h"
#include "tools/levelgen/modes/CrossPath.h"
#include "tools/levelgen/modes/LinePath.h"

namespace levelgen {
namespace {

// A small set of the real generator's levels: two maps in every world it fills.
const std::vector<WorldEntry>& smallSet() {
  // Built once, on the first call, and shared by the tests of this file, because generating levels
  // for all the worlds is repeated work. It is const: a case that breaks something has to work on
  // a copy.
  static const std::vector<WorldEntry> set = [] {
    GenerateOptions options;
    // The cases below reach for m000 and m001, so fewer than two maps would make their lookups
    // throw.
    options.mapsPerWorld = 2;
    return generateLevelSet(options);
  }();
  return set;
}

// Returns a reference into the set itself, so changes made through it land in the set. The
// reference dies when the set grows. An unknown name throws, so a mistyped case stops there
// instead of changing nothing.
WorldEntry& world(std::vector<WorldEntry>& set, const std::string& name) {
  for (WorldEntry& w : set)
    if (w.name == name) return w;
  throw std::runtime_error("no world " + name);
}

// The map is picked by its position in the world, counted from 0. A position past the end throws
// through at().
Level& level(std::vector<WorldEntry>& set, const std::string& w, int map) {
  return world(set, w).maps.at(static_cast<size_t>(map)).level;
}

// The order of the tiles decides, not the order of the shapes: the first tile on the list with one
// of the shapes is returned, by reference so that the caller can change it.
LevelTile& firstOfShape(Level& l, std::initializer_list<int> shapes) {
  for (LevelTile& t : l.tiles)
    for (int s : shapes)
      if (TileRules::shapeOf(t.tileID) == s) return t;
  throw std::runtime_error("no tile of the shape");
}

// The registry entry of a map, as written: <map name="m001" s="..." l="..."/>.
size_t mapEntry(const std::string& registry, const std::string& w, const std::string& m) {
  // The world is looked up first because map names repeat from world to world. The second search
  // runs on from there without stopping at the world's end, so the map must exist in that world.
  const size_t world = registry.find("<world name=\"" + w + "\">");
  return registry.find("<map name=\"" + m + "\"", world);
}

// A line level's middle tile, away from the start and the end.
LevelTile& middleOf(Level& l) { return l.tiles.at(l.tiles.size() / 2); }

// A One Line board of 2 x 2 cells: the line round the square can go either way from the start.
std::vector<LevelTile> squareOneLine(int family) { return lineTiles({0, 1, 3, 2}, 2, {0, -1, -1, -1}, family); }

// Fifteen two-dot Color Connect lines side by side, three to a row of a 6 x 5 board.
std::vector<LevelTile> fifteenColours() {
  // The pairs are 0-1, 2-3 and so on up to 28-29. The board is 6 cells wide, an even number, so no
  // pair is split between two rows.
  std::vector<std::vector<int>> lines;
  for (int cell = 0; cell < 30; cell += 2) lines.push_back({cell, cell + 1});
  return colorLineTiles(lines, 6);
}

// One way to break a level set and the complaint it must cause. A case fills in one of the two
// callbacks and leaves the other null, which the test skips.
struct Corruption {
  const char* id;  // names the test case
  const char* what;
  // Runs before the set is written out, so the registry, data and side file agree with each other
  // and carry the broken level.
  std::function<void(std::vector<WorldEntry>&)> onLevels;
  // Runs on the finished text of the files, for faults that lie in the text itself, such as wrong
  // offsets or stray characters.
  std::function<void(LevelFiles&)> onFiles;
  // World and map must equal those of the reported issue exactly. An empty string stands for an
  // issue that is reported without that name.
  const char* world;
  const char* map;
  // Only a part of the expected message; the issue's text has to contain it.
  const char* message;
};

// Shown in test listings instead of the bytes of the record.
void PrintTo(const Corruption& c, std::ostream* out) { *out << c.what; }

const Corruption kCorruptions[] = {
    {"LoopsCornerBecomesStraight", "a corner of a Loops board becomes a straight",
     [](auto& set) {
       // Shape 8 is the corner and 1 the straight. Swapping only the shape part keeps the skin: an
       // ID of 28 becomes 21.
       LevelTile& t = firstOfShape(level(set, "w02", 1), {8});
       t.tileID = t.tileID - 8 + 1;
     },
     nullptr, "w02", "m001", "solved check fails after turning every tile"},
    {"ColorLoopsEndTurnedWrong", "a Color Loops solution turns an end the wrong way",
     [](auto& set) {
       // Only the solution's direction moves on by a quarter turn, with 3 wrapping to 0; the
       // starting direction stays as it was.
       LevelTile& t = firstOfShape(level(set, "w10", 1), {0, 15, 16, 17});
       t.solutionDir = (t.solutionDir + 1) % 4;
     },
     nullptr, "w10", "m001", "solved check fails"},
    {"SplitStartsSolved", "a Split board starts in its solved pose",
     [](auto& set) {
       // It takes every tile: the start is the solved pose only when no tile is left to turn.
       for (LevelTile& t : level(set, "w13", 1).tiles) t.dir = t.solutionDir;
     },
     nullptr, "w13", "m001", "starts solved"},
    {"LoopsScrambleLeavesItSolved", "a Loops board that the random scramble leaves solved one time in sixteen",
     [](auto& set) {
       // Two ends facing each other: each is right in one of its four turns.
       level(set, "w02", 1).tiles = {{0, 0, 0, 0, 3}, {1, 0, 0, 0, 1}};
     },
     nullptr, "w02", "m001", "random scramble leaves it solved"},
    {"TwoTilesInOneCell", "two tiles in one cell",
     [](auto& set) {
       // The expected message names cell (0, 0), so the case relies on the first tile on the list
       // lying there.
       Level& l = level(set, "w17", 1);
       l.tiles.push_back(l.tiles.front());
     },
     nullptr, "w17", "m001", "two tiles in cell (0, 0)"},
    {"DragPlacingOrderLost", "a drag level loses its placing order",
     [](auto& set) { level(set, "w22", 1).side.placements.clear(); }, nullptr, "w22", "m001", "gives no placing order"},
    {"TrayPieceFixedInstead", "a tray piece is fixed on the board instead",
     [](auto& set) {
       // The placing order is left alone and still names this cell, while the level no longer has
       // a hole there. That disagreement is what the validator must report.
       Level& l = level(set, "w23", 1);
       const CellRef hole = l.side.placements.front();
       for (LevelTile& t : l.tiles)
         if (t.col == hole.col && t.row == hole.row) t.flagH = true;
     },
     nullptr, "w23", "m001", "other cells than the level's holes"},
    {"SlideLastMoveLost", "a slide level's last slide is lost",
     [](auto& set) { level(set, "w26", 1).side.slides.pop_back(); }, nullptr, "w26", "m001",
     "solved check fails after playing"},
    {"SlideMovesAnEnd", "a slide moves a fixed end piece",
     [](auto& set) {
       // The first slide is redirected to start on an end piece, shape 15, and go one cell down.
       // The loop does not stop at a match, so with several ends the last one on the list is used.
       Level& l = level(set, "w27", 1);
       for (const LevelTile& t : l.tiles)
         if (TileRules::shapeOf(t.tileID) == 15) l.side.slides.front() = {t.col, t.row, t.col, t.row + 1};
     },
     nullptr, "w27", "m001", "that tile is fixed"},
    {"CrossPathEndFacesAway", "a Cross Path branch ends in a piece that faces away from its source",
     [](auto& set) {
       // Adding 2 modulo 4 is a half turn: direction 1 becomes 3, and 3 becomes 1.
       LevelTile& t = firstOfShape(level(set, "w34", 1), {0});
       t.dir = (t.dir + 2) % 4;
     },
     nullptr, "w34", "m001", "belongs to no source's solution"},
    {"CrossPathSecondSolution", "a Cross Path board with two solutions",
     [](auto& set) {
       // Two sources of 1 on opposite corners of a 2 x 2 board: each may take either free cell.
       CrossBoard b;
       // The solution written here has (0, 0) cover the cell to its right and (1, 1) the cell to
       // its left. The second one has (0, 0) go down and (1, 1) go up, which covers the same two
       // cells the other way round.
       b.cols = b.rows = 2;
       b.wall.assign(4, 0);
       b.sources = {{0, 0, 1, {1, 0, 0, 0}}, {1, 1, 1, {0, 0, 1, 0}}};
       level(set, "w35", 1).tiles = crossTiles(b);
     },
     nullptr, "w35", "m001", "a second solution exists"},
    {"CrossPathTooManySources", "a Cross Path board with more sources than colours",
     [](auto& set) {
       // 7 x 4: every cell of rows 0 and 2 a source that covers the cell below it.
       CrossBoard b;
       // Two rows of seven make the 14 sources of the expected message. With rows 1 and 3 covered
       // from above, the written solution leaves no cell of the 28 empty.
       b.cols = 7;
       b.rows = 4;
       b.wall.assign(28, 0);
       for (int r : {0, 2})
         for (int c = 0; c < 7; ++c) b.sources.push_back({c, r, 1, {0, 1, 0, 0}});
       level(set, "w36", 1).tiles = crossTiles(b);
     },
     nullptr, "w36", "m001", "14 sources"},
    {"CrossPathStartsSolved", "a Cross Path board whose sources have nothing to cover",
     [](auto& set) {
       // 2 x 2: two sources of 0 and two walls; every count is right before the first drag.
       CrossBoard b;
       // The walls fill the two cells beside the sources, so nothing is left to cover and both
       // counts of 0 hold from the start.
       b.cols = b.rows = 2;
       b.wall = {0, 1, 1, 0};
       b.sources = {{0, 0, 0, {0, 0, 0, 0}}, {1, 1, 0, {0, 0, 0, 0}}};
       level(set, "w33", 1).tiles = crossTiles(b);
     },
     nullptr, "w33", "m001", "starts solved"},
    {"BlocksPiecesOverlap", "two blocks pieces claim one cell",
     [](auto& set) {
       // A blocks ID is the piece number times 16 plus the cell's joins. The copy keeps the cell
       // and the joins but claims them for piece 11, which is still within the twelve colours, so
       // the colour limit is not what this case trips over.
       Level& l = level(set, "w47", 1);
       LevelTile copy = l.tiles.front();
       copy.tileID = 11 * 16 + copy.tileID % 16;
       l.tiles.push_back(copy);
     },
     nullptr, "w47", "m001", "two tiles in cell (0, 0)"},
    {"BlocksThirteenthPiece", "a thirteenth blocks piece, past the piece colours",
     [](auto& set) {
       // The joins in the low part stay; only the piece number changes, to 13, beyond the range 0
       // to 11.
       LevelTile& t = level(set, "w48", 1).tiles.back();
       t.tileID = 13 * 16 + t.tileID % 16;
     },
     nullptr, "w48", "m001", "past the twelve piece colours"},
    {"BlocksSecondTiling", "three alike blocks rows that can swap places",
     [](auto& set) {
       // A join to the left counts 4 and one to the right 1, so row 0 gets the IDs 1, 5, 4, row 1
       // gets 17, 21, 20 and row 2 gets 33, 37, 36. The joins are the same in each row, so the
       // board cannot tell the pieces apart.
       Level& l = level(set, "w45", 1);
       l.tiles.clear();
       for (int r = 0; r < 3; ++r)
         for (int c = 0; c < 3; ++c) l.tiles.push_back({c, r, r * 16 + (c > 0 ? 4 : 0) + (c < 2 ? 1 : 0)});
     },
     nullptr, "w45", "m001", "more than one way"},
    {"BlocksPieceFitsNowhere", "a one-cell blocks piece, which the board lays nowhere",
     [](auto& set) {
       // An L, a square, and one cell without lines: a cell of its own takes an end piece's pose, whose line
       // no board cell around it has.
       Level& l = level(set, "w46", 1);
       // clang-format off
       l.tiles = {{0, 0, 0 * 16 + 1}, {1, 0, 0 * 16 + 5},  {2, 0, 0 * 16 + 6}, {2, 1, 0 * 16 + 8},
                  {0, 1, 1 * 16 + 3}, {1, 1, 1 * 16 + 6},  {0, 2, 1 * 16 + 9}, {1, 2, 1 * 16 + 12},
                  {2, 2, 2 * 16 + 0}};
       // clang-format on
     },
     nullptr, "w46", "m001", "piece 3 does not fit where the level puts it"},
    {"NumberMazeLineThroughAWall", "a Number Maze line runs through a wall piece",
     [](auto& set) {
       // Dividing by 20 and multiplying again drops the shape and keeps the skin; adding 4 then
       // makes it a wall piece. An ID of 28 becomes 24.
       LevelTile& t = middleOf(level(set, "w30", 1));
       t.tileID = t.tileID / 20 * 20 + 4;
     },
     nullptr, "w30", "m001", "has no ports in this world"},
    {"NumberMazeLineRunsOnPastTopNumber", "the first Number Maze map ends in a line end instead of its dot",
     [](auto& set) {
       // Without the dot on 2 the line may also go down to 1 first, on to 2 and past it.
       LevelTile& t = level(set, "w29", 0).tiles.back();
       t.tileID = t.tileID / 20 * 20 + 15;
     },
     nullptr, "w29", "m000", "a second way of drawing the lines"},
    {"NumberMazeDotInsideTheLine", "a Number Maze line has a dot in its middle",
     [](auto& set) {
       // Shape 0 is the dot, so rounding the ID down to a multiple of 20 is enough: 48 becomes 40.
       LevelTile& t = middleOf(level(set, "w31", 1));
       t.tileID = t.tileID / 20 * 20;
     },
     nullptr, "w31", "m001", "only the line's end may be one"},
    {"OneLineGap", "a One Line level loses a cell in the middle of its line",
     [](auto& set) {
       // The same position that middleOf picks. The start and the end of the line survive, so the
       // break lies inside it.
       Level& l = level(set, "w38", 1);
       l.tiles.erase(l.tiles.begin() + static_cast<long>(l.tiles.size() / 2));
     },
     nullptr, "w38", "m001", "a gap in the line"},
    {"OneLinePortLeadsElsewhere", "a One Line piece turned so one side leads off the line",
     [](auto& set) {
       // Shape 8 is a corner. A quarter turn keeps one of its two sides on the line and swings the
       // other away. Both directions get the same value, so the start and the solution still
       // agree, and only the first corner is turned.
       Level& l = level(set, "w39", 1);
       for (LevelTile& t : l.tiles) {
         if (t.tileID % 20 != 8) continue;
         t.dir = t.solutionDir = (t.solutionDir + 1) % 4;
         break;
       }
     },
     nullptr, "w39", "m001", "which is not the line's next cell"},
    {"OneLineSecondSolution", "a One Line square that the line can go round either way",
     [](auto& set) {
       // The skin is read from the old first tile before the list is replaced. From cell 0 the
       // line can run 0, 1, 3, 2 or 0, 2, 3, 1.
       Level& l = level(set, "w40", 1);
       l.tiles = squareOneLine(l.tiles.front().tileID / 20);
     },
     nullptr, "w40", "m001", "a second way of drawing the lines"},
    {"ColorConnectFifteenthColour", "a fifteenth Color Connect colour",
     [](auto& set) { level(set, "w42", 1).tiles = fifteenColours(); }, nullptr, "w42", "m001", "15 colours"},
    {"ColorConnectGap", "a Color Connect line loses a cell, leaving the board uncovered",
     [](auto& set) {
       Level& l = level(set, "w43", 1);
       l.tiles.erase(l.tiles.begin() + 1);
     },
     nullptr, "w43", "m001", "cover"},
    {"WorldRenamed", "a world is renamed", [](auto& set) { world(set, "w09").name = "colour0"; }, nullptr, "colour0",
     "", "must be named \"w09\""},
    {"MapsInAWorldOfNoMode", "maps appear in a world past the last one, which no mode plays",
     [](auto& set) {
       // A copy, not a reference: push_back may move the worlds to new memory, and a reference
       // into w01 would then dangle.
       const MapEntry map = world(set, "w01").maps.front();
       set.push_back({"w53", GameType::None, {map}});
     },
     nullptr, "w53", "", "not checked here"},
    {"MapNameUsedTwice", "a map name is used twice", [](auto& set) { world(set, "w03").maps[1].name = "m000"; },
     nullptr, "w03", "m000", "used twice"},
    {"SliceRunsPastTheData", "a registry slice runs past the end of the level data", nullptr,
     [](LevelFiles& f) {
       // The text searched for is four characters long, so at + 4 is the first digit of the
       // length. A 9 put in front of it turns 85 into 985.
       const size_t at = f.registry.find(" l=\"", mapEntry(f.registry, "w52", "m001"));
       f.registry.insert(at + 4, "9");
     },
     "w52", "m001", "outside the level data"},
    {"SliceClaimsTheLargestLength", "a registry slice claims 2147483647 characters", nullptr,
     [](LevelFiles& f) {
       // This is the largest 32-bit signed integer, so adding a start above 0 to it no longer fits
       // in an int. The validator has to compare the ends of slices without being fooled by that.
       const size_t at = f.registry.find(" l=\"", mapEntry(f.registry, "w02", "m000")) + 4;
       f.registry.replace(at, f.registry.find('"', at) - at, "2147483647");
     },
     "", "", "overlap"},
    {"StrayCharacterInASlice", "a stray character in a slice", nullptr,
     [](LevelFiles& f) {
       // One character is overwritten and none added, so the slice keeps its length and the
       // offsets of the other maps still hold.
       const size_t at = f.registry.find(" s=\"", mapEntry(f.registry, "w05", "m001"));
       const size_t start = std::stoul(f.registry.substr(at + 4));
       f.data[start + 2] = 'q';
     },
     "w05", "m001", "malformed slice: unexpected character 'q'"},
    {"BrokenSideFileLine", "a broken line in the side file", nullptr,
     [](LevelFiles& f) { f.solutions += "slide w25 m001 1,1-2,1\n"; }, "", "", "solutions.txt: line"},
};

class CorruptedLevels : public ::testing::TestWithParam<Corruption> {};

// Each case goes through real files: break the levels, render them, break the text, write the
// folder, then validate what is read back.
TEST_P(CorruptedLevels, FailValidationNamingTheMapAndTheFault) {
  const Corruption& c = GetParam();
  // A copy, so that one case's damage does not reach the next.
  std::vector<WorldEntry> set = smallSet();
  if (c.onLevels) c.onLevels(set);
  LevelFiles files = renderLevelSet(set);
  if (c.onFiles) c.onFiles(files);
  test::ScratchFolder folder;
  std::string error;
  ASSERT_TRUE(writeLevelFiles(folder.string(), files, error)) << error;

  const ValidationReport report = validateLevelFolder(folder.string());
  EXPECT_FALSE(report.ok()) << c.what;
  // One fault can cause several issues, so it is enough that one of them matches in world, map and
  // message together.
  bool named = false;
  for (const MapIssue& i : report.issues)
    named |= i.world == c.world && i.map == c.map && i.message.find(c.message) != std::string::npos;
  EXPECT_TRUE(named) << c.what << "; expected \"" << c.world << " " << c.map << ": ..." << c.message << "...\" among:\n"
                     << formatIssues(report);
}

// GoogleTest allows only letters, digits and underscores in these names, and they must be unique,
// which is why a case has an id beside its description.
INSTANTIATE_TEST_SUITE_P(Cases, CorruptedLevels, ::testing::ValuesIn(kCorruptions),
                         [](const ::testing::TestParamInfo<Corruption>& info) { return std::string(info.param.id); });

// The counterpart of the cases above: it shows that their failures come from the damage done and
// not from the generated set itself.
TEST(CorruptedLevels, AnUntouchedSmallSetPasses) {
  test::ScratchFolder folder;
  std::string error;
  ASSERT_TRUE(writeLevelFiles(folder.string(), renderLevelSet(smallSet()), error)) << error;
  const ValidationReport report = validateLevelFolder(folder.string());
  EXPECT_TRUE(report.ok()) << formatIssues(report);
}

TEST(CorruptedLevels, ACopyOfTheShippedSetWithOneChangedTileFails) {
  test::ScratchFolder folder;
  const std::filesystem::path shipped = test::shippedLevelFolder();
  for (const char* name : {kRegistryFile, kDataFile, kSolutionsFile})
    std::filesystem::copy_file(shipped / name, folder.path() / name);
  // Turn the first corner of w03's last map into a three-way piece of the same skin: the ID keeps its number
  // of digits, so every offset of the registry still holds.
  const std::string registry = test::readText(folder.path() / kRegistryFile);
  // Checked before use, because the searches below would otherwise start from npos and give no
  // number to read.
  const size_t entry = mapEntry(registry, "w03", "m099");
  ASSERT_NE(entry, std::string::npos);
  const size_t start = std::stoul(registry.substr(registry.find(" s=\"", entry) + 4));
  const size_t length = std::stoul(registry.substr(registry.find(" l=\"", entry) + 4));
  std::string data = test::readText(folder.path() / kDataFile);
  bool changed = false;
  // Start and length are character positions in the data text. Only this map's slice is scanned,
  // and the scan ends after one change.
  for (size_t k = start; k < start + length && !changed; ++k) {
    if (data[k] != 'i') continue;
    size_t end = k + 1;
    while (end < data.size() && data[end] >= '0' && data[end] <= '9') ++end;
    // The ID is the run of digits after the 'i', from k + 1 up to but not including end. For
    // "i28", end is k + 3 and two characters are read.
    const int id = std::stoi(data.substr(k + 1, end - k - 1));
    if (id % 20 != 8) continue;
    // Adding 2 takes shape 8 to shape 10: 28 becomes 30.
    data.replace(k + 1, end - k - 1, std::to_string(id + 2));
    changed = true;
  }
  // Without a changed tile the folder would be a plain copy of the shipped set, and the checks
  // below would say nothing about finding a fault.
  ASSERT_TRUE(changed);
  test::writeText(folder.path() / kDataFile, data);
  const ValidationReport report = validateLevelFolder(folder.string(), {0, false});
  // Has to stop the test here, since front() on an empty list of issues is undefined.
  ASSERT_FALSE(report.ok());
  EXPECT_EQ(report.issues.front().world, "w03");
  EXPECT_EQ(report.issues.front().map, "m099");
}

TEST(CorruptedLevels, AFolderWithoutLevelDataFailsWithAClearMessage) {
  test::ScratchFolder folder;
  std::string error;
  ASSERT_TRUE(writeLevelFiles(folder.string(), renderLevelSet(smallSet()), error)) << error;
  // Removed after a complete write, so the registry is still there and points into data that
  // cannot be read.
  std::filesystem::remove(folder.path() / kDataFile);
  const ValidationReport report = validateLevelFolder(folder.string());
  ASSERT_FALSE(report.ok());
  EXPECT_NE(formatIssues(report).find("\"mapsdat\" could not be read"), std::string::npos) << formatIssues(report);
}

}  // namespace
}  // namespace levelgen
