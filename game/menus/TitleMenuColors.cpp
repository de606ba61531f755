// Recolouring for the lights setting: every themed part of the menu, light and dark, from one table each.
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"
#include "game/data/GameDB.h"
#include "game/menus/RaisedImage.h"
#include "game/menus/TitleMenu.h"
#include "game/menus/TitleModes.h"

namespace {

// Calling an entry with the lights flag picks its side, so kBars(true) gives the light colour and
// kBars(false) the dark one.
struct Themed {
  tl::Color3B light;
  tl::Color3B dark;
  tl::Color3B operator()(bool lightsOn) const { return lightsOn ? light : dark; }
};

const Themed kBackground{{239, 235, 218}, {48, 51, 53}};
const Themed kTopBarTint{{239, 235, 218}, {53, 57, 59}};
const Themed kHeadings{{86, 85, 85}, {233, 233, 233}};
const Themed kBadge{{226, 129, 170}, {235, 88, 143}};
const Themed kBars{{223, 216, 196}, {57, 65, 69}};
const Themed kDots{{0, 0, 0}, {255, 255, 255}};
const Themed kDifficultyHeading{{38, 179, 214}, {21, 194, 237}};
const Themed kArrows{{34, 34, 34}, {243, 243, 243}};
constexpr std::uint8_t kArrowOpacity = 75;
constexpr int kBannerSchemeSlot = 10;

// Joins stem and ending: "hClose" gives "hCloseBright.png" with the lights on and "hCloseDark.png"
// with them off, so both frames must exist for each stem passed in.
std::string themed(const char* stem, bool lightsOn) {
  return std::string(stem) + (lightsOn ? "Bright.png" : "Dark.png");
}

// Both images of an item that shows one frame normal and `pressed` when selected.
void setItemFrames(tl::MenuItemSprite* item, const std::string& normal, const std::string& pressed) {
  // The normal image is a raised one and goes through its helper, while the selected image is a
  // plain sprite. The casts are unchecked, so both images of the item must be sprites.
  setRaisedImageFrame(static_cast<tl::Sprite*>(item->getNormalImage()), normal);
  static_cast<tl::Sprite*>(item->getSelectedImage())->setSpriteFrame(pressed);
}

}  // namespace

// Reads the lights flag once and passes it down, so the whole menu changes from one value. The
// nodes are used without null checks, so the menu has to be fully built before this runs.
// selectWorld and changeDifficulty call it too, because the banner strip follows the current
// colour scheme.
void TitleMenu::updateAllColors() {
  GameDB* db = GameDB::getInstance();
  const bool lightsOn = db->lightsOn;
  // Colour lookups made meanwhile read the base scheme of the plain loop modes.
  const bool previousBase = db->useBaseScheme;
  // This flag lives in the shared database, so it must be put back at the end; an early return
  // added in between would leave it set for other code.
  db->useBaseScheme = true;

  setColor(kBackground(lightsOn));
  recolorBottomBar(lightsOn);
  topBar->setSpriteFrame(lightsOn ? "menuTopBarBright.png" : "menuTopBarDark.png");
  topBar->setColor(kTopBarTint(lightsOn));
  for (tl::Label* heading : headings) heading->setColor(kHeadings(lightsOn));
  levelLabel->setColor(tl::Color3B::WHITE);
  levelBadge->setColor(kBadge(lightsOn));
  for (tl::LayerColor* bar : {bottomBar, gridCloseBar, difficultyCloseBar}) bar->setColor(kBars(lightsOn));
  // The scheme must have an entry at index 10, and the lookup has to stay between setting and
  // restoring useBaseScheme.
  bannerStrip->setColor((*db->getCurrentColorSheme())[kBannerSchemeSlot]);
  // Only the colour is set here; the opacity that marks the current page belongs to fadeDotsTo and
  // showStoredPage.
  for (tl::Node* dot : pageDots->getChildren()) dot->setColor(kDots(lightsOn));
  recolorPages(lightsOn);
  recolorDifficultyItems(lightsOn);
  difficultyLayer->getChildByTag(kDifficultyHeadingTag)->setColor(kDifficultyHeading(lightsOn));
  const std::string close = themed("hClose", lightsOn);
  setItemFrames(gridCloseItem, close, close);
  setItemFrames(difficultyCloseItem, close, close);
  for (tl::Sprite* arrow : arrowSprites) {
    arrow->setColor(kArrows(lightsOn));
    arrow->setOpacity(kArrowOpacity);
  }

  // Goes back to the saved value rather than to false, so a caller that had the flag set keeps it.
  db->useBaseScheme = previousBase;
}

// The two lights items mirror each other: each shows its own frame normally and the other's when
// pressed. The leaderboard and options items use one frame for both states.
void TitleMenu::recolorBottomBar(bool lightsOn) {
  const std::string on = themed("titleLightsOn", lightsOn);
  const std::string off = themed("titleLightsOff", lightsOn);
  const std::string leaderboards = themed("titleLeaderBoard", lightsOn);
  const std::string options = themed("titleOptions", lightsOn);
  setItemFrames(lightsOnItem, on, off);
  setItemFrames(lightsOffItem, off, on);
  setItemFrames(leaderboardsItem, leaderboards, leaderboards);
  setItemFrames(optionsItem, options, options);
  const std::uint8_t shadow = lightsOn ? 25 : 50;
  for (tl::MenuItemSprite* item : {lightsOnItem, lightsOffItem, leaderboardsItem, optionsItem}) {
    setRaisedShadowOpacity(static_cast<tl::Sprite*>(item->getNormalImage()), shadow);
  }
}

// The page's tag is its mode, set in createPage, and it selects the frames. Both caps share one
// tag, so a single pass over the children reaches them both.
void TitleMenu::recolorPages(bool lightsOn) {
  for (tl::Node* page : pages) {
    const std::string cap = pageFrameName(page->getTag(), lightsOn, 1);
    const std::string middle = pageFrameName(page->getTag(), lightsOn, 2);
    for (tl::Node* child : page->getChildren()) {
      auto* sprite = dynamic_cast<tl::Sprite*>(child);
      // Children that are not sprites, such as the touch marker, are passed over; the star is a
      // sprite but is given neither of the two tags, so it keeps its frame.
      if (!sprite) continue;
      if (child->getTag() == kPageCapTag) sprite->setSpriteFrame(cap);
      if (child->getTag() == kPageMiddleTag) sprite->setSpriteFrame(middle);
    }
  }
}

void TitleMenu::recolorDifficultyItems(bool lightsOn) {
  for (int d = 0; d < 4; ++d) {
    const std::string frame = difficultyFrameName(d, lightsOn);
    // Only the face changes: the shadow keeps its own frame.
    static_cast<tl::Sprite*>(difficultyItems[d]->getNormalImage())->setSpriteFrame(frame);
    static_cast<tl::Sprite*>(difficultyItems[d]->getSelectedImage())->setSpriteFrame(frame);
  }
}
