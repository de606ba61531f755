#pragma once
// The launcher's --autoplay-strokes: plays one-stroke levels as a player would: presses the stored stroke's first
// dot, moves the finger along every line and lets go, waits for the level-end panel, answers a level-up dialog,
// presses "Next" and checks that the level is marked done. A level fails when the board reports the win before
// the last line or not at all, or when the panel, "Next" or the done mark never come.
#include <cstdio>
#include <string>
#include <vector>

#include "launcher/Autoplay.h"
#include "launcher/Autoplayer.h"
#include "launcher/LauncherOptions.h"

// Opens map `map` of one-stroke world `world` in a new one-stroke scene and waits until its board takes touches.
bool openStrokeLevel(Autoplayer& player, int world, int map, std::string& reason);
// Plays the level on the board now: the stroke, the panel, "Next".
LevelOutcome playStrokeLevel(Autoplayer& player);
// Plays every level of `ranges` (worlds are one-stroke world indices 0-3), one line per level and a summary.
AutoplaySummary runStrokeAutoplay(const std::vector<AutoplayRange>& ranges, Autoplayer& player, std::FILE* out);
