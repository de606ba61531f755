// The one-stroke board played by touches headless: starting, drawing, stepping back, dashed lines, arrows, undo,
// reset, hints, the band and the win.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>

#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/FakeHost.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefaults.h"
#include "engine/platform/sdl/TextureCache.h"
#include "game/data/GameDB.h"
#include "game/stroke/StrokeDB.h"
#include "game/stroke/StrokeMap.h"
#include "game/stroke/StrokeMapHelper.h"
#include "game/stroke/StrokeTile.h"
#include "tests/harness/HeadlessApp.h"
#include "tests/harness/LaunchArt.h"

namespace {

using tl::Vec2;

// Plays single figures on a bare board with synthetic touches and checks what they leave behind:
// the points of the stroke, the line nodes on the board and the hint count. A test opens a figure
// from level text and then chains press, moveTo and release, which turn grid points into world
// positions through the board opened last. The stroke, the win count, the tutorial step and the
// band length live in the shared StrokeMapHelper rather than in the fixture, so they are read from
// there after each gesture.
class StrokeBoardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fixed seed makes whatever draws from drand48 repeat from run to run.
    srand48(7);
    host_ = std::make_unique<tl::FakeHost>();
    app_ = std::make_unique<tl::test::HeadlessApp>();
    ASSERT_TRUE(app_->isOpen());
    ASSERT_TRUE(tl::test::loadLaunchArt());
    // Both databases are singletons that outlive a test, so they are dropped and made again here.
    // Otherwise a hint count or an active index set by one test would leak into the next.
    GameDB::destoryInstance();
    StrokeDB::destoryInstance();
    GameDB::getInstance();
    StrokeDB::getInstance()->activeWorldIndex = 1;  // no tutorial
  }
  void TearDown() override {
    // The app goes first, while the databases and the host its scene may still use exist; the host
    // goes last.
    app_.reset();
    StrokeDB::destoryInstance();
    GameDB::destoryInstance();
    tl::UserDefaults::resetInstance();
    host_.reset();
  }

  // Builds a new board in a new scene each time, so one test can run several figures. The name
  // matters together with the active world: "2" in world 0 brings up the tutorial hand, while the
  // default "5" is used in world 1 for plain boards.
  StrokeMap* open(const std::string& text, const std::string& name = "5") {
    board_ = StrokeMap::create();
    board_->name = name;
    board_->loadFromText(text);
    board_->buildContent(false);
    tl::Scene* scene = tl::Scene::create();
    board_->setPosition(480.0f, 853.0f);
    scene->addChild(board_);
    app_->runScene(scene);
    return board_;
  }
  StrokeMapHelper* helper() const { return StrokeMapHelper::getInstance(); }
  const std::vector<Vec2>& stroke() const { return helper()->stroke; }
  // Touches are given in world coordinates, so going through the board keeps the tests independent
  // of where it is placed.
  Vec2 at(const Vec2& grid) const { return board_->convertToWorldSpace(board_->positionOf(grid)); }
  // Presses on a dot.
  void press(const Vec2& grid) {
    app_->touchBegan(at(grid));
    app_->step();
    // moveTo starts from this point and release lifts there, so a touch begun without press has to
    // be ended by hand.
    finger_ = grid;
  }
  // Moves the finger from where it is to `grid` in four steps, a frame after each.
  void moveTo(const Vec2& grid) {
    // Every stop is measured from the old finger_, at a quarter, half, three quarters and the full
    // way, which is why finger_ may change only after the loop.
    for (float t : {0.25f, 0.5f, 0.75f, 1.0f}) {
      app_->touchMoved(Vec2::lerp(at(finger_), at(grid), t));
      app_->step();
    }
    finger_ = grid;
  }
  void release() {
    app_->touchEnded(at(finger_));
    app_->step();
  }
  // Leaves the finger down so that a test can go on with moveTo; it has to call release itself.
  // The list needs at least one point, since the first is read unconditionally.
  void draw(std::initializer_list<Vec2> points) {
    auto it = points.begin();
    press(*it);
    for (++it; it != points.end(); ++it) moveTo(*it);
  }

  std::unique_ptr<tl::FakeHost> host_;
  std::unique_ptr<tl::test::HeadlessApp> app_;
  // A plain pointer without ownership, replaced by each open.
  StrokeMap* board_ = nullptr;
  // In grid units, not in world coordinates.
  Vec2 finger_;
};

// A square drawn round, its top twice (dashed): (0,0) (2,0) (2,2) (0,2) (0,0) (2,0).
constexpr const char* kDashedSquare = "x0y0x2y0x2y2x0y2x0y0x2y0";
// A triangle with a one-way base from (0,4) to (4,4).
constexpr const char* kArrowTriangle = "x0y4x4y4x2y0x0y4a0b4c4d4";

TEST_F(StrokeBoardTest, ATouchOnADotWithoutDrawingLeavesNoStroke) {
  open(kDashedSquare);
  press({2, 2});
  EXPECT_EQ(stroke().size(), 1u);
  release();
  EXPECT_TRUE(stroke().empty());
  // Away from every dot nothing is taken.
  app_->touchBegan(at({1, 1}));
  app_->step();
  EXPECT_TRUE(stroke().empty());
  app_->touchEnded(at({1, 1}));
}

TEST_F(StrokeBoardTest, LinesAreDrawnAsOftenAsTheFigureListsThemAndArrowsOneWay) {
  struct Case {
    const char* name;
    const char* figure;
    std::vector<Vec2> moves;
    std::size_t strokeAfter;
  };
  // The square lists (0,0)-(2,0) twice and its other lines once. In the first case the fifth move
  // would repeat (2,2)-(2,0), so it is refused and five points remain; in the second the repeated
  // line is the dashed one and all six count. Against the arrow only the starting point stays.
  const Case cases[] = {
      {"a single line once only", kDashedSquare, {{2, 2}, {2, 0}, {0, 0}, {0, 2}, {2, 2}, {2, 0}}, 5},
      {"the dashed line twice", kDashedSquare, {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}, {2, 0}}, 6},
      {"with its arrow", kArrowTriangle, {{0, 4}, {4, 4}}, 2},
      {"against its arrow", kArrowTriangle, {{4, 4}, {0, 4}}, 1},
  };
  for (const Case& c : cases) {
    open(c.figure);
    press(c.moves.front());
    for (std::size_t i = 1; i < c.moves.size(); ++i) moveTo(c.moves[i]);
    EXPECT_EQ(stroke().size(), c.strokeAfter) << c.name;
    release();
  }
}

TEST_F(StrokeBoardTest, TheSecondDrawingOfADashedLineIsSolidOverTheDashes) {
  open(kDashedSquare);
  draw({{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}, {2, 0}});
  tl::Node* first = board_->getChildByTag(StrokeMap::makeLineTag(1));
  tl::Node* second = board_->getChildByTag(StrokeMap::makeLineTag(5));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_GT(first->getChildrenCount(), 1u);   // dashes
  EXPECT_EQ(second->getChildrenCount(), 0u);  // one solid line
}

TEST_F(StrokeBoardTest, SteppingBackTakesTheLastLineBackButNotAHintedOne) {
  open(kDashedSquare);
  draw({{0, 0}, {2, 0}, {2, 2}});
  ASSERT_EQ(stroke().size(), 3u);
  // Pointing back along the last line takes it back.
  app_->touchMoved(at({2, 1}));
  app_->step();
  EXPECT_EQ(stroke().size(), 2u);
  EXPECT_EQ(board_->getChildByTag(StrokeMap::makeLineTag(2)), nullptr);
  release();

  open(kDashedSquare);
  GameDB::getInstance()->hints = 3;
  ASSERT_TRUE(board_->giveHint());  // lays two of six points: (0,0) (2,0) (2,2)
  ASSERT_EQ(stroke().size(), 3u);
  finger_ = {2, 2};
  // The press lands on the end of the hinted stroke, so the move that follows is the same one that
  // took a line back above.
  press({2, 2});
  app_->touchMoved(at({2, 1}));
  app_->step();
  EXPECT_EQ(stroke().size(), 3u) << "a hinted line was taken back";
  release();
}

TEST_F(StrokeBoardTest, UndoAndResetKeepHintedLinesAndSayWhetherTheyTookSomethingBack) {
  open(kDashedSquare);
  EXPECT_FALSE(board_->undo());
  draw({{0, 0}, {2, 0}, {2, 2}});
  release();
  EXPECT_TRUE(board_->undo());
  EXPECT_EQ(stroke().size(), 2u);
  // The last line goes with the lone first point.
  EXPECT_TRUE(board_->undo());
  EXPECT_TRUE(stroke().empty());

  GameDB::getInstance()->hints = 3;
  ASSERT_TRUE(board_->giveHint());
  EXPECT_EQ(GameDB::getInstance()->hints, 2);
  const std::size_t hinted = stroke().size();
  // With only hinted lines left nothing is taken back, and undo says so: the back key may leave the level.
  EXPECT_FALSE(board_->undo());
  EXPECT_EQ(stroke().size(), hinted);
  finger_ = stroke().back();
  press(finger_);
  moveTo({0, 2});
  release();
  EXPECT_EQ(stroke().size(), hinted + 1);
  board_->resetMap();
  // The line drawn after the hint is gone, and the three hinted points stay.
  EXPECT_EQ(stroke().size(), hinted);
}

TEST_F(StrokeBoardTest, AHintRemovesAWrongTailFirstAndCostsNothingWhenItCannotLay) {
  open(kDashedSquare);
  GameDB::getInstance()->hints = 2;
  draw({{2, 2}, {0, 2}});  // not the stored start
  release();
  // The drawn tail does not begin at the stored start, so none of the six stored points counts as
  // reached. The hint then lays two lines, a third of six, and three points remain.
  EXPECT_EQ(board_->aviableHints(), 6);
  ASSERT_TRUE(board_->giveHint());
  EXPECT_EQ(stroke(), (std::vector<Vec2>{{0, 0}, {2, 0}, {2, 2}}));
  EXPECT_EQ(board_->aviableHints(), 3);

  open("x0y0");  // a single point: the nearest whole number to 1/3 is 0
  EXPECT_FALSE(board_->giveHint());
  EXPECT_EQ(GameDB::getInstance()->hints, 1);
}

TEST_F(StrokeBoardTest, TheWinComesOnceAtTheLastPointAndTheBoardStopsTakingTouches) {
  open(kArrowTriangle);
  // The count is kept in the shared helper, so only its growth is compared.
  const int wins = helper()->wins;
  draw({{0, 4}, {4, 4}, {2, 0}});
  EXPECT_EQ(helper()->wins, wins);
  moveTo({0, 4});
  EXPECT_EQ(helper()->wins, wins + 1);
  release();
  EXPECT_EQ(helper()->activeMap, nullptr);
  app_->touchBegan(at({0, 4}));
  app_->step();
  // The finished stroke keeps its four points: neither the new touch nor undo changes it.
  EXPECT_EQ(stroke().size(), 4u);
  EXPECT_FALSE(board_->undo());
}

TEST_F(StrokeBoardTest, TheBandNeverOvershootsItsLengthOnALongFrame) {
  open(kDashedSquare);
  tl::Node* line = board_->getSpecialColorNode();
  ASSERT_NE(line, nullptr);
  // The longest frames would carry an uncapped step past 200, while at 1/60 s the band has just
  // half a second, 30 frames, to arrive exactly.
  for (float dt : {1.0f / 60.0f, 0.2f, 0.5f, 2.0f}) {
    line->setScaleX(0.0f);
    helper()->bandLength = 200.0f;
    for (int frame = 0; frame < 30; ++frame) {
      board_->updateBand(dt);
      EXPECT_LE(line->getScaleX(), 200.0f) << "dt " << dt;
      EXPECT_GE(line->getScaleX(), 0.0f) << "dt " << dt;
    }
    EXPECT_FLOAT_EQ(line->getScaleX(), 200.0f) << "dt " << dt;
  }
  // The length is shared state, so it is put back for whatever runs next.
  helper()->bandLength = 0.0f;
}

TEST_F(StrokeBoardTest, TheTutorialLetsOnlyTheNextStoredPointBeReached) {
  // Set before open, because the hand is expected as soon as the content is built.
  StrokeDB::getInstance()->activeWorldIndex = 0;
  open("x0y2x0y0x2y0x2y2x0y2x2y0", "2");
  EXPECT_NE(board_->getChildByTag(StrokeMap::kTutorialHandTag), nullptr);
  EXPECT_EQ(board_->aviableHints(), 0);
  // Only the stored first point starts the stroke.
  press({2, 0});
  EXPECT_TRUE(stroke().empty());
  release();
  press({0, 2});
  moveTo({2, 2});  // a line of the figure, but not the next stored one
  EXPECT_EQ(stroke().size(), 1u);
  release();
  draw({{0, 2}, {0, 0}, {2, 0}});
  EXPECT_EQ(stroke().size(), 3u);
  // The step follows the stored points reached, here three.
  EXPECT_EQ(helper()->tutorialStep, 3);
  release();
}

}  // namespace
