#pragma once
// One one-stroke level: its registry entry (name, finished flag), its figure as loaded from "strokebin/", and the
// board layer that plays it. The running stroke lives in StrokeMapHelper, so only one board takes touches.
//
// Board geometry: points are whole numbers, y grows downward; after buildContent shifts the figure to (0, 0),
// point (x, y) sits at (x * 128, H - y * 128) with H = 128 * (largest y). The board's anchor is its centre.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/nodes/Layer.h"
#include "game/stroke/StrokeFigure.h"

class StrokeDirection;
class StrokeTile;

class StrokeMap : public tl::Layer {
 public:
  // Tags and z-orders of the board's children.
  static constexpr int kDotTagBase = 10000;  // + x + 25 y
  static constexpr int kDotZ = 2000;
  static constexpr int kDotCentreTag = 1;         // inside a dot
  static constexpr int kGreyLineTagBase = 56565;  // + segment index
  static constexpr int kDrawnLineTagBase = 20;    // + stroke point index (from 1)
  static constexpr int kPulseTag = 83749;
  static constexpr int kPulseZ = 3000;
  static constexpr int kBandTag = 28392;
  static constexpr int kBandZ = 299;
  static constexpr int kArrowShadowZ = 5000;
  static constexpr int kArrowZ = 5001;
  static constexpr int kTutorialHandTag = 33024;
  static constexpr int kTutorialHandZ = 10000;
  static constexpr int kEffectZ = 9000;
  static constexpr int kHintMarkTag = 2;
  static constexpr int kDashTag = 1;
  static constexpr float kCell = 128.0f;
  // Dots with x at or above this would share tags with the next row.
  static constexpr int kDotRowWidth = 25;

  static StrokeMap* create();
  bool init() override;
  ~StrokeMap() override;

  // ---- registry side ------------------------------------------------------------------------------------
  std::string name;
  // Finished flag, read from the store on first use.
  bool isDone(const std::string& worldName);
  void setDone(const std::string& worldName);
  // Reads "strokebin/<world>_<name>" and normalises it; an empty or missing file is reported to the host and
  // leaves the map empty.
  void loadData(const std::string& worldName);
  // Loads a level text directly (tests and tools).
  void loadFromText(const std::string& text);
  void autoFixCode();
  const std::vector<StrokeTile*>& getDots() const { return dots_; }
  const std::vector<StrokeDirection*>& getArrows() const { return arrows_; }
  // The loaded path and arrows as plain points.
  StrokeFigure getFigure() const;

  // ---- board --------------------------------------------------------------------------------------------
  void buildContent(bool animate);
  void onEnter() override;
  void onExit() override;
  // Touches in the board's node space.
  bool onTouch(const tl::Vec2& point);
  void onMoved(const tl::Vec2& point);
  void finalizeTouches();
  bool isPathPossible(StrokeTile* from, const tl::Vec2& to);
  bool isPathDouble(StrokeTile* tile, const tl::Vec2& point) const;
  StrokeTile* findTileForCoor(const tl::Vec2& point) const;
  tl::Node* updateSpecialLineStatus(StrokeTile* from, StrokeTile* to);
  void addLine(StrokeTile* from, StrokeTile* to);
  void setDotConnected(bool on, const tl::Vec2& point);
  void showConnectEffect(const tl::Vec2& point, float delay, float duration);
  void checkWinCondition();
  bool undo();
  void resetMap();
  int aviableHints() const;
  bool giveHint();
  void runLvlEndAnimation(const std::function<void()>& callback);
  void updateColors(float duration);
  void checkForTutorial();
  void updateTutorialFinger();
  void pauseGame(bool paused);
  // Per frame: the band grows or shrinks toward its length.
  void updateBand(float dt);

  static int makeDotTag(const tl::Vec2& point);
  static int makeBasicLineTag(int segment);
  static int makeLineTag(int strokeIndex);

  tl::Color3B getActiveColor() const;
  tl::Color3B getSelectedColor() const;
  tl::Color3B getBackgroundColor() const;
  tl::Color3B getDotBackColor() const;
  tl::Color3B getPathGreyColor() const;
  tl::Color3B getArrowColor() const;
  tl::Node* getSpecialColorNode() const { return bandLine_; }

  // Board position of a grid point.
  tl::Vec2 positionOf(const tl::Vec2& point) const;
  tl::Node* getDot(const tl::Vec2& point) const;
  tl::Node* getBand() const { return band_; }
  tl::Node* getPulse() const { return pulse_; }

 protected:
  StrokeMap() = default;

 private:
  void releaseFigure();
  void adoptFigure(const StrokeFigure& figure);
  int solutionLength() const { return static_cast<int>(dots_.size()); }
  int matchingPrefix() const;
  bool strokeContains(const tl::Vec2& point, std::size_t before) const;
  void removeLastStrokePoint();
  void placePulseAtEnd();
  tl::Node* makeDashes(float length, bool fromFarEnd) const;
  tl::Node* makeLineSprite(float length) const;
  int strokeLineUses(const tl::Vec2& a, const tl::Vec2& b, std::size_t pairs) const;
  bool solutionDrawsFirst(const tl::Vec2& from, const tl::Vec2& to) const;
  void tintTo(tl::Node* node, const tl::Color3B& color, float duration, int tag = -1) const;

  int doneState_ = 0;  // 0 not read, 1 not finished, 2 finished
  std::vector<StrokeTile*> dots_;
  std::vector<StrokeDirection*> arrows_;
  float boardHeight_ = 0.0f;

  tl::Node* pulse_ = nullptr;
  tl::Node* band_ = nullptr;
  tl::Node* bandLine_ = nullptr;
  tl::Node* bandTip_ = nullptr;
  tl::Node* bandStencil_ = nullptr;
  tl::Node* hand_ = nullptr;
};
