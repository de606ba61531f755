#pragma once
// The launcher's command line.
#include <string>
#include <vector>

struct LauncherOptions {
  bool headless = false;
  std::string screenshotPath;  // empty: no screenshot
  int frames = 60;             // frames to run before the screenshot (or before exiting, with --frames alone)
  bool framesGiven = false;
  std::string dataDir;        // empty: the default user data folder
  bool eu = false;            // answer the host's "in the European Union?" with yes, so consent is asked
  bool achievements = false;  // print the locally kept achievements and leaderboard scores and exit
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
