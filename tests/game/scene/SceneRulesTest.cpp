// The scene's arithmetic: button-bar spacing, level-end titles, the rating-box schedule, the tray's slots and
// the cell under a dragged piece.
#include <gtest/gtest.h>

#include "game/scene/ButtonBarLayout.h"
#include "game/scene/DragSlots.h"
#include "game/scene/LevelEndTitles.h"
#include "game/scene/RatingCounter.h"

// The expected values fit a row that uses 95 percent of the width: 1026 of 1080 points in six
// shares gives a step of 171. With a margin of 27 the light stands at 27 + 171 = 198, the others
// follow a step apart, and the hint's 882 is moved 6 to the left, giving 876.
TEST(ButtonBarLayout, VisibleButtonsShareTheWidthAndTheLightToggleCountsTwice) {
  ButtonBarVisibility visible;
  visible.light = true;
  visible.menu = true;
  visible.restart = true;
  visible.back = true;
  const ButtonBarPositions at = layoutButtonBar(1080.0f, visible);
  EXPECT_FLOAT_EQ(at.light, 198.0f);
  EXPECT_FLOAT_EQ(at.menu, 369.0f);
  EXPECT_FLOAT_EQ(at.restart, 540.0f);
  EXPECT_FLOAT_EQ(at.back, 711.0f);
  EXPECT_FLOAT_EQ(at.hint, 876.0f);

  ButtonBarVisibility none;
  EXPECT_FLOAT_EQ(layoutButtonBar(1000.0f, none).hint, 475.0f + 25.0f - 6.0f) << "room for one button, then the hint";

  // Where the share is at least the least step, the least step changes nothing.
  const ButtonBarPositions roomy = layoutButtonBar(1080.0f, visible, 171.0f);
  // The least step passed in equals the share of 171 exactly, so this is the boundary at which the
  // row must not yet change.
  EXPECT_FLOAT_EQ(roomy.light, 198.0f);
  EXPECT_FLOAT_EQ(roomy.hint, 876.0f);
}

// With a step of 140 the five buttons spread evenly around the middle of the screen, 384, and the
// outer ones stand at 104 and 664, each 104 from its edge. The hint's shift of 6 comes on top of
// the centred place.
TEST(ButtonBarLayout, OnANarrowScreenButtonsKeepTheLeastStepAndTheRowIsCentred) {
  ButtonBarVisibility visible;
  visible.light = true;
  visible.menu = true;
  visible.restart = true;
  visible.undo = true;
  // 768 points share out 121 a step, less than a 116-point button and a 24-point gap.
  const ButtonBarPositions at = layoutButtonBar(768.0f, visible, 140.0f);
  EXPECT_FLOAT_EQ(at.light, 104.0f);
  EXPECT_FLOAT_EQ(at.menu, 244.0f);
  EXPECT_FLOAT_EQ(at.restart, 384.0f);
  EXPECT_FLOAT_EQ(at.undo, 524.0f);
  EXPECT_FLOAT_EQ(at.hint, 664.0f - 6.0f);
}

// For difficulty 0 the list grows at map 24, from 8 titles to 13. Difficulties 7 and -1 are out of
// range and get the same counts as difficulty 0. A draw equal to the count comes back to the first
// title, and a negative draw must still give one.
TEST(LevelEndTitles, HarderLevelsDrawFromLongerLists) {
  const struct {
    int difficulty;
    int map;
    int count;
  } cases[] = {{0, 0, 8}, {0, 23, 8}, {0, 24, 13}, {1, 0, 19}, {2, 30, 19}, {3, 0, 24}, {7, 0, 8}, {-1, 40, 13}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty << " map " << c.map);
    EXPECT_EQ(levelEndTitleCount(c.difficulty, c.map), c.count);
    EXPECT_EQ(levelEndTitleFor(c.difficulty, c.map, c.count), "Stage Clear") << "the draw wraps around";
  }
  // 23 is the last index of the 24 titles, the highest draw that does not wrap.
  EXPECT_EQ(levelEndTitleFor(3, 0, 23), "Exceptional");
  EXPECT_EQ(levelEndTitleFor(1, 0, 17), "Magnificent") << "spelled as the player reads it";
  EXPECT_EQ(levelEndTitleFor(0, 0, -7), "Keep it up");
}

// Each step's result is fed into the next call, as stored counters would be. The waits are 20, 25,
// 30 and so on up to 50, then 50 again, so the box shows at 20, 20 + 25 = 45, 45 + 30 = 75, and
// last at 295, the move on which the loop ends.
TEST(RatingCounter, TheBoxComesOnTheTwentiethMoveThenLessOften) {
  int moves = 0;
  int shown = 0;
  std::vector<int> showings;
  for (int move = 1; move <= 20 + 25 + 30 + 35 + 40 + 45 + 50 + 50; ++move) {
    const RatingCounterStep step = nextRatingCounter(moves, shown);
    moves = step.movesSinceShown;
    shown = step.timesShown;
    if (step.showBox) showings.push_back(move);
  }
  EXPECT_EQ(showings, (std::vector<int>{20, 45, 75, 110, 150, 195, 245, 295}));
  EXPECT_TRUE(nextRatingCounter(-5, -1).showBox == false) << "damaged counters start afresh";
}

// Looks up the kind and direction of every table entry and expects its own index back, so two
// entries that resolve to the same slot would fail. The checks after the loop cover directions
// that fold together: for kind 1, direction 3 shares slot 1 with direction 1, and direction 2 goes
// to slot 0.
TEST(DragSlots, EachPieceHasItsSlotAndEverySlotHoldsItsOwnPiece) {
  for (int slot = 0; slot < kDragSlotCount; ++slot) {
    const DragSlot& s = kDragSlots[static_cast<std::size_t>(slot)];
    EXPECT_EQ(dragSlotFor(s.kind, s.dir), slot) << "slot " << slot;
  }
  EXPECT_EQ(dragSlotFor(1, 3), 1) << "a straight piece has two looks";
  EXPECT_EQ(dragSlotFor(1, 2), 0);
  EXPECT_EQ(dragSlotFor(5, 1), 1) << "unknown kinds go with the straights";
  EXPECT_EQ(dragSlotFor(13, 3), 7) << "the cross looks the same every way";
}

TEST(DragSlots, CountersShowTwoDigits) {
  EXPECT_EQ(dragCounterText(3), "03");
  EXPECT_EQ(dragCounterText(0), "00");
  EXPECT_EQ(dragCounterText(12), "12");
  // A negative count is shown as zero, without a minus sign.
  EXPECT_EQ(dragCounterText(-2), "00");
}

// Takes the origin off the point, divides by the zoomed tile size and counts rows from the top.
// For (100, 270) the offset is (50, 250), which is column 0 and the third row from the bottom,
// hence row 0 of 3. At zoom 0.5 a tile spans 50 points, so (75, 45) with its offset of 25 is still
// in the first cell.
TEST(DragSlots, TheCellUnderAPieceRoundsToTheNearestCellCentre) {
  const tl::Size tile(100, 100);
  const tl::Vec2 origin(50, 20);
  const struct {
    tl::Vec2 point;
    float zoom;
    int col;
    int row;
  } cases[] = {
      {{100, 70}, 1.0f, 0, 2},   // centre of the bottom-left cell of a 3-row board
      {{149, 119}, 1.0f, 0, 2},  // just inside its top-right corner
      {{151, 70}, 1.0f, 1, 2},   {{100, 270}, 1.0f, 0, 0}, {{75, 45}, 0.5f, 0, 2},  // a zoomed board
      {{20, 70}, 1.0f, -1, 2},                                                      // off the board to the left
      {{100, 400}, 1.0f, 0, -1},                                                    // above it
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y << " zoom " << c.zoom);
    const GridCell cell = cellUnderPiece(c.point, origin, c.zoom, tile, 3);
    EXPECT_EQ(cell.col, c.col);
    EXPECT_EQ(cell.row, c.row);
  }
  // The point lies far to the right, yet column -1 is expected: 1e12 / 100 is a column number too
  // large for a 32-bit int, so it must be reported as off the board.
  EXPECT_EQ(cellUnderPiece({1e12f, 0}, origin, 1.0f, tile, 3).col, -1) << "far points stay off the board";
}
