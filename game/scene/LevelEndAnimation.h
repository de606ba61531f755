#pragma once
// The short celebration on a solved board before the level-end panel: the tiles spin (or, in the line-drawing
// modes, hop) one after the other in a wave from the top-left corner, then the callback runs.
#include <functional>

class GameMap;

// Animates the tiles on `map`'s board for a level of `world` and calls `done` when the wave has finished; at once
// when the board has no tile to animate.
void runLevelEndAnimation(GameMap& map, int world, std::function<void()> done);

// When the callback comes after the wave starts, for the largest tile delay `largestDelay` in `world`.
float levelEndCallbackDelay(int world, float largestDelay);
