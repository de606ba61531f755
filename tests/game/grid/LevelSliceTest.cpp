/*
 * Checks the parser that turns level text into tiles and the helper that clips a slice's range to
 * its data. An x opens a tile, the numbered fields and the marks e and h fill it, and damage is
 * counted in strayFields and droppedTiles instead of stopping the parse.
 */
#include <gtest/gtest.h>

#include "game/grid/LevelSlice.h"

namespace {

TEST(LevelSlice, ReadsEveryFieldOfItsTiles) {
  const LevelSlice slice = parseLevelSlice("x0y0i8d1r1x1y0i1d0h");
  ASSERT_EQ(slice.tiles.size(), 2u);
  const SliceTile& corner = slice.tiles[0];
  EXPECT_EQ(corner.col, 0);
  EXPECT_EQ(corner.row, 0);
  EXPECT_EQ(corner.tileID, 8);
  EXPECT_EQ(corner.dir, 1);
  EXPECT_EQ(corner.solutionDir, 1);
  EXPECT_FALSE(corner.flagH);
  const SliceTile& straight = slice.tiles[1];
  EXPECT_EQ(straight.col, 1);
  EXPECT_EQ(straight.tileID, 1);
  // hasDir records that d was written, which a dir of 0 alone could not tell.
  EXPECT_TRUE(straight.hasDir);
  EXPECT_TRUE(straight.flagH);
  EXPECT_EQ(slice.strayFields, 0);
}

TEST(LevelSlice, MarksLandOnTheTileThatExistsWhenTheyAreMet) {
  // "e" right after an x number still belongs to the tile before: the new tile only starts after the mark.
  const LevelSlice slice = parseLevelSlice("x0y0i1x1ey0i1m12h");
  ASSERT_EQ(slice.tiles.size(), 2u);
  EXPECT_TRUE(slice.tiles[0].flagE);
  EXPECT_FALSE(slice.tiles[1].flagE);
  EXPECT_TRUE(slice.tiles[1].flagH);
  EXPECT_EQ(slice.tiles[1].markValue, 12);
}

TEST(LevelSlice, IgnoresUnknownKeysAndSeparators) {
  // The unknown q takes its number with it, so 77 does not end up in a field of the tile.
  const LevelSlice slice = parseLevelSlice("x3,y4;q77i21\nd2 ");
  ASSERT_EQ(slice.tiles.size(), 1u);
  EXPECT_EQ(slice.tiles[0].col, 3);
  EXPECT_EQ(slice.tiles[0].row, 4);
  EXPECT_EQ(slice.tiles[0].tileID, 21);
  EXPECT_EQ(slice.tiles[0].dir, 2);
}

TEST(LevelSlice, TileWithoutNumbersStartsAtZero) {
  const LevelSlice slice = parseLevelSlice("xyi");
  ASSERT_EQ(slice.tiles.size(), 1u);
  EXPECT_EQ(slice.tiles[0].col, 0);
  EXPECT_TRUE(slice.tiles[0].hasID);
  EXPECT_EQ(slice.tiles[0].tileID, 0);
}

TEST(LevelSlice, SkipsWhatComesBeforeTheFirstTile) {
  const LevelSlice slice = parseLevelSlice("ey2i5hx1y1i1");
  ASSERT_EQ(slice.tiles.size(), 1u);
  EXPECT_EQ(slice.tiles[0].col, 1);
  EXPECT_EQ(slice.tiles[0].tileID, 1);
  EXPECT_FALSE(slice.tiles[0].flagE);
  EXPECT_FALSE(slice.tiles[0].flagH);
  // The four are e, y2, i5 and h, all met before the first x.
  EXPECT_EQ(slice.strayFields, 4);
}

TEST(LevelSlice, SaturatesHugeNumbersAndDropsTilesOffAnyBoard) {
  const LevelSlice slice =
      parseLevelSlice("x0y0i99999999999999999999d99999999999999m123456789012x9999999y0i1eh x1y999999i1 x2y1i5");
  // The second and third tiles lie too far out, one by column and one by row, and take their
  // fields with them. Index 1 is therefore the tile written last, x2y1i5.
  ASSERT_EQ(slice.tiles.size(), 2u);
  EXPECT_EQ(slice.tiles[0].tileID, kMaxSliceNumber);
  EXPECT_EQ(slice.tiles[0].markValue, kMaxSliceNumber);
  EXPECT_GE(slice.tiles[0].dir, 0);
  EXPECT_LE(slice.tiles[0].dir, 3);
  EXPECT_EQ(slice.tiles[1].col, 2);
  EXPECT_EQ(slice.tiles[1].tileID, 5);
  EXPECT_EQ(slice.droppedTiles, 2);
  EXPECT_EQ(slice.strayFields, 0) << "fields of a dropped tile are not stray";
}

TEST(LevelSlice, EmptyTextHasNoTiles) {
  EXPECT_TRUE(parseLevelSlice("").tiles.empty());
  EXPECT_TRUE(parseLevelSlice("123").tiles.empty());
}

struct RangeCase {
  std::size_t size;
  int start;
  int length;
  std::size_t wantStart;
  std::size_t wantLength;
  bool complete;
};

TEST(SliceRange, StaysInsideTheData) {
  // A range that runs over is cut: 20 from 90 of 100 leaves 10 and is not complete. One that
  // starts outside or has no length becomes 0 and 0. The last row adds 1 to the largest int, so a
  // plain int sum of start and length would overflow.
  const RangeCase cases[] = {
      {100, 0, 100, 0, 100, true},        {100, 10, 20, 10, 20, true}, {100, 90, 20, 90, 10, false},
      {100, 100, 5, 0, 0, false},         {100, 500, 5, 0, 0, false},  {100, -1, 5, 0, 0, false},
      {100, 5, 0, 0, 0, false},           {100, 5, -3, 0, 0, false},   {0, 0, 10, 0, 0, false},
      {100, 1, 2147483647, 1, 99, false},
  };
  for (const RangeCase& c : cases) {
    const SliceRange range = clipSliceRange(c.size, c.start, c.length);
    EXPECT_EQ(range.start, c.wantStart) << c.start << "+" << c.length << " of " << c.size;
    EXPECT_EQ(range.length, c.wantLength) << c.start << "+" << c.length << " of " << c.size;
    EXPECT_EQ(range.complete, c.complete) << c.start << "+" << c.length << " of " << c.size;
  }
}

}  // namespace
