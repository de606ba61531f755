#pragma once
// The launcher's command line.
#include <string>
#include <vector>

// Maps firstMap..lastMap of one world for --autoplay; lastMap -1 means up to the world's last map.
struct AutoplayRange {
  int world = 0;
  int firstMap = 0;
  int lastMap = -1;
  bool operator==(const AutoplayRange&) const = default;
};

struct LauncherOptions {
  bool headless = false;
  std::string screenshotPath;  // empty: no screenshot
  int frames = 60;             // frames to run before the screenshot (or before exiting, with --frames alone)
  bool framesGiven = false;
  int width = 540;  // --size: window (or offscreen surface) in pixels
  int height = 960;
  std::string dataDir;                  // empty: the default user data folder
  bool eu = false;                      // answer the host's "in the European Union?" with yes, so consent is asked
  bool timeStartup = false;             // run until the title menu takes touches, report when, and exit
  bool achievements = false;            // print the locally kept achievements and leaderboard scores and exit
  int world = -1;                       // --world: open this world's level directly instead of the title menu
  int map = -1;                         // --map: the map of --world to open (0 when not given)
  std::vector<AutoplayRange> autoplay;  // --autoplay, in the order given; runs headless
  std::vector<AutoplayRange> strokeAutoplay;  // --autoplay-strokes: one-stroke worlds 0-3, after --autoplay
  bool autoplaying() const { return !autoplay.empty() || !strokeAutoplay.empty(); }
  bool help = false;
  bool version = false;
};

struct LauncherOptionsResult {
  LauncherOptions options;
  std::string error;  // empty when the command line was fine
};

// Parses argv[1..argc-1]. Unknown options, missing values and bad numbers give an error message.
LauncherOptionsResult parseLauncherOptions(const std::vector<std::string>& arguments);

// The --help text.
std::string launcherUsage();
