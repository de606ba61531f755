/*
 * Draws the first map of each world with the game's own nodes and saves the grid of pictures as
 * one PNG. writeRenderedContactSheet seeds the random numbers, opens the level folder and hands
 * the database to drawSheet, which opens an offscreen surface, loads the sprite sheets, fills one
 * cell per world and captures the last of three frames. A failing step returns false with its
 * reason in `error`. Warnings logged during drawing are collected and turn a finished sheet into a
 * failure as well.
 */
#include "tools/levelgen/RenderedSheet.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "engine/platform/sdl/TextureCache.h"
#include "game/app/LaunchImages.h"
#include "game/boards/ModeBoards.h"
#include "game/data/FontFiles.h"
#include "game/data/GameDB.h"
#include "game/data/WorldTables.h"
#include "game/grid/GameMap.h"
#include "game/grid/GameTile.h"
#include "tools/levelgen/GameSession.h"

namespace levelgen {
namespace {

constexpr int kColumns = 8;
constexpr float kBoardBox = 288;     // each board is fitted into a square of this many pixels
constexpr float kBoardPadding = 12;  // room for the drop shadows that reach past a board's edge
constexpr float kCaption = 40;
constexpr float kMargin = 12;
constexpr float kCellWidth = kBoardBox + 2 * kMargin;
// A cell is 312 x 352 pixels: the 288 box, a 12 margin on either side, and the 40 caption band
// above the box.
constexpr float kCellHeight = kBoardBox + kCaption + 2 * kMargin;
constexpr float kCaptionSize = 21;
constexpr const char* kCaptionFont = kTitilliumFont;
constexpr const char* kEmptyFont = kTitilliumBoldFont;
// A fixed seed instead of the launch time: the scrambles and colour rolls come out the same on every run.
constexpr long kSeed = 1;

const tl::Color4B kSheetBackground(236, 236, 238, 255);
const tl::Color4B kEmptyBox(214, 214, 218, 255);
const tl::Color3B kCaptionColor(38, 38, 51);
const tl::Color3B kEmptyColor(128, 128, 136);

// World 7 starts with "w07  ". A world beyond the name table is treated like one whose name is
// "-", so both read "(no menu page)".
std::string worldCaption(int world) {
  char text[16];
  std::snprintf(text, sizeof text, "w%02d  ", world);
  const std::string mode = world >= 0 && world < kWorldCount ? modeNames[static_cast<std::size_t>(world)] : "-";
  return text + (mode == "-" ? std::string("(no menu page)") : mode);
}

// What the scene does right after loading a map: the solved check walks and tags the lines, then every tile
// takes the colours of its tags.
void recolourAsLoaded(GameMap& map, tl::Node& board, GameType type) {
  // Called for the tags it leaves on the tiles, so the answer is dropped; it has to come before
  // the colour updates below, which read those tags.
  map.getIsSolved(type);
  for (tl::Node* child : board.getChildren()) {
    if (auto* tile = dynamic_cast<GameTile*>(child); tile && tile->getChildrenCount() > 0) {
      tile->updateHintColors();
      tile->updateSpriteColors();
    }
  }
}

int trayPieceCount(const GameMap& map) {
  return static_cast<int>(
      std::count_if(map.tiles.begin(), map.tiles.end(), [](const GameTile* t) { return t->flagH; }));
}

void addLabel(tl::Node& cell, const std::string& text, const char* font, const tl::Color3B& color, float x, float y,
              const tl::Vec2& anchor) {
  tl::Label* label = tl::Label::createWithTTF(text, font, kCaptionSize);
  // A label that cannot be made is left out, and the cell keeps its board or box.
  if (!label) return;
  label->setColor(color);
  label->setAnchorPoint(anchor);
  label->setPosition(x, y);
  // Layer 2 puts text above the box, which is added to the same cell at layer 0.
  cell.addChild(label, 2);
}

// The box the board sits in, on the colour the scene clears to behind it.
tl::Node* addBoardBox(tl::Node& cell, const tl::Color4B& color) {
  tl::LayerColor* box = tl::LayerColor::create(color, kBoardBox, kBoardBox);
  if (!box) return nullptr;
  box->setPosition(kMargin, kMargin);
  cell.addChild(box, 0);
  return box;
}

// One world's cell: its map 0 prepared and built as a play starts, fitted into the box the way the scene fits a
// board into its play area (never enlarged).
void fillWorldCell(tl::Node& cell, GameDB& db, int world) {
  std::string caption = worldCaption(world);
  // The list may hold a null entry for a world; such a world is shown as an empty cell, like one
  // without maps.
  const GameWorld* entry = world < static_cast<int>(db.worlds.size()) ? db.worlds[world].get() : nullptr;
  GameMap* map = nullptr;
  tl::Node* board = nullptr;
  GameType type = GameType::None;
  if (entry && entry->getMapCount() > 0) {
    registerModeBoards();  // as the game's start-up does, so that the boards of their own come out as played
    // Difficulty, world and map are selected before the active map and its type are asked for,
    // because the getters take no world or map of their own.
    db.setDifficulty(difficultyOfWorld(world));
    db.setActiveWorldID(world);
    db.setActiveMapID(0);
    map = db.getActiveMap();
    type = db.getActiveGameType();
    board = map ? map->getBatchedMap(type, false) : nullptr;
  }
  // A board exists only when `map` does, so testing the board first keeps the size checks from
  // reading through a null map.
  if (!board || map->cols <= 0 || map->rows <= 0) {
    addBoardBox(cell, kEmptyBox);
    // A map that was found but gave no usable board reads "unreadable"; no map at all reads
    // "empty".
    addLabel(cell, map ? "unreadable" : "empty", kEmptyFont, kEmptyColor, kMargin + kBoardBox / 2,
             kMargin + kBoardBox / 2, {0.5f, 0.5f});
    addLabel(cell, caption, kCaptionFont, kCaptionColor, kMargin, kCellHeight - kMargin - kCaption / 2, {0, 0.5f});
    return;
  }
  recolourAsLoaded(*map, *board, type);
  caption += "  " + std::to_string(map->cols) + "x" + std::to_string(map->rows);
  if (traitsOfGameType(type).tray) caption += "  tray " + std::to_string(trayPieceCount(*map));

  const ColorScheme* scheme = db.getCurrentColorSheme();
  // Colour 0 of the current scheme backs the board, or white when there is no scheme.
  tl::Node* box = addBoardBox(cell, tl::Color4B(scheme ? (*scheme)[0] : tl::Color3B::WHITE, 255));
  if (!box) return;
  const tl::Size size = board->getContentSize();
  const float room = kBoardBox - 2 * kBoardPadding;
  // The room is 288 - 24 = 264 pixels. A 600 x 300 board gets min(0.44, 0.88, 1) = 0.44 and
  // becomes 264 x 132, while a 200 x 200 board would allow 1.32 and stays at 1.
  const float fit = std::min({room / size.width, room / size.height, 1.0f});
  board->setScale(fit);
  board->setAnchorPoint(tl::Vec2(0.5f, 0.5f));
  // With the anchor in the middle and counted for the position, the point set below is the board's
  // centre, so boards of any size sit centred.
  board->setIgnoreAnchorPointForPosition(false);
  board->setPosition(kBoardBox / 2, kBoardBox / 2);
  box->addChild(board, 1);
  addLabel(cell, caption, kCaptionFont, kCaptionColor, kMargin, kCellHeight - kMargin - kCaption / 2, {0, 0.5f});
}

bool loadSpriteSheets(std::string& error) {
  for (const LaunchImage& image : kLaunchImages) {
    // The texture comes first because the frames of the list are cut from it; an image without a
    // frame list is loaded on its own.
    tl::Texture2D* texture = tl::TextureCache::getInstance().addImage(image.image);
    if (!texture) {
      error = std::string("cannot load ") + image.image;
      return false;
    }
    if (image.frameList && !tl::SpriteFrameCache::getInstance().addSpriteFramesWithFile(image.frameList, texture)) {
      error = std::string("cannot read ") + image.frameList;
      return false;
    }
  }
  return true;
}

// Collects what the game logs while the sheet is drawn, and puts the previous output back afterwards.
class WarningCollector {
 public:
  WarningCollector() {
    previous_ = tl::setLogSink([this](tl::LogLevel level, const std::string& message) {
      // Messages below Warning are dropped while the collector lives, and none are passed on to
      // the previous sink.
      if (level >= tl::LogLevel::Warning) warnings_.push_back(message);
    });
  }
  ~WarningCollector() { tl::setLogSink(std::move(previous_)); }
  // The installed sink holds this object's address and the destructor hands back the saved one, so
  // a copy would restore the sink a second time.
  WarningCollector(const WarningCollector&) = delete;
  WarningCollector& operator=(const WarningCollector&) = delete;

  const std::vector<std::string>& warnings() const { return warnings_; }

 private:
  tl::LogSink previous_;
  std::vector<std::string> warnings_;
};

bool drawSheet(GameDB& db, const RenderedSheetOptions& options, std::string& error) {
  const int worlds = static_cast<int>(db.worlds.size());
  const SheetSize size = renderedSheetSize(worlds);
  // Checked here because the size above still reports one row for zero worlds.
  if (worlds == 0) {
    error = "the registry lists no worlds";
    return false;
  }
  tl::Director& director = tl::Director::getInstance();
  director.purge();
  // One design point per pixel: the sheet is laid out in pixels.
  director.setDesignResolutionSize(static_cast<float>(size.width), static_cast<float>(size.height),
                                   tl::ResolutionPolicy::FIXED_HEIGHT);
  tl::SdlBackend backend;
  tl::BackendOptions window;
  window.headless = true;
  window.resizable = false;
  window.width = size.width;
  window.height = size.height;
  if (!backend.open(window)) {
    error = "the offscreen surface could not be opened";
    return false;
  }
  if (!loadSpriteSheets(error)) return false;

  tl::Scene* scene = tl::Scene::create();
  scene->addChild(tl::LayerColor::create(kSheetBackground), -1);
  for (int world = 0; world < worlds; ++world) {
    tl::Node* cell = tl::Node::create();
    cell->setContentSize(tl::Size(kCellWidth, kCellHeight));
    const int column = world % kColumns, row = world / kColumns;
    // Positions count from the bottom left, while worlds fill the sheet from the top. With 20
    // worlds the sheet is 1056 high, so world 9 (column 1, row 1) sits at x 312, y 1056 - 704 =
    // 352.
    cell->setPosition(static_cast<float>(column) * kCellWidth,
                      static_cast<float>(size.height) - static_cast<float>(row + 1) * kCellHeight);
    scene->addChild(cell);
    fillWorldCell(*cell, db, world);
  }
  director.setClearColor(tl::Color4F(tl::Color4B(kSheetBackground)));
  director.runWithScene(scene);
  // Boards that pop their pieces in (Cross Path sources) are shown once they stand: one long step ends those actions.
  for (float dt : {1.0f / 60.0f, 2.0f, 1.0f / 60.0f}) {
    // Waits before each of the three frames, so that images still being decoded are ready when the
    // frame is drawn.
    tl::TextureCache::getInstance().waitForDecodes();
    backend.runFrame(dt);
  }
  const tl::FrameImage image = backend.captureFrame();
  // The layout counts on one pixel per design point, so a surface of another size is refused
  // instead of being saved.
  if (image.width != size.width || image.height != size.height) {
    error = "the offscreen surface is " + std::to_string(image.width) + "x" + std::to_string(image.height) + ", not " +
            std::to_string(size.width) + "x" + std::to_string(size.height);
    return false;
  }
  if (!image.savePNG(options.out)) {
    error = "cannot write " + options.out;
    return false;
  }
  return true;
}

}  // namespace

SheetSize renderedSheetSize(int worlds) {
  // Rounds up to whole rows: 20 worlds need (20 + 7) / 8 = 3, which makes a sheet of 2496 x 1056.
  // Zero worlds still get one row.
  const int rows = std::max(1, (worlds + kColumns - 1) / kColumns);
  return {static_cast<int>(kColumns * kCellWidth), static_cast<int>(static_cast<float>(rows) * kCellHeight)};
}

bool writeRenderedContactSheet(const RenderedSheetOptions& options, std::string& error) {
  std::error_code ec;
  // The error_code form answers false for a folder that is missing or cannot be examined, without
  // throwing.
  if (!std::filesystem::is_directory(options.assetFolder, ec)) {
    error = "no asset folder at " + options.assetFolder + " (build the art and fonts first)";
    return false;
  }
  // Seeded before the session opens and any map is prepared, so the whole run draws from the same
  // sequence.
  srand48(kSeed);
  GameSession session(options.levelFolder);
  // Warnings from opening the levels are printed and do not fail the sheet, unlike those logged
  // while drawing.
  for (const std::string& warning : session.warnings()) std::fprintf(stderr, "warning: %s\n", warning.c_str());
  if (!session.db()) {
    error = session.error();
    return false;
  }
  // A session can hold a database and still report an error; that counts as a failure too.
  if (!session.error().empty()) {
    error = session.error();
    return false;
  }
  tl::FileUtils::getInstance().addSearchPath(std::filesystem::absolute(options.assetFolder).string());
  bool ok = false;
  std::vector<std::string> warnings;
  {
    // The inner block ends the collector's life before the warnings are printed, so normal logging
    // is back by then; the list is copied out because it dies with the collector.
    WarningCollector collector;
    ok = drawSheet(*session.db(), options, error);
    warnings = collector.warnings();
  }
  for (const std::string& warning : warnings) std::fprintf(stderr, "warning: %s\n", warning.c_str());
  // Only a sheet that was otherwise made gets this message, so a real drawing error keeps its own
  // text. The PNG has already been written at this point and stays on disk.
  if (ok && !warnings.empty()) {
    error = std::to_string(warnings.size()) + " warning(s) while drawing; the sheet may show placeholders";
    ok = false;
  }
  return ok;
}

}  // namespace levelgen
