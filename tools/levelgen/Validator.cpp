/*
 * Loads a level folder through the game's own classes, checks its maps against the game's rules
 * and their known solutions, measures them with the solvers and formats the findings as text.
 * validateLevelFolder reads the solutions and opens the game session; Checker then walks the
 * worlds, adding issues to the report and tile snapshots to a pending list. Once the session is
 * closed, worker threads measure those snapshots and the results are merged back by index. The map
 * checks share one grid context and one blocks board, so they run one after another.
 */
#include "tools/levelgen/Validator.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <thread>

#include "engine/base/Ref.h"
#include "engine/core/Touch.h"
#include "engine/platform/FileUtils.h"
#include "game/boards/DaDMap.h"
#include "game/boards/DragableTileCont.h"
#include "game/data/GameDB.h"
#include "game/data/WorldTables.h"
#include "game/grid/GameMap.h"
#include "game/grid/GameTile.h"
#include "game/grid/GridContext.h"
#include "game/grid/GridWorlds.h"
#include "game/grid/LevelSlice.h"
#include "tools/levelgen/BoardDrop.h"
#include "tools/levelgen/CrossPathProof.h"
#include "tools/levelgen/GameSession.h"
#include "tools/levelgen/LevelSet.h"
#include "tools/levelgen/LineProof.h"
#include "tools/levelgen/Measure.h"
#include "tools/levelgen/SliceSyntax.h"
#include "tools/levelgen/SolutionsFile.h"
#include "tools/levelgen/Worlds.h"

namespace levelgen {
namespace {

// The game types whose levels this validator can prove (the tile grids, the expand board and the blocks board);
// other types must stay empty here.
bool isTileMode(GameType type) {
  const BoardKind board = traitsOfGameType(type).board;
  return board == BoardKind::Tiles || board == BoardKind::Expand || board == BoardKind::Blocks;
}

// Piece colours: families 31..42 are the twelve pieces, 43 the stones.
constexpr int kMaxBlocksPieces = 12;
constexpr int kFirstPieceFamily = 31;
constexpr int kStoneFamily = 43;

// Boards the play area can still show at a readable scale: the game refuses larger ones.
constexpr int kMaxCols = kMaxBoardColumns;
constexpr int kMaxRows = kMaxBoardRows;
// A random scramble that starts solved more often than this is a level the player never gets to play.
constexpr double kMaxStartChance = 0.01;

std::string cellText(int c, int r) { return "(" + std::to_string(c) + ", " + std::to_string(r) + ")"; }

LevelTile snapshot(const GameTile& t) {
  LevelTile out;
  out.col = t.col;
  out.row = t.row;
  out.tileID = t.tileID;
  out.dir = t.dir;
  out.solutionDir = t.solutionDir;
  out.mark = t.markValue;
  out.flagE = t.flagE;
  out.flagH = t.flagH;
  return out;
}

// Everything one map's measuring needs, held by value because the game's tiles are gone by then.
// `world` and `map` are positions in the report, where the result is written back; `worldIndex` is
// the world's number in the registry. Positions are used instead of pointers because the report's
// vectors still grow while maps are checked.
struct PendingMeasure {
  size_t world;
  size_t map;
  int worldIndex;
  GameType gameType;
  std::vector<LevelTile> tiles;
  bool randomStart;
  std::vector<SlideMove> slides;
};

// Checks the maps of a loaded game database. The database, the report and the solutions are held
// by reference and must outlive it; `context_` and `drop_` describe the map in hand and are reused
// for the next.
class Checker {
 public:
  Checker(GameDB& db, ValidationReport& report, const std::vector<SolutionRecord>& solutions, bool pictures)
      : db_(db), report_(report), solutions_(solutions), pictures_(pictures) {
    context_.data = db.levelData;
    context_.seed = db.launchSeed;
  }

  // Names are checked for every world and map, but only maps of a provable type reach checkMap.
  // Each map gets its report entry whether or not it passes, so a failed one still counts in the
  // table. The scoped context makes `context_` the current grid context until the method returns.
  void run(std::vector<PendingMeasure>& pending) {
    ScopedGridContext scope(context_);
    const std::vector<WorldPlan> plans = worldPlans();
    if (static_cast<int>(db_.worlds.size()) != kWorldCount) {
      issue("", "",
            "the registry lists " + std::to_string(db_.worlds.size()) + " worlds; the game expects " +
                std::to_string(kWorldCount));
    }
    checkSlicesApart();
    std::set<std::string> worldNames;
    for (size_t w = 0; w < db_.worlds.size(); ++w) {
      GameWorld& world = *db_.worlds[w];
      WorldSummary summary;
      summary.name = world.name;
      summary.gameType = gameTypeOfWorld(static_cast<int>(w));
      if (!worldNames.insert(world.name).second) issue(world.name, "", "world name used twice");
      if (w < plans.size() && world.name != plans[w].name) {
        issue(world.name, "",
              "world " + std::to_string(w) + " must be named \"" + plans[w].name +
                  "\" (saved progress is keyed by world names)");
      }
      // A world past the registry's last has no game type (the traits table would answer its first row).
      const bool proven =
          summary.gameType != GameType::None && (isTileMode(summary.gameType) || isLineMode(summary.gameType));
      if (!proven && world.getMapCount() > 0) {
        issue(world.name, "",
              "maps of game type " + std::to_string(gameTypeNumber(summary.gameType)) + " are not checked here");
      }
      std::set<std::string> mapNames;
      bool namesInOrder = true;
      for (int m = 0; m < world.getMapCount(); ++m) {
        GameMap& map = *world.maps[static_cast<size_t>(m)];
        if (!mapNames.insert(map.name).second) issue(world.name, map.name, "map name used twice in the world");
        if (namesInOrder && map.name != mapName(m)) {
          // One report per world: after a gap every later name is off by one.
          namesInOrder = false;
          issue(world.name, map.name,
                "map " + std::to_string(m) + " must be named \"" + mapName(m) +
                    "\" (saved progress is keyed by map names)");
        }
        MapMeasure measure;
        measure.name = map.name;
        summary.maps.push_back(measure);
        if (!proven) continue;
        // The summary is pushed only after its maps are done, so the report's present size is the
        // index it will have; the map's own entry was just added, hence size minus one.
        PendingMeasure p{
            report_.worlds.size(), summary.maps.size() - 1, static_cast<int>(w), summary.gameType, {}, false, {}};
        if (const SolutionRecord* rec = findSolution(solutions_, world.name, map.name)) p.slides = rec->solution.slides;
        if (checkMap(static_cast<int>(w), plans[std::min(w, plans.size() - 1)].difficulty, world, map, m, p)) {
          pending.push_back(std::move(p));
        }
      }
      report_.worlds.push_back(std::move(summary));
    }
  }

 private:
  void issue(const std::string& world, const std::string& map, const std::string& message) {
    report_.issues.push_back({world, map, message});
  }

  // Sorting by start lets neighbours stand for all pairs: if any two slices overlap, the earlier
  // one also overlaps the slice right after it in this order. Not each overlapping pair is listed,
  // but an overlap cannot go unreported.
  void checkSlicesApart() {
    struct Span {
      long long start, length;  // a damaged registry may give values whose sum leaves int
      std::string who;
    };
    std::vector<Span> spans;
    for (const auto& world : db_.worlds)
      for (const auto& map : world->maps)
        spans.push_back({map->dataStart, map->dataLength, world->name + " " + map->name});
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.start < b.start; });
    for (size_t k = 1; k < spans.size(); ++k) {
      // Slices that touch are allowed: start 0 with length 10 followed by start 10 passes, since
      // 10 < 10 is false, while a start of 9 is reported.
      if (spans[k].start < spans[k - 1].start + spans[k - 1].length)
        issue("", "", "the slices of " + spans[k - 1].who + " and " + spans[k].who + " overlap");
    }
  }

  // The game's checks of one map; answers whether it got far enough to be measured.
  bool checkMap(int w, int difficulty, GameWorld& world, GameMap& map, int m, PendingMeasure& pending) {
    const GameType type = gameTypeOfWorld(w);
    auto fail = [&](const std::string& why) { issue(world.name, map.name, why); };
    const std::string_view slice = db_.getLevelSlice(map);
    if (map.dataLength <= 0 || slice.size() != static_cast<size_t>(map.dataLength)) {
      fail("its slice (s=" + std::to_string(map.dataStart) + ", l=" + std::to_string(map.dataLength) +
           ") lies outside the level data (" + std::to_string(db_.levelData.size()) + " characters)");
      return false;
    }
    if (const std::string e = sliceSyntaxError(slice); !e.empty()) {
      fail("malformed slice: " + e);
      return false;
    }

    context_.world = w;
    context_.map = m;
    context_.level = difficulty;
    context_.type = type;
    // The counter runs on from map to map, so only a change during preparation counts against this
    // one.
    const int errorsBefore = context_.errorCount;
    const float tile = static_cast<float>(traitsOfGameType(type).tileSize);
    GameTile::setTileSize(tile, tile);
    // A seed per map makes draws from this generator repeatable whatever was checked before: world
    // 2, map 5 gives 2006.
    srand48(1 + w * 1000 + m);
    map.prepareTileMap(type);
    // Runs on every return below. The board drop goes first because it was built on this map, then
    // the map's temporary state, then the objects waiting in the autorelease pool.
    struct Cleanup {
      GameMap& map;
      std::unique_ptr<BoardDrop>& drop;
      ~Cleanup() {
        drop.reset();
        map.clearTMP();
        tl::AutoreleasePool::current().clear();
      }
    } cleanup{map, drop_};
    if (context_.errorCount != errorsBefore) {
      fail("the game reports the slice as unreadable");
      return false;
    }
    if (map.tiles.empty()) {
      fail("the slice lists no tiles");
      return false;
    }
    const bool lineMode = isLineMode(type);
    if (map.cols > kMaxCols || map.rows > kMaxRows) {
      fail("board " + std::to_string(map.cols) + "x" + std::to_string(map.rows) + " is too large for the play area");
      return false;
    }
    std::set<std::pair<int, int>> cells;
    for (GameTile* t : map.tiles) {
      if (!cells.insert({t->nativeCol, t->nativeRow}).second) {
        fail("two tiles in cell " + cellText(t->nativeCol, t->nativeRow));
        return false;
      }
      // Blocks tiles are outlines in the piece colours, checked when the pieces are dropped.
      if (traitsOfGameType(type).board == BoardKind::Blocks) continue;
      if (!lineMode && t->family() > 9) {
        fail("tile " + std::to_string(t->tileID) + " at " + cellText(t->col, t->row) +
             " has no pipe skin (family above 9)");
        return false;
      }
      if (traitsOfGameType(type).board != BoardKind::Expand && t->numberOfAviableConnections() == 0) {
        fail("tile " + std::to_string(t->tileID) + " at " + cellText(t->col, t->row) + " has no ports in this world");
        return false;
      }
    }

    // Line levels end here: the rule check must pass before the proof is tried, and a failed proof
    // still returns true so that the level is measured as well.
    if (lineMode) {
      if (const std::string e = lineRuleError(map, type); !e.empty()) {
        fail(e);
        return false;
      }
      for (GameTile* t : map.tiles) pending.tiles.push_back(snapshot(*t));
      if (const std::string e = proveLineLevel(map, type); !e.empty()) fail(e);
      return true;
    }
    // The first two maps of a plain loop world at difficulty 0 count as not scrambled. They must
    // therefore load unsolved, like the unscrambled modes, while a scrambled map is judged later
    // by how often its scramble comes out solved.
    const bool gentle = m < 2 && GridWorlds::isPlainLoopWorld(w) && difficulty == 0;
    pending.randomStart = traitsOfGameType(type).scrambled && !gentle;
    // Taken before applySolution turns, fills or moves anything, so the measuring sees the
    // starting board.
    for (GameTile* t : map.tiles) pending.tiles.push_back(snapshot(*t));
    if (!pending.randomStart && map.getIsSolved(type)) fail("the board starts solved");

    MapPicture pic;
    const bool keep = pictures_ && m == 0;
    if (keep) {
      map.getIsSolved(type);  // colours the lines as the board shows them
      pic = {world.name, map.name, type, map.cols, map.rows, picture(map), {}};
    }
    std::string how;
    // A solution that cannot be played has already been reported. The starting tiles are intact in
    // `pending`, so the map is still measured, but it leaves no picture.
    if (!applySolution(world, map, type, how)) return true;
    if (!map.getIsSolved(type)) fail("the game's solved check fails after " + how);
    if (keep) {
      pic.solved = picture(map);
      report_.pictures.push_back(std::move(pic));
    }
    return true;
  }

  // Brings the board to its solved state by the means of its mode, tested in this order, with
  // plain turning as the fallback. On success `how` completes the sentence in the caller's
  // message; on failure the issue has already been filed here or in the helper.
  bool applySolution(GameWorld& world, GameMap& map, GameType type, std::string& how) {
    if (traitsOfGameType(type).board == BoardKind::Blocks) return dropPieces(world, map, how);
    if (traitsOfGameType(type).tray) return fillTray(world, map, how);
    if (traitsOfGameType(type).slide) return playSlides(world, map, how);
    if (traitsOfGameType(type).board == BoardKind::Expand) {
      how = "dragging every branch out of its source";
      if (const std::string why = proveCrossPathMap(map); !why.empty()) {
        issue(world.name, map.name, why);
        return false;
      }
      return true;
    }
    for (GameTile* t : map.tiles) t->setDir(t->solutionDir);
    how = "turning every tile to its solved direction";
    return true;
  }

  // Puts a copy of each tray piece into its hole. Tiles with `flagH` mark the holes, and the
  // solutions file must name exactly those cells, once each.
  bool fillTray(GameWorld& world, GameMap& map, std::string& how) {
    auto fail = [&](const std::string& why) { issue(world.name, map.name, why); };
    const SolutionRecord* rec = findSolution(solutions_, world.name, map.name);
    std::set<std::pair<int, int>> tray;
    for (GameTile* t : map.tiles)
      if (t->flagH) tray.insert({t->col, t->row});
    if (tray.empty()) {
      fail("the tray starts empty: no hole to fill");
      return false;
    }
    if (!rec || rec->solution.placements.empty()) {
      fail("solutions.txt gives no placing order for its tray");
      return false;
    }
    std::set<std::pair<int, int>> listed;
    for (const CellRef& c : rec->solution.placements) listed.insert({c.col, c.row});
    // The size test catches a repeated cell, which the set comparison alone hides: A, B, B gives
    // the set of A and B but three placements.
    if (listed != tray || listed.size() != rec->solution.placements.size()) {
      fail("solutions.txt places pieces in other cells than the level's holes");
      return false;
    }
    for (const CellRef& c : rec->solution.placements) {
      GameTile* piece = nullptr;
      for (GameTile* t : map.tiles)
        if (t->flagH && t->col == c.col && t->row == c.row) piece = t;
      if (map.getTileAt(c.col, c.row)) {
        fail("hole " + cellText(c.col, c.row) + " is not empty at the start");
        return false;
      }
      GameTile* copy = GameTile::create(piece);
      copy->minimizeData();
      // Cells are numbered row by row: on a board six wide, column 2 of row 3 is 20, which
      // picture() turns back with 20 % 6 and 20 / 6.
      map.setGameTileAt(copy, c.col + c.row * map.cols);
    }
    how = "filling the tray's " + std::to_string(tray.size()) + " pieces into their holes";
    return true;
  }

  // Blocks: the game's own board is built and every piece is dragged from the tray and dropped where the level
  // data puts it, through the piece's touch handling; each must land there.
  bool dropPieces(GameWorld& world, GameMap& map, std::string& how) {
    auto fail = [&](const std::string& why) { issue(world.name, map.name, why); };
    std::set<int> numbers;
    for (GameTile* t : map.tiles) {
      // The piece number sits above the lowest two bits of the mark and wraps at 256: a mark of 22
      // gives 5. Marks 0 to 3 give 0, a tile that belongs to no piece and is not counted below.
      const int number = (t->markValue / 4) % 256;
      const int family = t->family();
      if (number > kMaxBlocksPieces || family > kStoneFamily || family < kFirstPieceFamily) {
        fail("tile " + std::to_string(t->tileID) + " at " + cellText(t->col, t->row) +
             " belongs to a group past the twelve piece colours");
        return false;
      }
      if (number > 0) numbers.insert(number);
    }
    if (numbers.empty()) {
      fail("the level has no pieces");
      return false;
    }
    // Kept in the member, not a local, because checkMap still asks the map whether it is solved
    // and may picture it after this method returns; its cleanup then frees the board.
    drop_ = std::make_unique<BoardDrop>(map);
    BoardDrop& drop = *drop_;
    if (!drop.board()) {
      fail("the game builds no blocks board for it");
      return false;
    }
    // The game's own solved check of the mode, which asks the board the map found behind its board node.
    if (map.getIsSolved(GameType::Blocks)) fail("the board starts solved");
    for (DragableTileCont* piece : drop.board()->getPieces()) {
      const std::string what = "piece " + std::to_string(piece->getTag());
      // Pieces are dropped in the order the board lists them, each onto what the earlier ones
      // left, and the first that does not land right ends the check.
      switch (drop.dropAtSolution(piece)) {
        case BoardDrop::Result::Placed: break;
        case BoardDrop::Result::NotPickedUp: fail(what + " is not picked up from the tray"); return false;
        case BoardDrop::Result::Refused:
          fail(what + " does not fit where the level puts it (the board sends it back to the tray)");
          return false;
        case BoardDrop::Result::Elsewhere: fail(what + " lands on other cells than the level's"); return false;
      }
    }
    // Each piece landing correctly does not show that the whole board is covered, so that is asked
    // separately.
    if (!map.getIsSolved(GameType::Blocks)) fail("the blocks board is not covered after dropping every piece");
    how = "dropping its " + std::to_string(numbers.size()) + " pieces onto the board";
    return true;
  }

  // Replays the recorded slides on the live map. Each step starts from the board the previous one
  // left, so the first illegal or refused slide ends the replay.
  bool playSlides(GameWorld& world, GameMap& map, std::string& how) {
    auto fail = [&](const std::string& why) { issue(world.name, map.name, why); };
    const SolutionRecord* rec = findSolution(solutions_, world.name, map.name);
    if (!rec || rec->solution.slides.empty()) {
      fail("solutions.txt gives no slides for it");
      return false;
    }
    const tl::Size& size = GameTile::getTileSize();
    int step = 0;
    for (const SlideMove& mv : rec->solution.slides) {
      ++step;
      const std::string where = "slide " + std::to_string(step) + " " + cellText(mv.fromCol, mv.fromRow) + " -> " +
                                cellText(mv.toCol, mv.toRow);
      GameTile* tile = map.getTileAt(mv.fromCol, mv.fromRow);
      if (!tile) {
        fail(where + ": no tile there");
        return false;
      }
      // In slide levels `flagH` marks a tile that must stay put, unlike tray levels, where it
      // marks a hole.
      if (tile->isEndTile() || tile->flagH) {
        fail(where + ": that tile is fixed");
        return false;
      }
      // Exactly one cell in one direction is accepted: (2, 3) to (2, 2) gives dc 0, dr -1 and sum
      // 1, and the touch then lies one tile height up. A diagonal sums to 2 and staying put to 0,
      // so both are refused.
      const int dc = mv.toCol - mv.fromCol, dr = mv.toRow - mv.fromRow;
      if (std::abs(dc) + std::abs(dr) != 1) {
        fail(where + ": not a slide to a neighbouring cell");
        return false;
      }
      // The release of a drag one cell long, through the tile's own slide rule (screen up is positive y).
      auto* touch = new tl::Touch(0, tl::Vec2(0.0f, 0.0f));
      touch->setLocation(tl::Vec2(dc * size.width, -dr * size.height));
      tile->slideTouchEnded(touch);
      // Released before the outcome is tested, so the early return below cannot leak the touch.
      touch->release();
      // Compares the tile itself, so another tile standing in the target cell does not pass as a
      // move.
      if (map.getTileAt(mv.toCol, mv.toRow) != tile) {
        fail(where + ": the game does not move the tile there");
        return false;
      }
    }
    how = "playing its " + std::to_string(step) + " slides";
    return true;
  }

  // The board as it stands: every tile in a cell, and (drag levels) the holes whose pieces wait in the tray.
  static std::vector<PictureTile> picture(GameMap& map) {
    std::vector<PictureTile> out;
    // Positions come from the cell index, not from the tile, so the picture shows the cell each
    // tile now occupies.
    for (int i = 0; i < map.cellCount(); ++i) {
      GameTile* t = map.getTileAtIndex(i);
      if (!t) continue;
      PictureTile p;
      p.tile = snapshot(*t);
      p.tile.col = i % map.cols;
      p.tile.row = i / map.cols;
      p.tags[0] = t->colorTags[0];
      p.tags[1] = t->colorTags[1];
      out.push_back(p);
    }
    if (traitsOfWorld(GridContext::current().activeWorldID()).tray) {
      for (GameTile* t : map.tiles) {
        // Holes already filled are skipped, so the solved picture shows the piece and not the hole
        // under it.
        if (!t->flagH || map.getTileAt(t->col, t->row)) continue;
        PictureTile p;
        p.tile = snapshot(*t);
        p.hole = true;
        out.push_back(p);
      }
    }
    return out;
  }

  GameDB& db_;
  ValidationReport& report_;
  const std::vector<SolutionRecord>& solutions_;
  bool pictures_;
  StaticGridContext context_;
  std::unique_ptr<BoardDrop> drop_;  // the blocks board of the map being checked
};

// The first One Line map is the board the tutorial hand traces: its free cells are exactly the thirteen the hand
// crosses, and the line enters the ring of its last eight cells at one of them, so it can go round either way. The
// mode shows no numbers and has no end dot that could tell the two apart, so it is the only map allowed two lines.
bool isTutorialLine(int world, size_t map, const LevelStats& stats) {
  return map == 0 && gameTypeOfWorld(world) == GameType::OneLine && difficultyOfWorld(world) == 0 &&
         stats.solutions == 2;
}

std::string range(int lo, int hi) {
  return lo == hi ? std::to_string(lo) : std::to_string(lo) + ".." + std::to_string(hi);
}

}  // namespace

// A missing or unreadable solutions file is reported but does not stop the run; tray and slide
// maps then have no record to play and are reported one by one. Without a usable session the
// report comes back with no worlds.
ValidationReport validateLevelFolder(const std::string& folder, const ValidateOptions& options) {
  ValidationReport report;
  std::vector<SolutionRecord> solutions;
  {
    const auto text = tl::FileUtils::readWholeFile((std::filesystem::path(folder) / kSolutionsFile).string());
    std::string error;
    if (!text) {
      report.issues.push_back({"", "", std::string(kSolutionsFile) + " is missing"});
    } else if (auto parsed = parseSolutions(*text, error)) {
      solutions = std::move(*parsed);
    } else {
      report.issues.push_back({"", "", std::string(kSolutionsFile) + ": " + error});
    }
  }
  std::vector<PendingMeasure> pending;
  {
    // The inner scope ends the session before any worker starts; what the workers need has been
    // copied into `pending`.
    GameSession session(folder);
    if (!session.db() || !session.error().empty()) {
      report.issues.push_back({"", "", session.error()});
      return report;
    }
    for (const std::string& w : session.warnings()) report.issues.push_back({"", "", "the game warns: " + w});
    Checker(*session.db(), report, solutions, options.pictureFirstMaps).run(pending);
  }
  if (!options.measure) return report;

  // The solvers are plain functions of the tiles, so they run on all threads.
  std::vector<Measurement> results(pending.size());
  std::atomic<size_t> next{0};
  // Each `next++` is atomic and hands an index to one worker only. With three maps and two
  // threads, 0, 1 and 2 are given out, and the values 3 and 4 end the two loops.
  auto work = [&] {
    for (size_t k = next++; k < pending.size(); k = next++)
      results[k] = measureMap(pending[k].worldIndex, pending[k].gameType, pending[k].tiles, pending[k].randomStart,
                              pending[k].slides);
  };
  // hardware_concurrency may answer 0 when the count is unknown, hence the floor of 1.
  const unsigned threads =
      options.threads > 0 ? static_cast<unsigned>(options.threads) : std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::thread> pool;
  // Starts at 1 because the calling thread works too: four threads mean three in the pool.
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
  // Merged on one thread after the joins and in map order, so the issues come out in the same
  // order however the work was shared.
  for (size_t k = 0; k < pending.size(); ++k) {
    WorldSummary& world = report.worlds[pending[k].world];
    MapMeasure& map = world.maps[pending[k].map];
    map.stats = results[k].stats;
    map.pieces = results[k].pieces;
    map.startChance = results[k].startChance;
    // The tutorial map is excused only with exactly two solutions; with any other count its
    // problem is reported.
    if (!results[k].problem.empty() && !isTutorialLine(pending[k].worldIndex, pending[k].map, map.stats))
      report.issues.push_back({world.name, map.name, results[k].problem});
    if (map.startChance > kMaxStartChance) {
      char text[96];
      std::snprintf(text, sizeof text, "the game's random scramble leaves it solved %.1f%% of the time",
                    100.0 * map.startChance);
      report.issues.push_back({world.name, map.name, text});
    }
  }
  return report;
}

// Builds one row per world from its maps' figures, then a closing line with the totals. Worlds
// without maps get a short row and skip the rest, which keeps the average from dividing by zero
// and the starting minimums from being printed.
std::string formatReport(const ValidationReport& report) {
  std::string out = "world type maps boards           unique  effort min/avg/max   depth      pieces  solved-start\n";
  int total = 0;
  for (const WorldSummary& w : report.worlds) {
    char line[200];
    const int n = static_cast<int>(w.maps.size());
    total += n;
    if (n == 0) {
      std::snprintf(line, sizeof line, "%-5s %4d    0 empty\n", w.name.c_str(), gameTypeNumber(w.gameType));
      out += line;
      continue;
    }
    std::map<std::string, int> sizes;
    int unique = 0, minCells = 1 << 30, maxCells = 0;
    long long effMin = 1LL << 60, effMax = 0, effSum = 0, depMin = 1LL << 60, depMax = 0;
    int pMin = 1 << 30, pMax = 0;
    double chance = 0;
    std::string smallest, largest;
    for (const MapMeasure& m : w.maps) {
      const int cells = m.stats.cols * m.stats.rows;
      const std::string size = std::to_string(m.stats.cols) + "x" + std::to_string(m.stats.rows);
      // Boards are ranked by cell count, and the first of equal size names the column: 5x6
      // followed by 6x5 shows only 5x6.
      if (cells < minCells) minCells = cells, smallest = size;
      if (cells > maxCells) maxCells = cells, largest = size;
      if (m.stats.solutions == 1) ++unique;
      effMin = std::min(effMin, m.stats.effort);
      effMax = std::max(effMax, m.stats.effort);
      effSum += m.stats.effort;
      depMin = std::min(depMin, m.stats.depth);
      depMax = std::max(depMax, m.stats.depth);
      pMin = std::min(pMin, m.pieces);
      pMax = std::max(pMax, m.pieces);
      chance = std::max(chance, m.startChance);
    }
    const std::string boards = smallest == largest ? smallest : smallest + ".." + largest;
    char effort[48];
    std::snprintf(effort, sizeof effort, "%lld/%.1f/%lld", effMin, static_cast<double>(effSum) / n, effMax);
    const std::string depth =
        depMin == depMax ? std::to_string(depMin) : std::to_string(depMin) + ".." + std::to_string(depMax);
    // Slide levels have many move orders; what they keep is the fewest slides, so uniqueness is not asked.
    const std::string uniqueText =
        traitsOfGameType(w.gameType).slide ? "-" : std::to_string(unique) + "/" + std::to_string(n);
    // The largest chance that the game's random scramble hands out a board already solved.
    char start[24] = "-";
    // A largest chance of 0.004 prints as 0.400%; the dash stays when no map has a chance above
    // zero.
    if (chance > 0) std::snprintf(start, sizeof start, "%.3f%%", 100.0 * chance);
    std::snprintf(line, sizeof line, "%-5s %4d %4d %-16s %-7s %-20s %-10s %-7s %s\n", w.name.c_str(),
                  gameTypeNumber(w.gameType), n, boards.c_str(), uniqueText.c_str(), effort, depth.c_str(),
                  range(pMin, pMax).c_str(), start);
    out += line;
  }
  out += std::to_string(total) + " maps in " + std::to_string(report.worlds.size()) + " worlds; ";
  out += report.ok() ? "all valid\n" : std::to_string(report.issues.size()) + " problem(s)\n";
  return out;
}

// The prefix depends on what the issue names: world and map are both put before the colon, a world
// alone stands by itself, and an issue of the whole folder is its message alone.
std::string formatIssues(const ValidationReport& report) {
  std::string out;
  for (const MapIssue& i : report.issues) {
    if (!i.world.empty()) out += i.world + (i.map.empty() ? "" : " " + i.map) + ": ";
    out += i.message + "\n";
  }
  return out;
}

}  // namespace levelgen
