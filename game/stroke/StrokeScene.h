#pragma once
// The playing screen of the one-stroke mode: a layer alone in its scene with the top bar, the level badge, the
// level and mode labels, the button bar (light, menu, restart, undo, hint), the back-to-level, next and help
// buttons, the dialogs, the level-end panel and the help layer, built like the game scene's; and one board at a
// time in the display area between the labels and the button bar. Leaving builds a new game scene.
#include <array>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/nodes/Layer.h"
#include "game/data/SoundEffect.h"
#include "game/scene/HelpLayer.h"
#include "game/scene/LevelEndPanel.h"

class StrokeMap;

namespace tl {
class EventListenerKeyboard;
class Label;
class Menu;
class MenuItemSprite;
class ProgressTimer;
class Scene;
class Sprite;
}  // namespace tl

enum class StrokeButton { LightOn, LightOff, Menu, Hint, Restart, Undo, Info, BackToLevel, Next };

class StrokeScene : public tl::Layer {
 public:
  static constexpr int kBackgroundFadeTag = 74963;
  static constexpr int kHelpLayerTag = HelpLayer::kTag;
  static constexpr int kLevelEndPanelTag = LevelEndPanel::kTag;
  static constexpr int kTopDialogTag = 63821;  // the skip and level-up dialogs
  static constexpr int kShadowTag = 99;
  static constexpr int kButtonMenuZ = 999;
  static constexpr int kKeptDialogZ = 1000;
  static constexpr int kPanelZ = 1001;
  static constexpr int kTopDialogZ = 9999;
  static constexpr int kHelpLayerZ = 190;
  static constexpr int kModeReportCode = 15;

  // A new scene holding one new StrokeScene, or null when the registry has no active map to show (the caller
  // keeps the player where they are).
  static tl::Scene* createScene();
  static StrokeScene* create();
  // The newest scene, or null before the first init.
  static StrokeScene* getSharedScene();

  ~StrokeScene() override;
  bool init() override;
  void onEnter() override;
  void onExit() override;
  // The window changed: everything is placed for the new width, the board fitted again; the board's state and
  // whatever is open stay (StrokeSceneRelayout.cpp).
  void onVisibleSizeChanged(const tl::Size& size) override;

  void createMenu();
  void createHintMenu();
  void createRestartMenu();
  void calcDisplaySize();
  // Shows the active map; `animate` for next level and skip.
  void loadMap(bool animate);
  void updateMapNameLabel();
  void updateColors(bool animate);
  void updateHintNumber();
  void showHintMenu();
  void showResetMenu();
  // Called by the board on a win.
  void showLevelEnd();
  void showLevelEndAnimation();
  std::string getLevelEndTitle() const;
  void showHelpLayer();
  // Back to the level select.
  void enterMapSelect();
  void updateVideoReward(float dt);
  void showRatingBox() {}

  // ---- state, for tests -------------------------------------------------------------------------------------
  StrokeMap* getBoard() const { return board_; }
  tl::MenuItemSprite* getButton(StrokeButton button) const { return items_[static_cast<std::size_t>(button)]; }
  tl::Menu* getButtonMenu() const { return buttonMenu_; }
  tl::Node* getUseHintDialog() const { return useHintDialog_; }
  tl::Node* getNoHintsDialog() const { return noHintsDialog_; }
  tl::Node* getResetDialog() const { return resetDialog_; }
  tl::Menu* getHideMenuOverlay() const { return hideMenuOverlay_; }
  tl::MenuItemSprite* getLevelEndNextArrow() const { return levelEndPanel_.nextArrow(); }
  tl::MenuItemSprite* getLevelEndNextLabel() const { return levelEndPanel_.nextLabel(); }
  tl::ProgressTimer* getExperienceRing() const { return levelEndPanel_.ring(); }
  tl::Label* getLevelLabel() const { return levelLabel_; }
  tl::Label* getModeLabel() const { return modeLabel_; }
  tl::Sprite* getLevelBadge() const { return levelBadge_; }
  bool isLevelEndShowing() const { return levelEndShowing_; }
  const tl::Size& getDisplaySize() const { return displaySize_; }
  float getBottomOffset() const { return bottomOffset_; }

 protected:
  StrokeScene() = default;

 private:
  tl::MenuItemSprite* makeBarButton(const std::string& icon, const std::string& pressedIcon,
                                    void (StrokeScene::*action)());
  tl::MenuItemSprite* makeBackToLevelItem();
  tl::MenuItemSprite* makeNextItem();
  tl::MenuItemSprite* makeInfoItem();
  void placeBarButtons();
  void placeLooseItems();
  // Shrinks the mode and level labels that would reach the level badge.
  void fitTopLabels();
  // Places and scales the board into the display area.
  void fitBoard();
  void buildHideMenuOverlay();
  tl::Vec2 boardPosition() const;
  void setBarAndInfoVisible(bool visible);
  void showSkipDialog();
  void goToNextLevel();
  void showLevelUpDialog(int newLevel);
  void checkBanner(float dt);
  void onLightOn();
  void onLightOff();
  void onMenu();
  void onUndo();
  void onBackKey();
  void leaveTo(bool openLevelSelect);
  bool lightsOn() const;
  void playSE(SoundEffect effect) const;

  tl::Size visible_;
  tl::Sprite* topBar_ = nullptr;
  tl::Sprite* levelBadge_ = nullptr;
  tl::Label* playerLevelLabel_ = nullptr;
  tl::Label* levelLabel_ = nullptr;
  tl::Label* modeLabel_ = nullptr;
  std::array<tl::MenuItemSprite*, 9> items_{};
  std::array<tl::Sprite*, 2> backToLevelImages_{};
  tl::Node* nextParts_[4] = {};
  tl::Sprite* infoSprite_ = nullptr;
  tl::Menu* buttonMenu_ = nullptr;
  tl::Node* useHintDialog_ = nullptr;
  tl::Node* noHintsDialog_ = nullptr;
  tl::Node* resetDialog_ = nullptr;
  tl::Sprite* hintIcon_ = nullptr;
  tl::Label* hintCountLabel_ = nullptr;
  tl::Menu* hideMenuOverlay_ = nullptr;
  StrokeMap* board_ = nullptr;
  float sideMargin_ = 60.0f;
  float bottomOffset_ = 0.0f;
  tl::Size displaySize_;
  int largestBannerHeight_ = 0;
  bool levelEndShowing_ = false;
  // From the last line drawn until the level-end panel: the dots jump, then the map is marked done.
  bool celebrating_ = false;
  bool initialising_ = false;
  bool leaving_ = false;
  LevelEndPanel levelEndPanel_;
  tl::EventListenerKeyboard* keyListener_ = nullptr;
};
