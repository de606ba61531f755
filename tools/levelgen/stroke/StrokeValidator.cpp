/*
 * Checks a folder of one-stroke levels in two passes per map: the level text is examined on its
 * own, then the stored stroke is drawn on the game's board and must produce a win. Findings pile
 * up as issues in the report instead of stopping the run, and the two formatters at the end turn
 * that report into text. The work goes through shared state: the log sink, the file search paths,
 * the StrokeDB instance and the StrokeMapHelper's pause flag, stroke and win counter. Each entry
 * point that touches them puts back the sink and, where changed, the paths and the flag.
 */
#include "tools/levelgen/stroke/StrokeValidator.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "game/stroke/StrokeDB.h"
#include "game/stroke/StrokeMap.h"
#include "game/stroke/StrokeMapHelper.h"
#include "game/stroke/StrokeTile.h"
#include "game/stroke/StrokeWorld.h"

namespace levelgen {
namespace {

std::string pointText(const StrokePoint& p) { return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")"; }

// The board draws without its sprite sheets here; the frames it cannot find are not the validator's business.
class QuietLog {
 public:
  // setLogSink hands back the sink it replaces, which is kept both for passing errors on and for
  // the destructor. The lambda captures this, so the object has to stay at one address while
  // installed; that is why copying is deleted below.
  QuietLog()
      : previous_(tl::setLogSink([this](tl::LogLevel level, const std::string& message) {
          if (level == tl::LogLevel::Error && previous_) previous_(level, message);
        })) {}
  ~QuietLog() { tl::setLogSink(previous_); }
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;

 private:
  tl::LogSink previous_;
};

// Presses the first dot, moves the finger along every line in steps and lets go, answering how far it got.
bool driveStroke(StrokeMap* board, std::string* why) {
  StrokeMapHelper* helper = StrokeMapHelper::getInstance();
  const std::vector<StrokeTile*>& dots = board->getDots();
  // The pause flag belongs to the shared helper, so its old value is put back on the way out,
  // whether or not the stroke succeeded.
  const bool paused = helper->paused;
  helper->paused = false;
  board->buildContent(false);
  board->onEnter();
  // The win counter is shared and keeps running across boards, so a win is recognised by the
  // difference from this starting value.
  const int winsBefore = helper->wins;
  bool ok = board->onTouch(dots.front()->getPosition());
  if (!ok && why) *why = "the first dot does not take the touch";
  for (std::size_t i = 1; ok && i < dots.size(); ++i) {
    const tl::Vec2 from = dots[i - 1]->getPosition(), to = dots[i]->getPosition();
    // The finger moves in quarter steps, and the last one (t = 1) lands exactly on the target dot.
    for (float t : {0.25f, 0.5f, 0.75f, 1.0f}) board->onMoved(tl::Vec2::lerp(from, to, t));
    if (helper->stroke.size() != i + 1) {
      ok = false;
      if (why)
        *why = "line " + std::to_string(i) + " " + pointText(dots[i - 1]->gridPoint()) + " -> " +
               pointText(dots[i]->gridPoint()) + " is refused by the board";
    } else if (helper->wins != winsBefore && i + 1 < dots.size()) {
      // Reached only before the last dot, since i + 1 < dots.size() is false there and a win is
      // then expected.
      ok = false;
      if (why) *why = "the board reports the win before the last line";
    }
  }
  // Touches are ended after a refused line too, and before the win count is compared, so a win
  // reported on release still counts.
  board->finalizeTouches();
  if (ok && helper->wins != winsBefore + 1) {
    ok = false;
    if (why) *why = "the board never reports the win";
  }
  board->onExit();
  // The stroke is shared as well; clearing it keeps this board's dots from being left over for the
  // next one.
  helper->stroke.clear();
  helper->paused = paused;
  return ok;
}

}  // namespace

std::vector<std::string> strokeFigureProblems(const std::string& levelText) {
  // Two copies are kept: raw is the figure as written, fixed is what the loader would make of it.
  // Arrows and widths are judged on raw, the length on fixed. Checking goes on after a finding, so
  // one text can yield several problems.
  std::vector<std::string> problems;
  const StrokeFigure raw = parseStrokeLevel(levelText);
  StrokeFigure fixed = raw;
  if (autoFixStrokeFigure(fixed)) {
    problems.push_back(
        "the loader would change the figure (a reversal, or a dot inside a line that does not stop there)");
  }
  if (fixed.path.size() < 2) problems.push_back("the figure is a single point and can never be finished");
  const auto tooWide = [](const StrokePoint& p) { return p.x >= StrokeMap::kDotRowWidth; };
  bool wide = std::any_of(raw.path.begin(), raw.path.end(), tooWide);
  // Arrow ends are tested separately because an arrow may name a point that is not on the path.
  for (const StrokeArrow& a : raw.arrows) wide = wide || tooWide(a.from) || tooWide(a.to);
  if (wide) problems.push_back("a point has x >= 25 (dot tags would collide)");
  for (const StrokeArrow& a : raw.arrows) {
    const std::string arrow = "the arrow " + pointText(a.from) + " -> " + pointText(a.to);
    if (strokeLineCount(raw.path, a.from, a.to) == 0) {
      problems.push_back(arrow + " lies on no line");
      continue;
    }
    // Looks for a step of the path that runs from the arrow's head to its tail. For a path A, B, C
    // and an arrow C -> B, the step at i = 1 goes B -> C and is reported. The break limits this to
    // one message per arrow, even if the line is drawn that way twice.
    for (std::size_t i = 0; i + 1 < raw.path.size(); ++i) {
      if (raw.path[i] == a.to && raw.path[i + 1] == a.from) {
        problems.push_back(arrow + " points against the stored stroke");
        break;
      }
    }
  }
  return problems;
}

bool drawStoredStroke(const std::string& levelText, std::string* why) {
  QuietLog quiet;
  StrokeMap* board = StrokeMap::create();
  // The board is held by its own reference while it is loaded and driven; after the release the
  // pool is emptied by hand so temporaries do not outlast the call.
  board->retain();
  board->loadFromText(levelText);
  // With fewer than two dots the board is not driven, so the answer is false and why stays
  // untouched.
  const bool ok = board->getDots().size() >= 2 && driveStroke(board, why);
  board->release();
  tl::AutoreleasePool::current().clear();
  return ok;
}

StrokeReport validateStrokeFolder(const std::string& folder, bool measure) {
  StrokeReport report;
  QuietLog quiet;
  tl::FileUtils& files = tl::FileUtils::getInstance();
  const std::vector<std::string> savedPaths = files.getSearchPaths();
  files.setSearchPaths({folder});
  // An instance left from earlier use is dropped first, so the new one is created while the search
  // path points at this folder.
  StrokeDB::destoryInstance();
  StrokeDB* db = StrokeDB::getInstance();
  // A missing registry yields this issue alone, not a wrong world count as well. The loop below
  // still runs over whatever worlds the database holds.
  if (!std::filesystem::exists(std::filesystem::path(folder) / StrokeDB::kRegistryFile)) {
    report.issues.push_back({"", "", std::string("no ") + StrokeDB::kRegistryFile + " in " + folder});
  } else if (db->getWorldCount() != kStrokeWorldCount) {
    report.issues.push_back({"", "",
                             "the registry holds " + std::to_string(db->getWorldCount()) + " worlds, not " +
                                 std::to_string(kStrokeWorldCount)});
  }
  for (int w = 0; w < db->getWorldCount(); ++w) {
    StrokeWorld* world = db->getWorld(w);
    StrokeWorldSet read{world->getName(), {}};
    // Names must be unique within one world only; the set starts empty for the next. A repeated
    // name is reported, and its map is still checked.
    std::set<std::string> names;
    if (world->getMapCount() == 0) report.issues.push_back({world->getName(), "", "the world has no maps"});
    for (int m = 0; m < world->getMapCount(); ++m) {
      StrokeMap* map = world->getMap(m);
      if (!names.insert(map->name).second) report.issues.push_back({world->getName(), map->name, "name used twice"});
      const std::string file = "strokebin/" + world->getName() + "_" + map->name;
      const std::string text = files.getStringFromFile(file).value_or("");
      if (text.empty()) {
        report.issues.push_back({world->getName(), map->name, "missing or empty level file " + file});
        // A map without text is left out of read.maps, so the report's counts and ranges cover
        // only levels that could be read.
        continue;
      }
      for (const std::string& problem : strokeFigureProblems(text)) {
        report.issues.push_back({world->getName(), map->name, problem});
      }
      // The game's own load and board: the stored stroke must draw to the win.
      db->activeWorldIndex = w;
      db->activeMapIndex = m;
      map->loadData(world->getName());
      std::string why;
      // driveStroke takes the first dot without checking, so there must be dots; figures too short
      // to draw have already been reported by strokeFigureProblems.
      if (map->getDots().size() >= 2 && !driveStroke(map, &why)) {
        report.issues.push_back({world->getName(), map->name, "the stored stroke is not a legal stroke: " + why});
      }
      // The figure is parsed afresh from the text, without the loader's fixes, and its stats keep
      // their defaults when measure is false.
      StrokeLevel level{map->name, parseStrokeLevel(text), {}};
      if (measure) level.stats = measureStrokeFigure(level.figure);
      read.maps.push_back(std::move(level));
      tl::AutoreleasePool::current().clear();
    }
    report.worlds.push_back(std::move(read));
  }
  if (!report.worlds.empty()) {
    // Tutorials are looked up by name among the maps read for the first world, so one whose level
    // file was missing or empty is reported here too.
    for (const char* tutorial : kStrokeTutorialMaps) {
      const auto& maps = report.worlds.front().maps;
      if (std::none_of(maps.begin(), maps.end(), [&](const StrokeLevel& l) { return l.map == tutorial; })) {
        report.issues.push_back({report.worlds.front().name, tutorial, "the tutorial map is missing"});
      }
    }
  }
  // The database made for this folder goes before the old paths return, so the next user gets one
  // created under its own paths.
  StrokeDB::destoryInstance();
  files.setSearchPaths(savedPaths);
  return report;
}

std::string formatStrokeReport(const StrokeReport& report) {
  static const char* const kNames[] = {"Beginner", "Medium", "Expert", "Master"};
  std::string out = "one-stroke world  maps  points  lines  dashed  arrows  crossings  traps  score\n";
  for (std::size_t w = 0; w < report.worlds.size(); ++w) {
    const StrokeWorldSet& world = report.worlds[w];
    // The range lambda reads the first map, so an empty world has to be skipped. The index w still
    // advances, which keeps the later names matched to their worlds.
    if (world.maps.empty()) continue;
    // Gives the smallest and largest value of one measure over the world's maps: 6, 9 and 7 become
    // "6-9", and a single map with 6 gives "6-6".
    auto range = [&world](auto get) {
      int lo = get(world.maps.front().stats), hi = lo;
      for (const StrokeLevel& l : world.maps) {
        lo = std::min(lo, get(l.stats));
        hi = std::max(hi, get(l.stats));
      }
      return std::to_string(lo) + "-" + std::to_string(hi);
    };
    char line[256];
    // The column widths follow the header line above. The strings returned by range live until the
    // whole call ends, so their c_str() pointers stay valid while the row is formatted.
    std::snprintf(line, sizeof line, "%-6s %-9s %4zu  %6s  %5s  %6s  %6s  %9s  %5s  %5s\n", world.name.c_str(),
                  w < 4 ? kNames[w] : "", world.maps.size(),
                  range([](const StrokeStats& s) { return s.points; }).c_str(),
                  range([](const StrokeStats& s) { return s.segments; }).c_str(),
                  range([](const StrokeStats& s) { return s.dashed; }).c_str(),
                  range([](const StrokeStats& s) { return s.arrows; }).c_str(),
                  range([](const StrokeStats& s) { return s.crossings; }).c_str(),
                  range([](const StrokeStats& s) { return s.traps; }).c_str(),
                  range([](const StrokeStats& s) { return s.score(); }).c_str());
    out += line;
  }
  return out;
}

std::string formatStrokeIssues(const StrokeReport& report) {
  std::string out;
  for (const StrokeIssue& issue : report.issues) {
    // An empty world or map prints as "-", so a folder-wide issue begins "strokes - -:" and the
    // columns keep their places.
    out += "strokes " + (issue.world.empty() ? std::string("-") : issue.world) + " " +
           (issue.map.empty() ? std::string("-") : issue.map) + ": " + issue.message + "\n";
  }
  return out;
}

}  // namespace levelgen
