// The registry side of a one-stroke map: finished flag, level file, normalisation.
#include <cmath>

#include "engine/base/Create.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefaults.h"
#include "game/host/QVInterface.h"
#include "game/stroke/StrokeDirection.h"
#include "game/stroke/StrokeMap.h"
#include "game/stroke/StrokeProgressKeys.h"
#include "game/stroke/StrokeTile.h"

namespace {

// Rounds to the nearest whole number instead of cutting off the fraction, so a coordinate held as
// 2.9999 becomes 3 and not 2.
StrokePoint toPoint(const tl::Vec2& v) {
  return {static_cast<int>(std::lround(v.x)), static_cast<int>(std::lround(v.y))};
}

tl::Vec2 toVec(const StrokePoint& p) { return {static_cast<float>(p.x), static_cast<float>(p.y)}; }

}  // namespace

StrokeMap* StrokeMap::create() {
  auto* map = new StrokeMap();
  return tl::finishCreate(map, map->init());
}

bool StrokeMap::init() {
  if (!tl::Layer::init()) return false;
  doneState_ = 0;
  return true;
}

StrokeMap::~StrokeMap() { releaseFigure(); }

bool StrokeMap::isDone(const std::string& worldName) {
  // doneState_ remembers the answer: 0 is not asked yet, 1 not done, 2 done. The store is read
  // while it is 0; later calls ignore worldName, so a map has to be asked with the same world each
  // time.
  if (doneState_ == 0) {
    doneState_ = tl::UserDefaults::getInstance().getBoolForKey(strokeMapDoneKey(worldName, name), false) ? 2 : 1;
  }
  return doneState_ == 2;
}

void StrokeMap::setDone(const std::string& worldName) {
  if (doneState_ == 2) return;
  doneState_ = 2;
  tl::UserDefaults::getInstance().setBoolForKey(strokeMapDoneKey(worldName, name), true);
}

// Gives back the references adoptFigure took, then empties both lists so that a second call
// releases nothing twice.
void StrokeMap::releaseFigure() {
  for (StrokeTile* tile : dots_) tile->release();
  for (StrokeDirection* arrow : arrows_) arrow->release();
  dots_.clear();
  arrows_.clear();
}

void StrokeMap::loadData(const std::string& worldName) {
  const std::string file = "strokebin/" + worldName + "_" + name;
  const std::optional<std::string> text = tl::FileUtils::getInstance().getStringFromFile(file);
  // The old figure goes before the text is checked, so a missing or empty file leaves a map
  // without dots. On success loadFromText finds nothing left to clear.
  if (!dots_.empty()) {
    releaseFigure();
    removeAllChildren();
  }
  if (!text || text->empty()) {
    QVInterface::sendErrorMSG(0);
    return;
  }
  loadFromText(*text);
}

void StrokeMap::loadFromText(const std::string& text) {
  if (!dots_.empty()) {
    releaseFigure();
    removeAllChildren();
  }
  adoptFigure(parseStrokeLevel(text));
  autoFixCode();
}

StrokeFigure StrokeMap::getFigure() const {
  StrokeFigure figure;
  for (const StrokeTile* tile : dots_) figure.path.push_back(toPoint(tile->point));
  for (const StrokeDirection* arrow : arrows_) figure.arrows.push_back({toPoint(arrow->start), toPoint(arrow->end)});
  return figure;
}

void StrokeMap::adoptFigure(const StrokeFigure& figure) {
  releaseFigure();
  for (const StrokePoint& p : figure.path) {
    StrokeTile* tile = StrokeTile::create();
    tile->point = toVec(p);
    tile->retain();
    dots_.push_back(tile);
  }
  for (const StrokeArrow& a : figure.arrows) {
    StrokeDirection* arrow = StrokeDirection::create();
    arrow->start = toVec(a.from);
    arrow->end = toVec(a.to);
    arrow->oneWay = 1;
    arrow->retain();
    arrows_.push_back(arrow);
  }
}

// Works on a copy made of plain points. When the fixer answers true the tiles are built again, so
// tile pointers taken before this call no longer belong to the map.
void StrokeMap::autoFixCode() {
  StrokeFigure figure = getFigure();
  if (autoFixStrokeFigure(figure)) adoptFigure(figure);
}
