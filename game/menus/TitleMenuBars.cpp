// The bars: the bottom bar with the lights switch, the leaderboards and the options; the two close bars; the top
// bar with its sliding headings and the player-level badge.
#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"
#include "game/data/GameDB.h"
#include "game/host/QVInterface.h"
#include "game/menus/RaisedImage.h"
#include "game/menus/TitleMenu.h"

namespace {

constexpr float kButtonLift = 6.0f;
constexpr std::uint8_t kButtonShadowOpacity = 30;
// Bars are this many button heights high.
constexpr float kBarHeightFactor = 1.75f;
constexpr int kGridCloseBarZ = 20;
constexpr int kTopBarZ = 1000;
constexpr int kTopLabelBarZ = 1001;
constexpr float kHeadingFontSize = 48.0f;
constexpr float kLevelFontSize = 60.0f;
constexpr std::uint8_t kBadgeShadowOpacity = 25;
constexpr float kHeadingSlideSeconds = 1.0f;
constexpr float kMinBarButtonGap = 24.0f;

tl::MenuItemSprite* raisedButton(const std::string& frame, const std::string& pressedFrame,
                                 const tl::MenuItem::Callback& action) {
  return tl::MenuItemSprite::create(createRaisedImage(frame, kButtonLift, kButtonShadowOpacity),
                                    createPressedImage(pressedFrame), action);
}

// A bar along the bottom edge holding `items` in a menu at its origin.
tl::LayerColor* bottomEdgeBar(float width, float height, tl::Menu*& menu) {
  tl::LayerColor* bar = tl::LayerColor::create(tl::Color4B::WHITE, width, height);
  bar->setAnchorPoint(tl::Vec2(0, 0));
  bar->setPosition(0, 0);
  // The new menu goes back through the reference and replaces whatever the caller's variable held.
  // With the menu at the bar's origin, item positions are simply bar coordinates.
  menu = tl::Menu::create();
  menu->setPosition(0, 0);
  bar->addChild(menu);
  return bar;
}

}  // namespace

void TitleMenu::buildBottomBar() {
  const bool lightsOn = GameDB::getInstance()->lightsOn;
  const float width = getContentSize().width;
  // Each lights item shows the other state's frame while pressed, so the finger already sees what
  // the tap will bring.
  lightsOnItem =
      raisedButton("titleLightsOnBright.png", "titleLightsOffBright.png", [this](tl::Ref*) { onLightsButton(true); });
  lightsOffItem =
      raisedButton("titleLightsOffBright.png", "titleLightsOnBright.png", [this](tl::Ref*) { onLightsButton(false); });
  leaderboardsItem = raisedButton("titleLeaderBoardBright.png", "titleLeaderBoardBright.png", [](tl::Ref*) {
    GameDB::getInstance()->playSE(SoundEffect::ButtonPress);
    QVInterface::callShowLeaderboards();
  });
  optionsItem = raisedButton("titleOptionsBright.png", "titleOptionsBright.png", [this](tl::Ref*) {
    GameDB::getInstance()->playSE(SoundEffect::ButtonPress);
    showOptionsMenu();
  });

  // The bar takes its height from the options button, so the items are made before the bar; a
  // button 80 points high gives 1.75 * 80 = 140.
  const float height = kBarHeightFactor * optionsItem->getContentSize().height;
  bottomBar = bottomEdgeBar(width, height, barMenu);
  for (tl::MenuItem* item : {lightsOnItem, lightsOffItem, leaderboardsItem, optionsItem}) barMenu->addChild(item);
  placeBottomBarItems();
  lightsOnItem->setVisible(lightsOn);
  lightsOffItem->setVisible(!lightsOn);
  mainLayer->addChild(bottomBar);
}

void TitleMenu::placeBottomBarItems() {
  const float width = getContentSize().width;
  const float height = bottomBar->getContentSize().height;
  // Three buttons a step F = 0.675 W / 4 apart around the middle (the first at F + 0.1625 W); on a narrow screen
  // the step would be less than a button, so it is never less than a button and a gap. Both lights items share
  // a place.
  const float step = std::max(0.675f * width / 4.0f, optionsItem->getContentSize().width + kMinBarButtonGap);
  // With a button 100 wide: at W = 1080 the step is 182.25 and the buttons stand at 357.75, 540
  // and 722.25; at W = 640 it would be 108, so 100 + 24 = 124 takes over and they stand at 196,
  // 320 and 444.
  const float firstX = width / 2 - step;
  lightsOnItem->setPosition(firstX, height / 2);
  lightsOffItem->setPosition(firstX, height / 2);
  leaderboardsItem->setPosition(firstX + step, height / 2);
  optionsItem->setPosition(firstX + 2 * step, height / 2);
}

void TitleMenu::buildCloseBars() {
  const float width = getContentSize().width;
  const char* frame = GameDB::getInstance()->lightsOn ? "hCloseBright.png" : "hCloseDark.png";
  gridCloseItem = raisedButton(frame, frame, [this](tl::Ref*) { onGridClose(); });
  difficultyCloseItem = raisedButton(frame, frame, [this](tl::Ref*) { onDifficultyClose(); });

  const float height = kBarHeightFactor * gridCloseItem->getContentSize().height;
  tl::Menu* menu = nullptr;
  gridCloseBar = bottomEdgeBar(width, height, menu);
  gridCloseItem->setPosition(width / 2, height / 2);
  menu->addChild(gridCloseItem);
  mapLayer->addChild(gridCloseBar, kGridCloseBarZ);

  // This call puts a new menu into the same variable, so the grid's button has to be in its own
  // menu before it.
  difficultyCloseBar = bottomEdgeBar(width, height, menu);
  difficultyCloseItem->setPosition(width / 2, height / 2);
  menu->addChild(difficultyCloseItem);
  difficultyLayer->addChild(difficultyCloseBar);
  // The menu starts on the carousel. The grid is hidden with its whole layer, whose visibility
  // backButtonUsed reads as the sign that the grid is open; of the difficulty layer only the bar
  // is hidden here.
  difficultyCloseBar->setVisible(false);
  mapLayer->setVisible(false);
}

void TitleMenu::buildTopBar() {
  const tl::Size size = getContentSize();
  topBar = tl::Sprite::createWithSpriteFrameName(GameDB::getInstance()->lightsOn ? "menuTopBarBright.png"
                                                                                 : "menuTopBarDark.png");
  topBar->setAnchorPoint(tl::Vec2(0, 1));
  topBar->setPosition(0, size.height);
  const float barWidth = topBar->getContentSize().width;
  // Stretched sideways only, from the left edge: a frame 640 wide on a screen 1080 wide gets
  // 1.6875. The height stays as drawn, and a frame without width is left unscaled, which avoids a
  // division by zero.
  if (barWidth > 0.0f) topBar->setScaleX(size.width / barWidth);
  addChild(topBar, kTopBarZ);
}

void TitleMenu::buildTopLabelBar() {
  const tl::Size size = getContentSize();
  const float barHeight = getTopBarHeight();
  topLabelBar = tl::Node::create();
  topLabelBar->setPosition(size.width / 2, size.height - barHeight / 2 + 6);
  addChild(topLabelBar, kTopLabelBarZ);

  const char* texts[3] = {"Game Select", "Level Packs", "Beginner"};
  for (int i = 0; i < 3; ++i) {
    headings[i] = tl::Label::createWithTTF(texts[i], kFont, kHeadingFontSize);
    // Headings stand one screen width apart, counted from the middle of the screen, so moving the
    // bar by whole widths centres another one.
    headings[i]->setPosition(size.width * static_cast<float>(i), 0);
    topLabelBar->addChild(headings[i]);
  }

  // The badge rides with the headings, so it is on screen only while the first heading shows.
  levelBadge = tl::Sprite::createWithSpriteFrameName("titleLevelBadge.png");
  const tl::Size badge = levelBadge->getContentSize();
  // Undoes the bar's own offset: on screen x becomes W/2 + badge width - W/2, one badge width from
  // the left edge, and y comes out 12 points above the top bar's lower edge.
  const tl::Vec2 badgeAt(badge.width - size.width / 2, 6 - barHeight / 2);
  levelBadge->setPosition(badgeAt);
  topLabelBar->addChild(levelBadge, 1);
  levelBadgeShadow = tl::Sprite::createWithSpriteFrameName("titleLevelBadge.png");
  levelBadgeShadow->setColor(tl::Color3B::BLACK);
  levelBadgeShadow->setOpacity(kBadgeShadowOpacity);
  levelBadgeShadow->setPosition(badgeAt.x, badgeAt.y - 6);
  topLabelBar->addChild(levelBadgeShadow, 0);
  levelLabel = tl::Label::createWithTTF(std::to_string(GameDB::getInstance()->getPlayerLevel()), kFont, kLevelFontSize);
  levelLabel->setPosition(badge.width / 2, badge.height / 2);
  levelBadge->addChild(levelLabel);
}

void TitleMenu::scrollTopLabelBarTo(int index) {
  if (index == topLabelIndex) return;
  // Changes at once although the slide takes a second, so backButtonUsed judges by the heading
  // aimed at, not by the one still in view.
  topLabelIndex = index;
  // A slide still running would go on pulling the bar towards its old target.
  topLabelBar->stopAllActions();
  const float width = getContentSize().width;
  // With W = 1000 and index 2 the bar goes to 500 - 2000 = -1500, which brings the heading at 2000
  // to 500, the middle of the screen.
  const tl::Vec2 target(width / 2 - static_cast<float>(index) * width, topLabelBar->getPositionY());
  topLabelBar->runAction(tl::EaseExponentialOut::create(tl::MoveTo::create(kHeadingSlideSeconds, target)));
}

void TitleMenu::onLightsButton(bool fromLightsOn) {
  GameDB* db = GameDB::getInstance();
  db->playSE(fromLightsOn ? SoundEffect::LightsOff : SoundEffect::LightsOn);
  db->setLightsOn(!db->lightsOn);
  // The pressed item hides and its twin appears. This follows the argument while the stored
  // setting is merely flipped, so the two agree only as long as the visible item matches lightsOn.
  lightsOnItem->setVisible(!fromLightsOn);
  lightsOffItem->setVisible(fromLightsOn);
  // Recolouring goes by the current lights setting, so it has to come after setLightsOn.
  updateAllColors();
}

void TitleMenu::onGridClose() {
  GameDB::getInstance()->playSE(SoundEffect::ButtonBack);
  mapLayer->setVisible(false);
  showDifMenu();
}

void TitleMenu::onDifficultyClose() {
  GameDB::getInstance()->playSE(SoundEffect::ButtonBack);
  hideDifMenu();
  mainLayer->setVisible(true);
  enterSupermenu();
}
