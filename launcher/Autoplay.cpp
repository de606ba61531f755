/*
 * Drives an Autoplayer through ranges of levels and reports on them. Each range is checked against
 * the registry, then its maps are played in order: a level the game has already moved on to is
 * played where it stands, any other is opened first. A failure to open or to play travels in the
 * outcome's reason to the report line and the totals. A stop request seen by the player ends the
 * whole run, with the summary still printed.
 */
#include "launcher/Autoplay.h"

#include <chrono>

#include "engine/platform/FileUtils.h"
#include "game/data/GameDB.h"
#include "game/data/GameWorld.h"
#include "game/grid/GameMap.h"

namespace {

constexpr const char* kSolutionsFile = "solutions.txt";

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string format(const char* pattern, double value) {
  // A longer result is cut at 31 characters rather than overrunning the buffer.
  char text[32];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

struct Slowest {
  // Below any real time, so the first level finished takes the place even at 0 ms.
  double ms = -1.0;
  std::string level;
};

// The first and last map a range covers; false with `error` set when the registry does not have them.
bool resolveRange(const AutoplayRange& range, std::pair<int, int>& maps, std::string& error) {
  const GameDB* db = GameDB::getInstance();
  const int worlds = static_cast<int>(db->worlds.size());
  if (range.world >= worlds) {
    error = "there is no world " + std::to_string(range.world) + " (the registry has " + std::to_string(worlds) + ")";
    return false;
  }
  const int count = db->worlds[static_cast<std::size_t>(range.world)]->getMapCount();
  // A negative last map means up to the world's end: with 20 maps, -1 becomes 19.
  const int last = range.lastMap < 0 ? count - 1 : range.lastMap;
  if (count == 0 || range.firstMap >= count || last >= count) {
    error = "world " + std::to_string(range.world) + " has " + std::to_string(count) + " maps; asked for " +
            std::to_string(range.firstMap) + "-" + std::to_string(last);
    return false;
  }
  maps = {range.firstMap, last};
  return true;
}

}  // namespace

std::optional<std::vector<levelgen::SolutionRecord>> loadStoredSolutions(std::string& error) {
  const std::optional<std::string> text = tl::FileUtils::getInstance().getStringFromFile(kSolutionsFile);
  if (!text) {
    error = std::string("\"") + kSolutionsFile + "\" is not on the asset search paths";
    return std::nullopt;
  }
  std::string parseError;
  auto records = levelgen::parseSolutions(*text, parseError);
  // The parser's message gets the file name in front; the empty records are returned as the
  // failure.
  if (!records) error = std::string(kSolutionsFile) + ": " + parseError;
  return records;
}

std::optional<std::pair<int, int>> firstAutoplayLevel(const std::vector<AutoplayRange>& ranges) {
  if (ranges.empty()) return std::nullopt;
  // Only the first range is looked at, and it is not checked against the registry here.
  return std::make_pair(ranges.front().world, ranges.front().firstMap);
}

std::string describeOutcome(const LevelOutcome& outcome, const std::string& worldName, const std::string& mapName,
                            double milliseconds) {
  std::string line = worldName + " " + mapName + "  moves " + std::to_string(outcome.moves) + "  frames " +
                     std::to_string(outcome.frames) + "  " + format("%.1f", milliseconds) + " ms  ";
  if (outcome.movesLeft > 0) line += "(solved " + std::to_string(outcome.movesLeft) + " stored moves early)  ";
  line += outcome.ok ? "ok" : "FAIL: " + outcome.reason;
  return line;
}

AutoplaySummary runAutoplay(const std::vector<AutoplayRange>& ranges, Autoplayer& player, std::FILE* out) {
  AutoplaySummary summary;
  Slowest slowest;
  const Clock::time_point runStart = Clock::now();
  const long long framesBefore = player.framesStepped();
  const GameDB* db = GameDB::getInstance();
  bool startAfresh = false;
  for (const AutoplayRange& range : ranges) {
    std::pair<int, int> maps;
    std::string error;
    if (!resolveRange(range, maps, error)) {
      std::fprintf(out, "autoplay: %s\n", error.c_str());
      ++summary.failed;
      continue;
    }
    const GameWorld& world = *db->worlds[static_cast<std::size_t>(range.world)];
    for (int map = maps.first; map <= maps.second; ++map) {
      const Clock::time_point start = Clock::now();
      // Taken before opening, so frames spent reaching the level count towards it, as the time
      // does.
      const int framesAtStart = player.framesStepped();
      LevelOutcome outcome;
      outcome.world = range.world;
      outcome.map = map;
      // "Next" normally leads here; after a failure, from another world or from the title menu, open it afresh.
      const bool arrived = !startAfresh && db->activeWorldID == range.world && db->activeMapID == map &&
                           player.waitForGameScene(0, error);
      // An error left by the wait above is dropped when openLevel succeeds; only a failed opening
      // becomes the reason.
      if (!arrived && !player.openLevel(range.world, map, error)) outcome.reason = error;
      // Replaces the whole outcome, so the world and map set above last only for a level that
      // could not be opened. The frames are filled in after this for the same reason.
      if (outcome.reason.empty()) outcome = player.playActiveLevel();
      if (player.stopped()) break;  // asked to quit: the level in play was cut off, not failed
      outcome.frames = player.framesStepped() - framesAtStart;
      startAfresh = !outcome.ok;
      const double ms = millisecondsSince(start);
      const GameMap* gameMap = world.getMap(map);
      const std::string mapName = gameMap ? gameMap->name : std::to_string(map);
      std::fprintf(out, "%s\n", describeOutcome(outcome, world.name, mapName, ms).c_str());
      std::fflush(out);
      ++summary.levels;
      if (outcome.ok) {
        ++summary.passed;
      } else {
        ++summary.failed;
      }
      if (ms > slowest.ms) slowest = {ms, world.name + " " + mapName};
    }
    // The break above leaves only the map loop; this one ends the ranges too.
    if (player.stopped()) {
      std::fprintf(out, "autoplay: stopped on request before the end\n");
      summary.stopped = true;
      break;
    }
  }
  // Measured over the whole run, so a level cut off by a stop adds its frames and time here though
  // it is not counted as played.
  summary.frames = player.framesStepped() - framesBefore;
  summary.seconds = millisecondsSince(runStart) / 1000.0;
  // When every range was refused there are no levels to divide by; otherwise 2 s over 8 levels
  // gives 250.0 ms.
  const double perLevel = summary.levels > 0 ? summary.seconds * 1000.0 / summary.levels : 0.0;
  std::fprintf(out, "autoplay: %d levels, %d ok, %d failed; %lld frames in %s s, %s ms a level", summary.levels,
               summary.passed, summary.failed, summary.frames, format("%.2f", summary.seconds).c_str(),
               format("%.1f", perLevel).c_str());
  if (!slowest.level.empty()) {
    std::fprintf(out, " (slowest %s, %s ms)", slowest.level.c_str(), format("%.1f", slowest.ms).c_str());
  }
  std::fprintf(out, "\n");
  std::fflush(out);
  return summary;
}
