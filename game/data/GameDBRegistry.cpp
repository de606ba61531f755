// Reading the grid registry: "world" elements in document order, each followed by the "map" elements that
// belong to it. Nesting carries no meaning; a map belongs to the most recent world.
#include <charconv>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SAXParser.h"
#include "game/data/GameDB.h"

namespace {

using Attributes = std::map<std::string, std::string>;

Attributes collectAttributes(const char* const* attributes) {
  Attributes result;
  if (!attributes) return result;
  for (int i = 0; attributes[i] && attributes[i + 1]; i += 2) result[attributes[i]] = attributes[i + 1];
  return result;
}

// A whole decimal number, nothing else; negative values are refused since they name no character of the data.
bool readCount(const Attributes& attributes, const char* key, int& value) {
  auto it = attributes.find(key);
  if (it == attributes.end()) return false;
  const std::string& text = it->second;
  const char* first = text.data();
  const char* last = first + text.size();
  auto [end, error] = std::from_chars(first, last, value);
  return error == std::errc() && end == last && value >= 0;
}

bool readName(const Attributes& attributes, std::string& name) {
  auto it = attributes.find("name");
  if (it == attributes.end() || it->second.empty()) return false;
  name = it->second;
  return true;
}

}  // namespace

bool GameDB::parseXMLFile(const std::string& path) {
  tl::SAXParser parser;
  if (!parser.init("UTF-8")) return false;
  parser.setDelegator(this);
  const std::string fullPath = tl::FileUtils::getInstance().fullPathForFilename(path);
  if (fullPath.empty()) {
    TL_LOG_WARN("registry \"" + path + "\" not found");
    return false;
  }
  const bool ok = parser.parse(fullPath);
  if (!ok) TL_LOG_WARN("registry \"" + path + "\" is not well-formed; kept what was read before the error");
  return ok;
}

void GameDB::startElement(void* /*ctx*/, const char* name, const char** attributes) {
  if (!name) return;
  if (std::strcmp(name, "world") == 0) {
    addRegistryWorld(attributes);
  } else if (std::strcmp(name, "map") == 0) {
    addRegistryMap(attributes);
  }
}

void GameDB::endElement(void* /*ctx*/, const char* /*name*/) {}

void GameDB::textHandler(void* /*ctx*/, const char* /*text*/, int /*length*/) {}

void GameDB::addRegistryWorld(const char* const* attributes) {
  std::string worldName;
  if (!readName(collectAttributes(attributes), worldName)) {
    // Its maps would otherwise join the world before it and be played with the wrong rules.
    registryAcceptsMaps_ = false;
    TL_LOG_WARN("registry: world without a name skipped, with its maps");
    return;
  }
  worlds.push_back(std::make_unique<GameWorld>(worldName));
  registryAcceptsMaps_ = true;
}

void GameDB::addRegistryMap(const char* const* attributes) {
  if (!registryAcceptsMaps_ || worlds.empty()) {
    TL_LOG_WARN("registry: map outside any world skipped");
    return;
  }
  const Attributes values = collectAttributes(attributes);
  std::string mapName;
  int start = 0;
  int length = 0;
  if (!readName(values, mapName) || !readCount(values, "s", start) || !readCount(values, "l", length)) {
    TL_LOG_WARN("registry: map with a missing or invalid name, \"s\" or \"l\" skipped in world \"" +
                worlds.back()->name + "\"");
    return;
  }
  worlds.back()->addMap(std::make_unique<GameMap>(mapName, start, length));
}
