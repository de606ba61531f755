#pragma once
// The one playing screen of every grid mode: a layer alone in its scene that carries the top bar, the button
// bar, the board inside its camera container, the drag tray, every in-game dialog, the level-end panel, the
// help layer and the exit screen. The title menu and the level select are laid over it as children.
//
// The newest instance is the shared one (getSharedScene); the grid model reaches it through TileSceneDelegate.
// Work that must not run inside the touch or callback that caused it (the level end after a solving move, the
// next level after a button) goes through an instant action on the scene.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/nodes/Layer.h"
#include "engine/nodes/MenuItem.h"
#include "game/data/GameType.h"
#include "game/data/SoundEffect.h"
#include "game/data/WorldTables.h"
#include "game/grid/TileSceneDelegate.h"
#include "game/scene/DialogBox.h"
#include "game/scene/HelpLayer.h"
#include "game/scene/KeptDialogs.h"
#include "game/scene/LevelEndPanel.h"
#include "game/scene/PieceTray.h"
#include "game/scene/TutorialHand.h"

class DragTile;
class GameMap;
class GameTile;

namespace tl {
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class Label;
class LayerColor;
class Menu;
class MenuItemSprite;
class ProgressTimer;
class Scale9Sprite;
class Scene;
class Sprite;
}  // namespace tl

// The buttons of the bottom bar and the two loose ones, for layout and for tests that press them.
enum class SceneButton { LightOn, LightOff, Menu, Hint, Restart, Undo, Back, BackToLevel, Next };

class MainScene : public tl::Layer, public TileSceneDelegate {
 public:
  // Tags of children of the scene.
  static constexpr int kLevelEndPanelTag = LevelEndPanel::kTag;
  static constexpr int kRatingBoxTag = 6482;
  static constexpr int kHelpLayerTag = HelpLayer::kTag;
  static constexpr int kNextDialogTag = 63821;  // the skip dialog and the level-up dialog
  static constexpr int kTutorialHandTag = TutorialHand::kTag;
  static constexpr int kTutorialHandChildTag = TutorialHand::kCarriedTag;
  // Inside a button image: the shadow (and the help button's "i").
  static constexpr int kShadowTag = 99;
  // Inside a dialog box.
  static constexpr int kDialogDismissTag = DialogBox::kDismissTag;
  static constexpr int kDialogConfirmTag = DialogBox::kConfirmTag;
  static constexpr int kDialogTitleTag = DialogBox::kTitleTag;
  static constexpr int kDialogSideTag = DialogBox::kSideTag;
  static constexpr int kDialogMiddleTag = DialogBox::kMiddleTag;
  static constexpr int kDialogMenuTag = DialogBox::kMenuTag;
  static constexpr int kDialogContentTag = DialogBox::kContentTag;
  // The title menu's z-order on the scene.
  static constexpr int kTitleMenuZ = 300;
  static constexpr int kTraySlotCount = PieceTray::kSlotCount;

  // ---- life ---------------------------------------------------------------------------------------------
  // A new scene holding one new MainScene (auto-released).
  static tl::Scene* createScene();
  static MainScene* create();
  // The newest scene, or null before the first init and after quitting.
  static MainScene* getSharedScene();
  static void clearShared();
  // Opens this level instead of the title menu when the next scene starts (a launcher option); a world or map
  // outside the registry is ignored with a warning.
  static void openLevelOnStart(int world, int map);

  ~MainScene() override;
  bool init() override;
  void onEnter() override;
  void onExit() override;
  // The window's width changed: lays the interface out again, keeping the level and whatever is open.
  void onVisibleSizeChanged(const tl::Size& size) override;

  // ---- layout and loading -------------------------------------------------------------------------------
  // Shows the active map; `again` for next level, skip and restart, false when picked from the level select.
  void loadMap(bool again);
  void clearMap();
  void updateTopLabel();
  // Shrinks the mode and level labels that would reach the level badge.
  void fitTopLabels();
  // Recolours everything for the current theme and game type.
  void updateColors();
  // Visibility and spacing of the button bar for the game type.
  void showMenuButtonToMode(bool show);
  // Restart or undo for the game type, then showMenuButtonToMode.
  void enableRepeatButton(bool enable);
  void updateHintButtonVisible();
  void showNotConnectedError(bool show) override;
  tl::Node* getCameraContainer() const { return cameraContainer_; }
  float getCameraZoom() override;
  // World Y a little above the bottom bar, where boards may start.
  float getBaseLineY() const override;
  void setDarkBGHeight(int height) override;
  // The tile set (tile id / 20) of the active map's first tile; 0 without a map or tiles.
  int getMainTileSet() const;
  void preparePauseFunction();
  // Back to the level select (the title menu's map menu).
  void returnToMapSelect();
  // Quits the game.
  void menuCloseCallback();
  void updateVideoReward(float dt);
  void updateBannerHeight(float dt);

  // ---- tile interaction ---------------------------------------------------------------------------------
  bool tileEnabled(GameTile* tile) override;
  void onTileTouched(GameTile* tile) override;
  void onTileUpdated(GameTile* tile) override;
  void userTookAction();

  // ---- drag tray ----------------------------------------------------------------------------------------
  void prepareDragMode(bool on);
  bool dragMenuAviable() const override;
  static int getDragIdxFromTile(const GameTile* tile);
  int getDragCounter(GameTile* tile) override;
  void useDragData(GameTile* tile);
  void returnDragData(GameTile* tile) override;
  void updateDragCounterLabel() override;

  // ---- level end ----------------------------------------------------------------------------------------
  void showLevelEndAnimation();
  void showLevelEnd();
  std::string getLevelEndTitle() const;
  // Counts a move to the next level and opens the rating box when it is due.
  void showRatingBox();

  // ---- dialogs ------------------------------------------------------------------------------------------
  // A dialog box at the screen centre, not yet added anywhere. An empty text or a missing action leaves that
  // button out.
  tl::Node* getDialogBox(const std::string& title, const std::string& confirm, const std::string& dismiss,
                         const tl::Size& size, const std::string& sideImage, const std::string& middleImage,
                         const tl::MenuItem::Callback& confirmAction, const tl::MenuItem::Callback& dismissAction);
  // Recolours a dialog box for the theme and swaps its images; answers its content node.
  tl::Node* updateDialogBoxColor(tl::Node* dialog, const std::string& sideImage, const std::string& middleImage);
  void showUseHint();
  void updateHintNumber();
  void restartLevel();
  void deviceBackPressed();
  void createRatingBox();

  // ---- tutorial and help --------------------------------------------------------------------------------
  // Decides whether the tutorial runs on the map just loaded and readies the hand.
  bool shouldDoFT();
  // Only the tile the hand points at reacts while the tutorial runs (path-number worlds: every tile).
  bool ftAllowTile(GameTile* tile) const override;
  // Cross Path: the branch the hand demonstrates, -1 for any or without tutorial.
  int tutorialBranch() const override;
  // Shows the next thing to do, keeps the gesture while it is still to be done, or ends the tutorial.
  void nextFTAction(bool unused);
  // Lays the running gesture out again on the board as it now lies on the screen.
  void relayTutorialGesture();
  // The hand's repeating gesture along points given in cells (column, row counted from the bottom) of the board,
  // and along world points.
  tl::Action* createFTActionFromPath(const std::vector<tl::Vec2>& cells) const;
  tl::Action* createFTActionFromAbsolutePath(const std::vector<tl::Vec2>& points) const;
  void showHelpLayer();

  // ---- state, for the boards, the menus and tests -------------------------------------------------------
  struct Flags {
    bool levelEndShowing = false;
    bool levelEndAnimationRunning = false;
    bool solvedLatch = false;
    bool helpShowing = false;
    bool ratingBoxShowing = false;
    bool nextDialogOpen = false;
    bool noMoveSinceLoad = false;
    bool tutorialActive = false;
  };
  const Flags& flags() const { return flags_; }
  tl::Node* getBoard() const { return board_; }
  const tl::Label* getNotConnectedLabel() const { return notConnectedLabel_; }
  GameMap* getActiveMap() const { return activeMap_; }
  tl::MenuItemSprite* getButton(SceneButton button) const;
  tl::Node* getUseHintDialog() const { return dialogs_.useHint(); }
  tl::Node* getNoHintsDialog() const { return dialogs_.noHints(); }
  tl::Node* getRestartMenu() const { return dialogs_.restart(); }
  tl::Node* getExitScreen() const { return exitScreen_; }
  tl::Node* getDragTray() const { return tray_.node(); }
  DragTile* getDragTile(int slot) const;
  tl::Sprite* getTraySlotSprite(int slot) const;
  tl::Label* getTrayCounterLabel(int slot) const;
  int getDragCounterAt(int slot) const;
  tl::Menu* getButtonMenu() const { return buttonMenu_; }
  tl::Menu* getInfoMenu() const { return infoMenu_; }
  tl::Menu* getHideMenuOverlay() const { return hideMenuOverlay_; }
  // The level-end panel's next arrow and label.
  tl::MenuItemSprite* getLevelEndNextArrow() const { return levelEnd_.nextArrow(); }
  tl::MenuItemSprite* getLevelEndNextLabel() const { return levelEnd_.nextLabel(); }
  tl::Label* getModeLabel() const { return modeLabel_; }
  tl::Label* getLevelLabel() const { return levelLabel_; }
  tl::Sprite* getLevelBadge() const { return levelBadge_; }
  tl::ProgressTimer* getExperienceRing() const { return levelEnd_.ring(); }
  int getHintedMapID() const { return hintedMapID_; }
  const TutorialHand& getTutorialHand() const { return tutorialHand_; }
  int getTutorialTarget() const { return tutorialTarget_; }
  const tl::Size& getPlayArea() const { return playArea_; }
  const tl::Size& getDragPlayArea() const { return playAreaDrag_; }

 protected:
  MainScene() = default;

 private:
  // The steps of loadMap (MainSceneLoad.cpp).
  void reportEnteredMap();
  void resetLevelEnd();
  void showActiveBoard(bool animate);
  void resetOverlays();
  void resetButtonBar();

  // Building (MainSceneLayout.cpp).
  void buildTopBar();
  void buildHelpButton();
  void buildTopLabels();
  void buildButtonBar();
  void buildBackToLevelButton();
  void buildNextButton();
  void computePlayAreas(float bannerWidthCut);
  void buildHideMenuOverlay();
  void buildNotConnectedLabel();
  void buildBlocksColorBar();
  void placeCameraContainer();
  void fitBoard();
  void setBarButtonPositions();
  tl::MenuItemSprite* makeBarButton(const std::string& icon, const std::string& pressedIcon,
                                    const tl::MenuItem::Callback& action);
  float lightButtonHeight() const;
  void onLightButton(bool switchToLight);
  void onMenuButton();
  void onUndoButton();

  // Drag tray (MainSceneDragTray.cpp).
  void buildDragTray();

  // Level end (MainSceneLevelEnd.cpp).
  void showLevelUpDialog(int newLevel);
  void goToNextLevel();

  // Dialogs (MainSceneDialogs.cpp, MainSceneHints.cpp, MainSceneBackKey.cpp).
  void buildKeptDialogs();
  void popIn(tl::Node* dialog);
  void onUseHintConfirmed();
  void onUseHintDismissed();
  void grantHintsOnGrid();
  void onResetConfirmed();
  void showSkipDialog();
  void restartAfterBack();
  void setBarAndInfoVisible(bool visible);
  // The scale at which a dialog or panel fits the screen's width (1 when it fits as built).
  float fitToScreen(const tl::Node* box) const;

  // Title menu (MainSceneTitleMenu.cpp). False when no title menu could be opened: the player stays.
  bool openTitleMenu(bool atMapSelect);
  tl::Node* findTitleMenu() const;
  bool titleMenuVisible() const;
  bool titleMenuTakesBackKey();
  void removeTitleMenu();

  // Exit screen (MainSceneExitScreen.cpp).
  void buildExitScreen();
  void buildExitScreenContent();
  void setExitScreenVisible(bool visible);

  // Tutorial (MainSceneTutorial.cpp).
  void endTutorial();
  void searchTileToTurn();
  void nextTrayPieceStep();
  void nextSlideStep();
  void nextColorLineStep();
  void nextNumberPathStep();
  void nextCrossBranchStep();
  void nextOneLineStep();
  void nextBlocksPieceStep();
  bool tutorialKeepsGesture(const GameTile& target) const;
  void runTutorialStep(TutorialRule rule);
  void showHandGesture(tl::Action* gesture);
  tl::Vec2 cellToWorld(const tl::Vec2& cell) const;

  // Colours (MainSceneColors.cpp).
  void recolorButtons();
  void recolorBoard();
  void recolorTray();

  int worldID() const;
  GameType gameType() const;
  bool lightsOn() const;
  void playSE(SoundEffect effect) const;

  Flags flags_;
  tl::Size visible_;

  tl::Sprite* topBar_ = nullptr;
  tl::Sprite* levelBadge_ = nullptr;
  tl::Label* playerLevelLabel_ = nullptr;
  tl::Label* levelLabel_ = nullptr;
  tl::Label* modeLabel_ = nullptr;
  tl::Menu* infoMenu_ = nullptr;
  tl::Sprite* infoSprite_ = nullptr;
  tl::Node* cameraContainer_ = nullptr;
  tl::Menu* buttonMenu_ = nullptr;
  std::array<tl::MenuItemSprite*, 9> buttons_{};
  tl::Menu* backToLevelMenu_ = nullptr;
  std::array<tl::Sprite*, 2> backToLevelImages_{};
  tl::Menu* nextMenu_ = nullptr;
  std::vector<tl::Node*> nextButtonParts_;  // label and icon of both images
  tl::Node* board_ = nullptr;
  GameMap* activeMap_ = nullptr;
  tl::Size playArea_;
  tl::Size playAreaDrag_;
  tl::Scale9Sprite* flowFrame_ = nullptr;
  tl::LayerColor* blocksColorBar_ = nullptr;
  tl::Label* notConnectedLabel_ = nullptr;
  KeptDialogs dialogs_;
  tl::Menu* hideMenuOverlay_ = nullptr;
  tl::Sprite* hideMenuSprite_ = nullptr;
  tl::Node* exitScreen_ = nullptr;
  tl::Node* exitContent_ = nullptr;
  TutorialHand tutorialHand_;
  int tutorialTarget_ = -1;  // a cell index, or in the blocks worlds a piece number + 1
  int tutorialBranch_ = -1;  // Cross Path: the branch being demonstrated

  // Drag tray.
  PieceTray tray_;

  // Level end.
  LevelEndPanel levelEnd_;

  int lastReportedWorld_ = -1;
  int lastReportedMap_ = -1;
  bool reportEnabled_ = false;
  int hintedMapID_ = -1;
  int hintedWorldID_ = -1;
  int largestBannerHeight_ = 0;
  float idleSeconds_ = 0.0f;
  tl::EventListenerTouchOneByOne* touchListener_ = nullptr;
  tl::EventListenerKeyboard* keyListener_ = nullptr;
};
