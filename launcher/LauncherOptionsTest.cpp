/*
 * Checks parseLauncherOptions from the outside, through the options and error text it returns. One
 * test reads good command lines and the values left at their defaults; the other runs a table of
 * bad ones and looks for a telling piece of each message.
 */
#include <gtest/gtest.h>

#include "launcher/LauncherOptions.h"

namespace {

// The fragment may be any part of the message, so a case can pin down the option, the range or the
// quoted value without repeating the full text.
struct BadCase {
  std::vector<std::string> args;
  const char* errorFragment;
};

}  // namespace

TEST(LauncherOptions, ReadsEveryOptionInBothSpellings) {
  // Mixes "--frames=120" with values given as separate arguments, so a value that was not stepped
  // over would show up as an unknown option.
  const auto result = parseLauncherOptions({"--headless", "--screenshot", "/tmp/a.png", "--frames=120", "--data-dir",
                                            "/tmp/data", "--eu", "--achievements"});
  ASSERT_EQ(result.error, "");
  EXPECT_TRUE(result.options.headless);
  EXPECT_EQ(result.options.screenshotPath, "/tmp/a.png");
  EXPECT_EQ(result.options.frames, 120);
  EXPECT_TRUE(result.options.framesGiven);
  EXPECT_EQ(result.options.dataDir, "/tmp/data");
  EXPECT_TRUE(result.options.eu);
  EXPECT_TRUE(result.options.achievements);

  // A second parse with little on the line shows the defaults, here with the inline spelling of
  // --screenshot.
  const auto defaults = parseLauncherOptions({"--screenshot=/tmp/b.png"});
  ASSERT_EQ(defaults.error, "");
  EXPECT_EQ(defaults.options.frames, 60);
  EXPECT_FALSE(defaults.options.headless);
  EXPECT_FALSE(defaults.options.eu);
  EXPECT_FALSE(defaults.options.achievements);
}

TEST(LauncherOptions, RejectsUnknownOptionsAndBadValues) {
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
      {{"--headless=yes"}, "takes no value"},
      {{"--eu=no"}, "takes no value"},
      {{"--achievements=all"}, "takes no value"},
  };
  for (const BadCase& c : cases) {
    const auto result = parseLauncherOptions(c.args);
    // A command line that is wrongly accepted fails here too: its error is empty, so the fragment
    // is not found.
    EXPECT_NE(result.error.find(c.errorFragment), std::string::npos)
        << "args starting " << c.args.front() << " gave \"" << result.error << "\"";
  }
}
