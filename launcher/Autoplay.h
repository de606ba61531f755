#pragma once
// The launcher's --autoplay: plays ranges of levels one after the other through an Autoplayer and reports one
// line per level and a summary. A level that fails is reported with its reason and the next one is opened on a
// fresh game scene, so one fault does not hide the others.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "launcher/Autoplayer.h"
#include "launcher/LauncherOptions.h"

struct AutoplaySummary {
  int levels = 0;  // levels played
  int passed = 0;
  int failed = 0;        // failed levels and ranges outside the registry
  bool stopped = false;  // the run was asked to end (SIGTERM, SIGINT) before its last level
  long long frames = 0;
  double seconds = 0.0;
};

// Reads the stored solutions ("solutions.txt" on the asset search paths); nothing with `error` set when the
// file is missing or malformed.
std::optional<std::vector<levelgen::SolutionRecord>> loadStoredSolutions(std::string& error);

// The first level the ranges play, for the game to open on at start; none when the ranges are empty.
std::optional<std::pair<int, int>> firstAutoplayLevel(const std::vector<AutoplayRange>& ranges);

// Plays every level of `ranges` on the running game (the game scene must be up, see
// Autoplayer::waitForGameScene), printing to `out`. A range outside the registry counts as one failure.
AutoplaySummary runAutoplay(const std::vector<AutoplayRange>& ranges, Autoplayer& player, std::FILE* out);

// One report line, without the newline: "w01 m000  moves 4  frames 212  3.1 ms  ok".
std::string describeOutcome(const LevelOutcome& outcome, const std::string& worldName, const std::string& mapName,
                            double milliseconds);
