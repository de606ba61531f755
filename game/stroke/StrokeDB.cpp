/*
 * Builds the level registry from XML attributes and steps through it by a world index and a map
 * index. The parser calls back into startElement, which opens worlds and hangs each map on the
 * world opened last, so document order is play order. The menus and the board share the two public
 * indices, which can hold any value; lookups and steps therefore check them first.
 */
#include "game/stroke/StrokeDB.h"

#include <map>

#include "engine/platform/FileUtils.h"
#include "game/stroke/StrokeMap.h"
#include "game/stroke/StrokeWorld.h"

namespace {

std::unique_ptr<StrokeDB>& instance() {
  static std::unique_ptr<StrokeDB> db;
  return db;
}

// Attribute pairs as a map; a repeated name keeps its first value.
std::map<std::string, std::string> attributeMap(const char** attributes) {
  std::map<std::string, std::string> values;
  for (int i = 0; attributes && attributes[i] && attributes[i + 1]; i += 2)
    values.emplace(attributes[i], attributes[i + 1]);
  return values;
}

std::string attribute(const std::map<std::string, std::string>& values, const std::string& name) {
  const auto it = values.find(name);
  return it == values.end() ? std::string() : it->second;
}

}  // namespace

StrokeDB* StrokeDB::getInstance() {
  std::unique_ptr<StrokeDB>& db = instance();
  // The object is stored before the file is read, so a failed read leaves an empty registry that
  // later calls return without trying again.
  if (!db) {
    db.reset(new StrokeDB());
    db->loadRegister();
  }
  return db.get();
}

void StrokeDB::destoryInstance() { instance().reset(); }

// Defined here because the header only forward-declares StrokeWorld, and destroying the worlds
// needs the full type.
StrokeDB::~StrokeDB() = default;

void StrokeDB::loadRegister() {
  tl::SAXParser parser;
  if (!parser.init("UTF-8")) return;
  parser.setDelegator(this);
  const std::string path = tl::FileUtils::getInstance().fullPathForFilename(kRegistryFile);
  if (path.empty()) return;
  parser.parse(path);
}

bool StrokeDB::loadRegisterFromString(const std::string& xml) {
  tl::SAXParser parser;
  if (!parser.init("UTF-8")) return false;
  parser.setDelegator(this);
  return parser.parseString(xml);
}

void StrokeDB::startElement(void*, const char* name, const char** attributes) {
  const std::string element = name ? name : "";
  if (element == "world") {
    worlds_.push_back(std::make_unique<StrokeWorld>(attribute(attributeMap(attributes), "n")));
  } else if (element == "map") {
    // A map outside any world has nowhere to go and is skipped.
    if (worlds_.empty()) return;
    StrokeMap* map = StrokeMap::create();
    if (!map) return;
    map->name = attribute(attributeMap(attributes), "n");
    worlds_.back()->addMap(map);
  }
}

// Names come from attributes alone, so closing tags and text carry nothing to store.
void StrokeDB::endElement(void*, const char*) {}

void StrokeDB::textHandler(void*, const char*, int) {}

StrokeWorld* StrokeDB::getWorld(int index) const {
  if (index < 0 || index >= getWorldCount()) return nullptr;
  return worlds_[static_cast<std::size_t>(index)].get();
}

StrokeWorld* StrokeDB::getActiveWorld() const { return getWorld(activeWorldIndex); }

StrokeMap* StrokeDB::getActiveMap() const {
  StrokeWorld* world = getActiveWorld();
  return world ? world->getMap(activeMapIndex) : nullptr;
}

bool StrokeDB::indicesUsable() const {
  return activeWorldIndex >= 0 && activeMapIndex >= 0 && activeWorldIndex < getWorldCount();
}

// Must search as selectNextMap does, or the answer and the step would disagree.
bool StrokeDB::hasNextMap() const {
  if (!indicesUsable()) return false;
  if (activeMapIndex + 1 < getActiveWorld()->getMapCount()) return true;
  for (int w = activeWorldIndex + 1; w < getWorldCount(); ++w) {
    if (getWorld(w)->getMapCount() > 0) return true;
  }
  return false;
}

bool StrokeDB::selectNextMap() {
  if (!indicesUsable()) return false;
  if (activeMapIndex + 1 < getActiveWorld()->getMapCount()) {
    ++activeMapIndex;
    return true;
  }
  // Worlds without maps are passed over: with 3, 0 and 2 maps, the step from world 0, map 2 goes
  // to world 2, map 0.
  for (int w = activeWorldIndex + 1; w < getWorldCount(); ++w) {
    if (getWorld(w)->getMapCount() > 0) {
      activeWorldIndex = w;
      activeMapIndex = 0;
      return true;
    }
  }
  return false;
}
