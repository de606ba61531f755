// The one-stroke figures: the generator's rules, the validator's refusals, and the shipped set proved by drawing
// every stored stroke through the board.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/tools/levelgen/LevelgenTestSupport.h"
#include "tools/levelgen/stroke/StrokeLevels.h"
#include "tools/levelgen/stroke/StrokeSolver.h"
#include "tools/levelgen/stroke/StrokeValidator.h"

namespace levelgen {
namespace {

// Tests one-stroke figures, whose text lists the points a stroke visits, with a, b, c and d giving
// the two ends of an arrow. strokeFigureProblems judges the figure as written, and
// drawStoredStroke judges whether its stroke can be drawn; generated figures must pass both. The
// folder tests then run the validator over the shipped set, which must also match a fresh
// generation, and over a small broken set. mentions looks for a fragment in any of the reported
// problems, so a case passes even when its text has further problems.
bool mentions(const std::vector<std::string>& problems, const std::string& fragment) {
  for (const std::string& p : problems) {
    if (p.find(fragment) != std::string::npos) return true;
  }
  return false;
}

TEST(StrokeValidator, RefusesFiguresTheGameWouldChangeOrNeverFinish) {
  struct Case {
    const char* text;
    const char* problem;  // null: sound
  };
  // "x0y0x2y0x0y0" stands here twice with different fragments, since one text can report several
  // problems. The steep case is inside its line because (1,2) is a third of the way from (0,0) to
  // (3,6). The arrow a2b0c0d0 runs from (2,0) to (0,0) while the stroke goes from (0,0) to (2,0).
  const Case cases[] = {
      {"x0y4x4y4x2y0x0y4", nullptr},
      {"x0y0x2y0x0y0", "would change"},      // a reversal
      {"x0y0x4y0x4y2x2y0", "would change"},  // (2,0) lies inside the first line
      {"x0y0x3y6x4y6x1y2", "would change"},  // (1,2) lies inside a steep line
      {"x0y0", "single point"},
      {"x0y0x2y0x0y0", "single point"},
      {"x24y0x26y0x26y2x24y0", "x >= 25"},
      {"x0y0x2y0x2y2x0y0a2b0c0d0", "against the stored stroke"},
      {"x0y0x2y0x2y2x0y0a0b0c4d4", "lies on no line"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> problems = strokeFigureProblems(c.text);
    if (!c.problem) {
      // front() must not be called on an empty vector, hence the test inside the message.
      EXPECT_TRUE(problems.empty()) << c.text << ": " << (problems.empty() ? "" : problems.front());
    } else {
      EXPECT_TRUE(mentions(problems, c.problem)) << c.text << " should be refused for '" << c.problem << "'";
    }
  }
}

TEST(StrokeValidator, DrawsStoredStrokesThroughTheBoardAndRefusesIllegalOnes) {
  struct Case {
    const char* text;
    bool drawable;
  };
  // In the second case the line from (0,0) to (2,0) is both the first and the last of five steps,
  // and twice is allowed. In the fourth it is steps one, four and seven, and the third pass is
  // refused.
  const Case cases[] = {
      {"x0y4x4y4x2y0x0y4", true},
      // A dashed line drawn twice, not straight back.
      {"x0y0x2y0x2y2x0y2x0y0x2y0", true},
      // A knight's step and a one-way line drawn its way.
      {"x0y0x4y2x4y4x0y0a4b2c4d4", true},
      // A line drawn three times.
      {"x0y0x2y0x2y2x0y0x2y0x2y2x0y0x2y0", false},
      // Against its arrow.
      {"x0y0x2y0x2y2x0y0a2b0c0d0", false},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(drawStoredStroke(c.text, &why), c.drawable) << c.text << ": " << why;
  }
}

TEST(StrokeGenerator, FiguresAreReproducibleAndFollowTheBoardsRules) {
  for (int world = 0; world < kStrokeWorldCount; ++world) {
    for (int index : {2, 40, 99}) {
      const StrokeFigure figure = generateStrokeFigure(world, index);
      // Generating the same figure a second time must give the same text, so a result may depend
      // on the world and index but not on earlier calls.
      EXPECT_EQ(writeStrokeLevel(figure), writeStrokeLevel(generateStrokeFigure(world, index)));
      const std::string text = writeStrokeLevel(figure);
      EXPECT_TRUE(strokeFigureProblems(text).empty()) << world << " " << index << " " << text;
      EXPECT_TRUE(drawStoredStroke(text)) << world << " " << index << " " << text;
    }
  }
}

TEST(StrokeGenerator, BeginnerBringsInDashedLinesAndArrowsWithTheTutorialMaps) {
  const std::vector<StrokeWorldSet> set = generateStrokeSet();
  ASSERT_EQ(set.size(), 4u);
  const StrokeWorldSet& beginner = set.front();
  ASSERT_EQ(beginner.maps.size(), 100u);
  for (const StrokeLevel& level : beginner.maps) {
    // Map names must begin with a number: std::stoi throws on anything else, which fails the test.
    const int number = std::stoi(level.map);
    if (number < 11) {
      EXPECT_EQ(level.stats.dashed, 0) << level.map;
    }
    if (number < 31) {
      EXPECT_EQ(level.stats.arrows, 0) << level.map;
    }
  }
  // Indices count from 0, so these are the eleventh and thirty-first maps, the first ones past the
  // limits of 11 and 31 when names count from 1.
  EXPECT_EQ(beginner.maps[10].stats.dashed, 1);
  EXPECT_EQ(beginner.maps[30].stats.arrows, 1);
  // Harder worlds ask more on average.
  for (std::size_t w = 1; w < set.size(); ++w) {
    // Averages are compared, so a single map may score below one from an easier world, but equal
    // averages fail. An empty world gives 0.0 / 0.0, a NaN, and comparing with NaN is false, so
    // that fails too.
    auto mean = [](const StrokeWorldSet& world) {
      double sum = 0;
      for (const StrokeLevel& l : world.maps) sum += l.stats.score();
      return sum / static_cast<double>(world.maps.size());
    };
    EXPECT_GT(mean(set[w]), mean(set[w - 1])) << w;
  }
}

TEST(StrokeSolver, CountsTheDotsAStrokeCannotStartFrom) {
  // An open square with a diagonal: only the two corners with three lines can start.
  const StrokeGraph graph = StrokeGraph::of(parseStrokeLevel("x0y2x0y0x2y0x2y2x0y2x2y0"));
  // The five lines give (0,2) and (2,0) three each, and (0,0) and (2,2) two each. A stroke using
  // every line once must start at a dot with an odd number of lines when there are such dots, so
  // the four dots split into two starts and two traps.
  const StrokeStartCount count = countStrokeStarts(graph);
  EXPECT_EQ(count.startable, 2);
  EXPECT_EQ(count.traps, 2);
  // A closed triangle starts anywhere; with an arrow still anywhere, but only one way round.
  EXPECT_EQ(countStrokeStarts(StrokeGraph::of(parseStrokeLevel("x0y4x4y4x2y0x0y4a0b4c4d4"))).traps, 0);
}

TEST(ShippedStrokes, EveryFigureIsProvedAndTheFilesAreWhatTheGeneratorWrites) {
  const StrokeReport report = validateStrokeFolder(test::shippedLevelFolder(), false);
  EXPECT_TRUE(report.ok()) << formatStrokeIssues(report);
  ASSERT_EQ(report.worlds.size(), 4u);
  const std::vector<StrokeWorldSet> generated = generateStrokeSet();
  for (std::size_t w = 0; w < 4; ++w) {
    ASSERT_EQ(report.worlds[w].maps.size(), 100u);
    for (std::size_t m = 0; m < 100; ++m) {
      // Both sides are written out by the same writer, so the comparison is between figures in
      // text form and a mismatch can be printed by world and map.
      EXPECT_EQ(writeStrokeLevel(report.worlds[w].maps[m].figure), writeStrokeLevel(generated[w].maps[m].figure))
          << "world " << report.worlds[w].name << " map " << report.worlds[w].maps[m].map
          << ": regenerate the set (levelgen generate)";
    }
  }
}

TEST(ShippedStrokes, ValidatorNamesTheBrokenMap) {
  test::ScratchFolder dir;
  // The folder has to exist before the writes below, because opening an output file does not
  // create its directory and writeText reports no error.
  std::filesystem::create_directories(dir.path() / "strokebin");
  // Map 2 is left out of the registry, so the expected "strokes 1 3" shows that an issue carries
  // the map's registered number and not its position in the list.
  test::writeText(dir.path() / "strokeReg", "<r><world n=\"1\"><map n=\"1\"/><map n=\"3\"/></world></r>");
  test::writeText(dir.path() / "strokebin" / "1_1", "x0y4x4y4x2y0x0y4");
  test::writeText(dir.path() / "strokebin" / "1_3", "x0y0x2y0x2y2x0y0x2y0x2y2x0y0x2y0");
  const StrokeReport report = validateStrokeFolder(dir.path().string(), false);
  const std::string issues = formatStrokeIssues(report);
  EXPECT_NE(issues.find("strokes 1 3: the stored stroke is not a legal stroke"), std::string::npos) << issues;
  // The sound triangle in 1_1 must not be blamed for its neighbour; the colon keeps the search to
  // issues of map 1 itself.
  EXPECT_EQ(issues.find("strokes 1 1:"), std::string::npos) << issues;
  EXPECT_NE(issues.find("holds 1 worlds"), std::string::npos) << issues;
}

}  // namespace
}  // namespace levelgen
