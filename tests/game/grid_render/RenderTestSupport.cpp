/*
 * Gives render tests a headless app with the art loaded, a current world, maps built from level
 * text, and helpers that inspect the resulting nodes. useWorld fills the context that parseMap
 * reads, so it has to be called first. The maps belong to the fixture and live until it is
 * destroyed.
 */
#include "tests/game/grid_render/RenderTestSupport.h"
#include "tests/harness/LaunchArt.h"

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/sdl/TextureCache.h"
#include "game/grid/TileSkins.h"

namespace {

// The sheets that hold every tile, board and mark frame.
std::string readText(const std::string& path) {
  // Binary mode keeps byte offsets exact, which shippedSlice needs. A file that cannot be opened
  // gives an empty string.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

RenderTest::RenderTest(const tl::test::HeadlessApp::Options& options)
    : contextScope_(context), lookScope_(look), app(options) {
  // Without an open app no art is loaded and no world is set.
  if (!app.isOpen()) return;
  sheetsLoaded = tl::test::loadLaunchArt();
  useWorld(1);
}

RenderTest::~RenderTest() {
  // Maps go first, then the pooled nodes, both while the app member still exists.
  maps_.clear();
  tl::AutoreleasePool::current().clear();
}

void RenderTest::useWorld(int world, int mapIndex) {
  context.world = world;
  context.type = gameTypeOfWorld(world);
  context.map = mapIndex;
  context.shadows = traitsOfGameType(context.type).tileShadows;
  const float cell = static_cast<float>(traitsOfGameType(context.type).tileSize);
  GameTile::setTileSize(cell, cell);
}

GameMap& RenderTest::parseMap(const std::string& slice) {
  // Held by pointer, so references returned earlier stay valid when the vector grows.
  maps_.push_back(std::make_unique<GameMap>("m", 0, 0));
  GameMap& map = *maps_.back();
  map.loadDataFromText(slice, context.type);
  return map;
}

std::string RenderTest::shippedSlice(int world, int map) {
  const char* dir = std::getenv("TL_LEVEL_DIR");
  if (!dir) return {};
  const std::string registry = readText(std::string(dir) + "/mapsreg.mdata");
  const std::string data = readText(std::string(dir) + "/mapsdat");
  std::size_t at = 0;
  for (int w = 0; w <= world; ++w) {
    at = registry.find("<world", at);
    if (at == std::string::npos) return {};
    // Steps past this match; otherwise the next search would find the same tag again.
    ++at;
  }
  for (int m = 0; m <= map; ++m) {
    at = registry.find("<map", at);
    if (at == std::string::npos) return {};
    ++at;
  }
  std::smatch match;
  const std::string entry = registry.substr(at, registry.find('>', at) - at);
  if (!std::regex_search(entry, match, std::regex(R"re(s="(\d+)" l="(\d+)")re"))) return {};
  const std::size_t start = std::stoul(match[1]);
  const std::size_t length = std::stoul(match[2]);
  // The check keeps substr from throwing on a start beyond the data; a length that is too long is
  // just cut.
  return start < data.size() ? data.substr(start, length) : std::string();
}

std::string RenderTest::frameNameOf(const tl::Sprite* sprite) {
  if (!sprite || !sprite->getSpriteFrame()) return "?";
  std::vector<std::string> names;
  for (int i = 0; i < TileSkins::kSkinCount * TileSkins::kPiecesPerSkin; ++i) {
    names.push_back(TileSkins::frameName(i, false));
    names.push_back(TileSkins::frameName(i, true));
  }
  for (const char* extra : {"lineBlocksLine.png", "lineBlocksDot.png", "block.png", "slideThePipePiece.png"}) {
    names.emplace_back(extra);
  }
  const tl::SpriteFrameCache& cache = tl::SpriteFrameCache::getInstance();
  for (const std::string& name : names) {
    // Frames are compared by identity, trying each known name until the cache returns the sprite's
    // own frame.
    if (cache.getSpriteFrameByName(name) == sprite->getSpriteFrame()) return name;
  }
  return "?";
}

std::vector<tl::Node*> RenderTest::childrenTagged(const tl::Node* node, int lo, int hi) {
  std::vector<tl::Node*> found;
  for (tl::Node* child : node->getChildren()) {
    // Both bounds are included, and only direct children are searched.
    if (child->getTag() >= lo && child->getTag() <= hi) found.push_back(child);
  }
  return found;
}
