// The level grid's building, geometry and culling. Touches are in TitleSubmenuTouch.cpp, the grow-in and
// shrink-away animations and starting a level in TitleSubmenuPlay.cpp.
#include "game/menus/TitleSubmenu.h"
#include "game/data/FontFiles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Director.h"
#include "engine/nodes/Label.h"
#include "game/data/GameDB.h"
#include "game/menus/OneStrokeLevels.h"
#include "game/menus/TitleMenu.h"
#include "game/menus/TitleModes.h"
#include "game/menus/TitleSubmenuItem.h"

namespace {

constexpr float kDesignHeight = 1706.0f;
constexpr float kDesignButtonSize = 180.0f;
// Five buttons and six gaps of at least a thirtieth of a button must fit the width: on screens narrower than
// the design (tall phones) the buttons shrink instead of overlapping and running off the edge.
constexpr float kWidthPerButton = 5.2f;
// On screens wider than they are tall the five columns spread over a centred square's width, not the whole
// screen: gaps a sixth of a 3000-point desktop width made rows so tall that two of them filled the screen.
constexpr float kWidestGridPerHeight = 1.0f;

struct ButtonLook {
  tl::Color3B face;
  tl::Color3B shadow;
  tl::Color3B number;
};

const ButtonLook kNotDoneLight{{222, 215, 198}, {198, 194, 179}, {96, 89, 82}};
const ButtonLook kNotDoneDark{{77, 84, 87}, {64, 73, 78}, {198, 194, 179}};
const tl::Color3B kDoneNumber{239, 235, 218};

tl::Color3B darker(const tl::Color3B& c, float factor) {
  auto channel = [factor](std::uint8_t v) { return static_cast<std::uint8_t>(static_cast<float>(v) * factor); };
  return {channel(c.r), channel(c.g), channel(c.b)};
}

// Done levels wear the page colour of the mode: the face the menu's current mode, the shadow the mode whose page
// was entered, a shade darker.
ButtonLook lookFor(bool done) {
  const GameDB* db = GameDB::getInstance();
  const bool lightsOn = db->lightsOn;
  if (!done) return lightsOn ? kNotDoneLight : kNotDoneDark;
  const TitleMenu* menu = TitleMenu::getSharedInstance();
  const int faceMode = menu ? menu->selectedMode : db->titlePage;
  return {pageColorFor(lightsOn, faceMode), darker(pageColorFor(lightsOn, db->titlePage), lightsOn ? 0.9f : 0.85f),
          kDoneNumber};
}

bool playsOneStroke() { return GameDB::getInstance()->titlePage == kOneStrokeMode; }

}  // namespace

TitleSubmenu* TitleSubmenu::createSubmenu(int kind) {
  auto* grid = new TitleSubmenu();
  return tl::finishCreate(grid, grid->init(kind));
}

bool TitleSubmenu::init(int) {
  const tl::Size visible = tl::Director::getInstance().getVisibleSize();
  const TitleMenu* menu = TitleMenu::getSharedInstance();
  float below = 0.0f;
  if (menu)
    below = menu->gridCloseBar->getContentSize().height + menu->gridCloseBar->getPositionY() + menu->getTopBarHeight();
  if (!initWithViewSize(tl::Size(visible.width, visible.height - below))) return false;
  setDirection(Direction::VERTICAL);
  setDelegate(this);
  itemLayer = tl::Node::create();
  itemLayer->setAnchorPoint(tl::Vec2(0, 0));
  itemLayer->setPosition(0, 0);
  addChild(itemLayer, 0);
  labelLayer = tl::Node::create();
  labelLayer->setAnchorPoint(tl::Vec2(0, 0));
  labelLayer->setPosition(0, 0);
  addChild(labelLayer, 1);
  reloadData();
  return true;
}

int TitleSubmenu::countLevels() const {
  if (playsOneStroke()) return OneStrokeLevels::getMapCount(OneStrokeLevels::getActiveWorldIndex());
  const GameWorld* world = GameDB::getInstance()->getActiveWorld();
  return world ? world->getMapCount() : 0;
}

bool TitleSubmenu::isLevelDone(int i) const {
  if (playsOneStroke()) return OneStrokeLevels::isMapDone(OneStrokeLevels::getActiveWorldIndex(), i);
  const GameWorld* world = GameDB::getInstance()->getActiveWorld();
  GameMap* map = world ? world->getMap(i) : nullptr;
  return map && map->isDone(world->name);
}

tl::Vec2 TitleSubmenu::centreOf(int i) const {
  const int column = i % kColumns;
  const int row = i / kColumns;  // row 0 at the top
  return {left_ + gap_ + (buttonSize_ + gap_) * static_cast<float>(column) + buttonSize_ / 2,
          static_cast<float>(rows_ - row) * (buttonSize_ + gap_) - buttonSize_ / 2};
}

void TitleSubmenu::reloadData() {
  releasePressed();
  itemLayer->removeAllChildren();
  labelLayer->removeAllChildren();
  const tl::Size visible = tl::Director::getInstance().getVisibleSize();
  buttonSize_ = std::min(visible.height / kDesignHeight * kDesignButtonSize, visible.width / kWidthPerButton);
  const float gridWidth = std::min(visible.width, kWidestGridPerHeight * visible.height);
  left_ = (visible.width - gridWidth) / 2;
  gap_ = (gridWidth - kColumns * buttonSize_) / (kColumns + 1);
  levelCount_ = countLevels();
  rows_ = (levelCount_ + kColumns - 1) / kColumns;
  for (int i = 0; i < levelCount_; ++i) getMenuItemForIndex(i);
  const TitleMenu* menu = TitleMenu::getSharedInstance();
  const float topMargin = menu ? menu->getTopBarHeight() : 0.0f;
  setContentSize(tl::Size(visible.width, gap_ + static_cast<float>(rows_) * (buttonSize_ + gap_) + topMargin));
  updateViewAndPosition();
}

TitleSubmenu::Entry TitleSubmenu::getMenuItemForIndex(int i, bool) {
  if (i < 0 || i >= levelCount_) return {};
  const tl::Vec2 centre = centreOf(i);
  Entry entry;
  const bool done = isLevelDone(i);
  const ButtonLook look = lookFor(done);
  entry.item = static_cast<TitleSubmenuItem*>(itemLayer->getChildByTag(i));
  if (entry.item) {
    entry.item->setVisible(true);
  } else {
    const int size = static_cast<int>(std::lround(buttonSize_));
    entry.item = TitleSubmenuItem::createItem(tl::Color4B(look.face, 255), size, size);
    if (!entry.item) return {};
    entry.item->addShadow(look.shadow, buttonSize_);
    itemLayer->addChild(entry.item, 0, i);
  }
  entry.item->setPosition(centre);
  entry.item->restPosition = centre;

  entry.label = static_cast<tl::Label*>(labelLayer->getChildByTag(i));
  if (entry.label) {
    entry.label->setVisible(true);
  } else {
    entry.label = tl::Label::createWithBMFont(kLevelNumberBMFont, std::to_string(i + 1));
    entry.label->setColor(look.number);
    labelLayer->addChild(entry.label, 0, i);
  }
  entry.label->setPosition(centre);
  return entry;
}

void TitleSubmenu::updateViewAndPosition() {
  const TitleMenu* menu = TitleMenu::getSharedInstance();
  if (!menu) return;
  const float y = menu->gridCloseBar->getContentSize().height + menu->gridCloseBar->getPositionY();
  setPositionY(y);
  const tl::Size visible = tl::Director::getInstance().getVisibleSize();
  setViewSize(tl::Size(visible.width, visible.height - y));
}

void TitleSubmenu::onVisibleSizeChanged(const tl::Size&) {
  if (!isTouchEnabled()) return;
  const float scrolledDown = getContentOffset().y - minContainerOffset().y;
  reloadData();
  const float lowest = minContainerOffset().y, highest = maxContainerOffset().y;
  setContentOffset(tl::Vec2(0, std::clamp(lowest + scrolledDown, std::min(lowest, highest), highest)), false);
}

void TitleSubmenu::setContentOffset(const tl::Vec2& offset, bool animated) {
  tl::ScrollView::setContentOffset(offset, animated);
  updateAllThosePleps();
}

void TitleSubmenu::updateAllThosePleps() {
  if (!isVisible() || !itemLayer) return;
  if (playsOneStroke() ? !OneStrokeLevels::hasActiveWorld() : !GameDB::getInstance()->getActiveWorld()) return;
  const float screenHeight = tl::Director::getInstance().getVisibleSize().height;
  // Far outside means more than a button below the screen or two above it.
  auto cull = [screenHeight](tl::Node* node, float height) {
    const float y = node->convertToWorldSpace(tl::Vec2(0, 0)).y;
    node->setVisible(!(y < -height || y > screenHeight + 2 * height));
  };
  for (tl::Node* item : itemLayer->getChildren()) {
    auto* sprite = static_cast<tl::Sprite*>(item);
    cull(item, sprite->getContentSize().height);
  }
  for (tl::Node* label : labelLayer->getChildren()) cull(label, label->getContentSize().height);
}

float TitleSubmenu::fullScaleY(const TitleSubmenuItem* item) const {
  const float frame = item->getContentSize().height;
  return frame > 0 ? buttonSize_ / frame : 1.0f;
}
