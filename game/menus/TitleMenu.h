#pragma once
// The menu through which the player chooses what to play: a full-screen colour layer that the game scene lays
// over itself (z 300). It shows three screens in turn under one top bar:
//   1. the mode carousel: twelve pages (0 and 11 are copies of 10 and 1 so that it wraps around), page dots,
//      two arrows and a bottom bar with the lights switch, the leaderboards and the options;
//   2. the difficulty menu of the chosen mode: four level sets with their completion rings;
//   3. the level grid of the chosen level set (TitleSubmenu).
// Choosing a grid level loads it into the game scene underneath and removes the menu.
//
// One menu is alive at a time: create() answers it while it exists (getSharedInstance). It clears itself when it
// removes itself after a level was chosen, when the one-stroke scene takes over, and when it is destroyed.
//
// Members named as the game's design names them are public for the grid, the options panel and tests; the nodes
// belong to the scene graph: read and show or hide them, but do not reparent or release them.
#include <array>
#include <string>
#include <vector>

#include "engine/nodes/Layer.h"
#include "game/data/FontFiles.h"

namespace tl {
class EventListenerTouchOneByOne;
class Label;
class Menu;
class MenuItem;
class MenuItemSprite;
class PageView;
class ProgressTimer;
class Sprite;
}  // namespace tl

class TitleSubmenu;

class TitleMenu : public tl::LayerColor {
 public:
  // ---- tags and keys ------------------------------------------------------------------------------------
  static constexpr int kPageCapTag = 99;
  static constexpr int kPageMiddleTag = 100;
  static constexpr int kPageMarkerTag = 101;
  static constexpr int kPageIconTag = 1021;
  static constexpr int kPageBarTag = 1032;
  static constexpr int kPageCountTag = 1043;
  static constexpr int kDifficultyHeadingTag = 8;
  static constexpr int kDifficultyNameTag = 3;
  static constexpr int kDifficultyPercentTag = 4;
  static constexpr int kDifficultyStarTag = 5;
  static constexpr int kDifficultyRingTag = 6;
  static constexpr int kGridZ = 2;
  static constexpr int kCrossPromoZ = 9999;
  static constexpr const char* kFixUpKey = "MPV_LFC";
  static constexpr const char* kLeftArrowKey = "AL_QZ";
  static constexpr const char* kRightArrowKey = "AR_QZ";
  static constexpr const char* kCrossPromoKey = "SPROMO";
  static constexpr const char* kBannerKey = "TM_BANNER";
  static constexpr const char* kFont = kTitilliumFont;
  // Width of a page's stretched middle and height of a page.
  static constexpr float kPageMiddleWidth = 465.0f;
  static constexpr float kPageHeight = 764.0f;
  // A page touch that ends farther than this from where it began is a scroll, not a choice.
  static constexpr float kPageTapSlop = 50.0f;

  // ---- life ---------------------------------------------------------------------------------------------
  // The shared instance when one exists, else a new menu (auto-released); null when the layer cannot be made.
  static TitleMenu* create();
  static TitleMenu* getSharedInstance();
  // Forgets the shared instance (the menu removed itself, or another scene takes over).
  static void clearSharedInstance();

  ~TitleMenu() override;
  bool init() override;
  void onEnter() override;
  void onExit() override;
  // The window's width changed: every screen of the menu is laid out again; the page, the screen shown, the
  // chosen mode and level set, the grid's scroll position and the open overlays stay.
  void onVisibleSizeChanged(const tl::Size& size) override;

  // ---- screens ------------------------------------------------------------------------------------------
  // Slides the pages away, then opens the difficulty menu of `mode`.
  void enterCategoryMenu(int mode);
  // From the difficulty menu back to the pages.
  void enterSupermenu();
  // Makes `mode` current at Beginner, prepares its grid and opens the difficulty menu.
  void selectWorld(int mode);
  // Switches the current mode's active world to `difficulty` and rebuilds the grid.
  void changeDifficulty(int difficulty);
  void showDifMenu();
  void hideDifMenu();
  // Rebuilds the level grid for the active world, creating it first if needed.
  void updateMapMenu();
  void createMapMenu();
  // Opens the level grid of the active world.
  void showMapMenu();
  // Slides the headings so that heading `index` (0 "Game Select", 1 "Level Packs", 2 the difficulty) shows.
  void scrollTopLabelBarTo(int index);
  // Recolours every part of the menu for the current lights setting.
  void updateAllColors();
  // The device back key; false when the menu has no use for it (on the pages: the scene shows its exit).
  bool backButtonUsed();
  // A level was chosen and the menu is on its way out: from now on it swallows every touch and the back key,
  // so that nothing can change the selection under the level that is loading.
  void beginLeaving();
  bool isLeaving() const { return leaving_; }
  // Scheduled every frame until the ad banner reports its height; then lifts the bars above it.
  void updateBannerHeight(float dt);
  // The content of one carousel page, tagged with its mode.
  tl::Node* createPage(const std::string& title, int done, int total, tl::Sprite* icon, int mode);

  // ---- overlays -----------------------------------------------------------------------------------------
  // Opens the options panel, unless it is open already or the promotion lies over the menu.
  void showOptionsMenu();
  // Builds the options panel and slides it in.
  void createOptionsMenu();
  // Closes the open options panel; the back key calls it while optionsOpen.
  void closeOptionsMenu();
  // Turns the carousel, its arrows and the bottom menu off while an overlay lies over them, and on again.
  void setCarouselInputEnabled(bool enabled);

  // ---- for the grid and tests ---------------------------------------------------------------------------
  float getTopBarHeight() const;
  int getCurrentPage() const;
  TitleSubmenu* getLevelGrid() const { return levelGrid; }

  // ---- state (see the header comment) -------------------------------------------------------------------
  int selectedMode = 0;
  int selectedDifficulty = 0;
  int topLabelIndex = 0;
  bool optionsOpen = false;
  tl::Node* optionsPanel = nullptr;
  tl::Node* crossPromo = nullptr;
  tl::Layer* mainLayer = nullptr;
  tl::Layer* mapLayer = nullptr;
  tl::Node* difficultyLayer = nullptr;
  tl::Node* pageContainer = nullptr;
  tl::PageView* pageView = nullptr;
  tl::Node* pageDots = nullptr;
  std::vector<tl::Node*> pages;  // retained
  tl::LayerColor* bottomBar = nullptr;
  tl::Menu* barMenu = nullptr;
  tl::LayerColor* gridCloseBar = nullptr;
  tl::LayerColor* difficultyCloseBar = nullptr;
  tl::Sprite* topBar = nullptr;
  tl::Node* topLabelBar = nullptr;
  tl::Sprite* levelBadge = nullptr;
  tl::Label* levelLabel = nullptr;
  tl::MenuItemSprite* arrowLeft = nullptr;
  tl::MenuItemSprite* arrowRight = nullptr;
  std::array<tl::MenuItemSprite*, 4> difficultyItems{};
  tl::Menu* difficultyMenu = nullptr;
  TitleSubmenu* levelGrid = nullptr;
  tl::LayerColor* bannerStrip = nullptr;

  // Parts the recolouring and tests reach.
  tl::MenuItemSprite* lightsOnItem = nullptr;
  tl::MenuItemSprite* lightsOffItem = nullptr;
  tl::MenuItemSprite* leaderboardsItem = nullptr;
  tl::MenuItemSprite* optionsItem = nullptr;
  tl::MenuItemSprite* gridCloseItem = nullptr;
  tl::MenuItemSprite* difficultyCloseItem = nullptr;
  std::array<tl::Label*, 3> headings{};
  tl::Sprite* levelBadgeShadow = nullptr;
  std::array<tl::Sprite*, 4> arrowSprites{};

 protected:
  TitleMenu() = default;

 private:
  // Building (TitleMenuBars.cpp).
  void buildBottomBar();
  void placeBottomBarItems();
  void buildCloseBars();
  void buildTopBar();
  void buildTopLabelBar();
  void onLightsButton(bool fromLightsOn);
  void onGridClose();
  void onDifficultyClose();

  // Carousel (TitleMenuPages.cpp).
  void buildPageContainer();
  void buildArrows();
  // At the edges, bobbing.
  void placeArrows();
  void buildPages();
  // Centres a page on the carousel and shrinks it on a screen too narrow for it and the arrows beside it.
  void placePage(tl::Node* page);
  void showStoredPage();
  void listenToPage(tl::Node* page, bool realPage);
  void requestFixUp(float delay);
  void fixUpCarousel();
  void fadeDotsTo(int page);
  void onArrow(bool left);

  // Difficulty menu (TitleMenuDifficulty.cpp).
  void buildDifficultyMenu();
  void rememberTitlePage();
  void onDifficultyChosen(int difficulty);
  void slideDifficultyItemsTo(float x);
  // Where the difficulty items wait off the screen before they slide in (right) and after (left): wholly off
  // it, however narrow the screen or wide the items.
  float difficultyItemsOffRightX() const;
  float difficultyItemsOffLeftX() const;
  float difficultyHeadingShownY() const;
  float difficultyHeadingHiddenY() const;
  // Shrinks the difficulty items to fit a narrow screen.
  void fitDifficultyItems();
  void setActiveLevelSet(int difficulty);

  // Overlays (TitleMenuOverlays.cpp).
  void startCrossPromo();
  void closeCrossPromo();

  // Colours (TitleMenuColors.cpp).
  void recolorBottomBar(bool lightsOn);
  void recolorPages(bool lightsOn);
  void recolorDifficultyItems(bool lightsOn);

  // Claims every touch the menu's own parts left, so that none reaches the board under the menu.
  tl::EventListenerTouchOneByOne* touchBlocker_ = nullptr;
  // Ahead of every scene-graph listener: takes all touches while the menu is leaving.
  tl::EventListenerTouchOneByOne* leavingBlocker_ = nullptr;
  bool leaving_ = false;
  float headingHeight_ = 0.0f;
};
