/*
 * Feeds argument lists to parseLauncherOptions() and checks the options or the error text it
 * returns. Accepted input is covered first: both spellings, defaults, the level to open and the
 * autoplay ranges. A table then covers rejected input, from unknown names and missing values to
 * numbers out of range and options that exclude each other. An empty error string means success,
 * so the accepting tests mostly assert that before they look at the options.
 */
#include <gtest/gtest.h>

#include "launcher/LauncherOptions.h"

namespace {

// Holds one rejected command line and a piece of text its error must contain; the rest of the
// message is free to change.
struct BadCase {
  std::vector<std::string> args;
  const char* errorFragment;
};

}  // namespace

TEST(LauncherOptions, ReadsEveryOptionInBothSpellings) {
  // Mixes a value in the next argument with one after an equals sign, as in --frames=120.
  const auto result = parseLauncherOptions({"--headless", "--screenshot", "/tmp/a.png", "--frames=120", "--data-dir",
                                            "/tmp/data", "--eu", "--achievements", "--size", "768x1706"});
  ASSERT_EQ(result.error, "");
  EXPECT_EQ(result.options.width, 768);
  EXPECT_EQ(result.options.height, 1706);
  EXPECT_TRUE(result.options.headless);
  EXPECT_EQ(result.options.screenshotPath, "/tmp/a.png");
  EXPECT_EQ(result.options.frames, 120);
  // Tells a frame count the user typed from the default, which is 60 as checked below.
  EXPECT_TRUE(result.options.framesGiven);
  EXPECT_EQ(result.options.dataDir, "/tmp/data");
  EXPECT_TRUE(result.options.eu);
  EXPECT_TRUE(result.options.achievements);

  // A screenshot alone does not switch on headless mode.
  const auto defaults = parseLauncherOptions({"--screenshot=/tmp/b.png"});
  ASSERT_EQ(defaults.error, "");
  EXPECT_EQ(defaults.options.frames, 60);
  EXPECT_FALSE(defaults.options.headless);
  EXPECT_FALSE(defaults.options.eu);
  EXPECT_FALSE(defaults.options.achievements);
}

TEST(LauncherOptions, ReadsTheLevelToOpenAndTheAutoplayRanges) {
  const auto open = parseLauncherOptions({"--world", "25", "--map=7"});
  ASSERT_EQ(open.error, "");
  EXPECT_EQ(open.options.world, 25);
  EXPECT_EQ(open.options.map, 7);
  EXPECT_FALSE(open.options.headless);
  EXPECT_EQ(parseLauncherOptions({"--world=3"}).options.map, 0) << "a world alone opens its first map";

  const auto play = parseLauncherOptions({"--autoplay", "1", "--autoplay=21:4", "--autoplay", "28:0-99"});
  ASSERT_EQ(play.error, "");
  // Each range holds a world, a first map and a last map. A bare 1 gives 0 and -1, the -1 standing
  // for no stated end; 21:4 gives 4 twice; 28:0-99 gives both ends. Repeated options add up in the
  // order given.
  EXPECT_EQ(play.options.autoplay, (std::vector<AutoplayRange>{{1, 0, -1}, {21, 4, 4}, {28, 0, 99}}));
  EXPECT_TRUE(play.options.headless) << "autoplay never opens a window";
  // Stroke ranges use the same syntax but fill their own list, and they too imply headless mode.
  const auto strokes = parseLauncherOptions({"--autoplay-strokes", "0", "--autoplay-strokes", "3:5-9"});
  EXPECT_EQ(strokes.options.strokeAutoplay, (std::vector<AutoplayRange>{{0, 0, -1}, {3, 5, 9}}));
  EXPECT_TRUE(strokes.options.autoplay.empty());
  EXPECT_TRUE(strokes.options.headless);
}

TEST(LauncherOptions, RejectsUnknownOptionsAndBadValues) {
  // Several rows sit just past a limit: a width of 63 is one below the minimum of 64. The
  // fourteen-digit frame count is too large for a 32-bit integer and must give the range error,
  // not wrap to some accepted number.
  const BadCase cases[] = {
      {{"--fullscreen"}, "unknown option \"--fullscreen\""},
      {{"extra"}, "unknown option"},
      {{"--screenshot"}, "--screenshot needs a file name"},
      {{"--screenshot="}, "--screenshot needs a file name"},
      {{"--frames"}, "--frames needs a number"},
      {{"--frames", "0"}, "from 1 to 1000000"},
      {{"--frames", "-5"}, "from 1 to 1000000"},
      {{"--frames", "12abc"}, "not \"12abc\""},
      {{"--frames", "99999999999999"}, "from 1 to 1000000"},
      {{"--data-dir"}, "--data-dir needs a folder"},
      {{"--size", "800"}, "--size needs WIDTHxHEIGHT"},
      {{"--size", "800x"}, "not \"800x\""},
      {{"--size", "63x600"}, "64 to 8192"},
      {{"--size=800x9000"}, "not \"800x9000\""},
      {{"--headless=yes"}, "takes no value"},
      {{"--eu=no"}, "takes no value"},
      {{"--achievements=all"}, "takes no value"},
      {{"--world", "x"}, "--world needs a whole number from 0"},
      {{"--world", "-1"}, "not \"-1\""},
      {{"--map", "3"}, "--map needs --world"},
      {{"--autoplay"}, "--autoplay needs a world"},
      {{"--autoplay", "1:"}, "not \"1:\""},
      {{"--autoplay", "1:5-2"}, "M1 not above M2"},
      {{"--autoplay", "1:2-"}, "not \"1:2-\""},
      {{"--autoplay", ":3"}, "not \":3\""},
      {{"--autoplay", "1:2:3"}, "not \"1:2:3\""},
      {{"--autoplay", "1", "--world", "2"}, "leave out --world"},
      {{"--autoplay", "1", "--frames", "10"}, "leave out --frames"},
      {{"--autoplay", "1", "--eu"}, "leave out --eu"},
      {{"--autoplay-strokes", "1:x"}, "--autoplay-strokes needs W, W:M or W:M1-M2"},
      {{"--autoplay-strokes", "1", "--world", "2"}, "leave out --world"},
  };
  for (const BadCase& c : cases) {
    const auto result = parseLauncherOptions(c.args);
    // The first argument is printed on failure, since the loop gives no other hint of which row
    // went wrong.
    EXPECT_NE(result.error.find(c.errorFragment), std::string::npos)
        << "args starting " << c.args.front() << " gave \"" << result.error << "\"";
  }
}
