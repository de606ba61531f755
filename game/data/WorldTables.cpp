// The per-world and per-game-type tables. Worlds 0 and 49..52 are loop worlds that no menu page leads to.
#include "game/data/WorldTables.h"

namespace {
using T = GameType;
}  // namespace

// Indexed by world number, so the order is the meaning: after world 0 come thirteen groups of
// four, 1 + 13 * 4 = 53. World 22 lies in group (22 - 1) / 4 = 5, counted from 0, which is
// PipeConnect. Leaving out an entry still compiles, but it shifts the worlds after it and fills
// the last place with 0, GameType::None. Keep modeNames and the world numbers in kAchievements in
// step with any change.
const std::array<GameType, kWorldCount> worldGameTypes = {
    T::Loops,                                                            // 0
    T::Loops,        T::Loops,        T::Loops,        T::Loops,         // 1..4     Loops
    T::ColorTiles,   T::ColorTiles,   T::ColorTiles,   T::ColorTiles,    // 5..8
    T::ColorLoops,   T::ColorLoops,   T::ColorLoops,   T::ColorLoops,    // 9..12    Color Loops
    T::Split,        T::Split,        T::Split,        T::Split,         // 13..16   Split
    T::PipeLoops,    T::PipeLoops,    T::PipeLoops,    T::PipeLoops,     // 17..20   Pipe Loops
    T::PipeConnect,  T::PipeConnect,  T::PipeConnect,  T::PipeConnect,   // 21..24   Pipe Connect
    T::Slide,        T::Slide,        T::Slide,        T::Slide,         // 25..28   Slide
    T::NumberMaze,   T::NumberMaze,   T::NumberMaze,   T::NumberMaze,    // 29..32   Number Maze
    T::CrossPath,    T::CrossPath,    T::CrossPath,    T::CrossPath,     // 33..36   Cross Path
    T::OneLine,      T::OneLine,      T::OneLine,      T::OneLine,       // 37..40   One Line
    T::ColorConnect, T::ColorConnect, T::ColorConnect, T::ColorConnect,  // 41..44   Color Connect
    T::Blocks,       T::Blocks,       T::Blocks,       T::Blocks,        // 45..48   Blocks
    T::Loops,        T::Loops,        T::Loops,        T::Loops,         // 49..52
};

// clang-format off
const std::array<const char*, kWorldCount> modeNames = {
    "-",
    "Loops", "Loops", "Loops", "Loops",
    "Color Connect", "Color Connect", "Color Connect", "Color Connect",
    "Color Loops", "Color Loops", "Color Loops", "Color Loops",
    "Split", "Split", "Split", "Split",
    "Pipe Loops", "Pipe Loops", "Pipe Loops", "Pipe Loops",
    "Pipe Connect", "Pipe Connect", "Pipe Connect", "Pipe Connect",
    "Slide", "Slide", "Slide", "Slide",
    "Number Maze", "Number Maze", "Number Maze", "Number Maze",
    "Cross Path", "Cross Path", "Cross Path", "Cross Path",
    "One Line", "One Line", "One Line", "One Line",
    "Color Connect", "Color Connect", "Color Connect", "Color Connect",
    "Blocks", "Blocks", "Blocks", "Blocks",
    "-", "-", "-", "-",
};
// clang-format on

GameType gameTypeOfWorld(int world) {
  // The array's operator[] does no range check of its own, and setActiveWorldID passes on whatever
  // id it receives. World 53 or -1 ends here as None, which traitsOfGameType then answers with its
  // first row.
  if (world < 0 || world >= kWorldCount) return GameType::None;
  return worldGameTypes[world];
}

namespace {

using B = BoardKind;
using H = HintRule;
using Bar = BarButtons;
using Tut = TutorialRule;

// The first row (no world) is also the fallback for game types without a row of their own: a plain grid that
// nothing turns, scrambles or recolours.
// clang-format off
constexpr std::array<GameTypeTraits, 13> kGameTypeTraits = {{
    // type          board           turn   scram  tray   slide  schemes size shadow hint              bar                  undo   back   theme  map exp          tutorial
    {T::None,         B::Tiles,       false, false, false, false, false,  192, true,  H::TurnTiles,     Bar::Unchanged,      false, false, false, {4, 8, 15, 25}, Tut::None},
    {T::Loops,        B::Tiles,       true,  true,  false, false, true,   192, true,  H::TurnTiles,     Bar::Restart,        false, false, false, {4, 8, 15, 25}, Tut::TurnTiles},
    {T::Split,        B::Tiles,       true,  false, false, false, true,   192, false, H::TurnTiles,     Bar::Unchanged,      false, false, false, {5, 10, 20, 30}, Tut::None},
    {T::ColorLoops,   B::Tiles,       true,  true,  false, false, false,  192, true,  H::TurnTiles,     Bar::Restart,        false, false, false, {5, 10, 20, 30}, Tut::TurnTiles},
    {T::ColorTiles,   B::Tiles,       true,  true,  false, false, false,  192, false, H::TurnTiles,     Bar::Unchanged,      false, false, false, {5, 10, 20, 30}, Tut::None},
    {T::PipeLoops,    B::Tiles,       true,  false, false, false, false,  192, true,  H::TurnTiles,     Bar::Unchanged,      false, false, false, {6, 12, 25, 35}, Tut::None},
    {T::PipeConnect,  B::Tiles,       false, false, true,  false, false,  192, true,  H::TrayPieces,    Bar::Restart,        false, false, false, {6, 12, 25, 35}, Tut::TrayPieces},
    {T::Slide,        B::Tiles,       false, false, false, true,  false,  192, false, H::SlideBlockers, Bar::Restart,        false, false, false, {4, 8, 15, 25}, Tut::SlideCentre},
    {T::ColorConnect, B::PathDrawing, false, false, false, false, false,  160, true,  H::ColorLines,    Bar::Restart,        false, false, false, {4, 8, 15, 25}, Tut::ColorLines},
    {T::NumberMaze,   B::PathDrawing, false, false, false, false, false,  192, false, H::PathBoard,     Bar::RestartAndBack, true,  true,  true,  {4, 8, 15, 25}, Tut::NumberPath},
    {T::CrossPath,    B::Expand,      false, false, false, false, false,  160, false, H::ExpandBoard,   Bar::Restart,        false, false, false, {6, 12, 25, 35}, Tut::CrossBranches},
    {T::Blocks,       B::Blocks,      false, false, false, false, false,  180, false, H::BlocksBoard,   Bar::RestartAndBack, false, true,  false, {4, 8, 15, 25}, Tut::BlocksPiece},
    {T::OneLine,      B::PathDrawing, false, false, false, false, false,  160, true,  H::PathBoard,     Bar::Restart,        true,  true,  true,  {5, 10, 20, 30}, Tut::OneLinePath},
}};
// clang-format on

struct AchievementRow {
  // The search key of achievementTargetFor, which stops at the first match, so a second row for
  // the same type would never be reached.
  GameType gameType;
  // World numbers by difficulty, repeating the groups of worldGameTypes by hand; a world moved
  // there has to be moved here too.
  std::array<int, kDifficultyCount> worlds;
  // Runs parallel to worlds, with the same difficulty index for both. Slide at difficulty 1 pairs
  // world 26 with id 19.
  std::array<int, kDifficultyCount> ids;  // Master never has an achievement
};

// Blocks reports its own worlds under the next free ids (33..35) rather than sharing One Line's.
constexpr std::array<AchievementRow, 9> kAchievements = {{
    {T::Loops, {1, 2, 3, 4}, {0, 1, 2, -1}},
    {T::ColorLoops, {9, 10, 11, 12}, {3, 4, 5, -1}},
    {T::PipeConnect, {21, 22, 23, 24}, {15, 16, 17, -1}},
    {T::Slide, {25, 26, 27, 28}, {18, 19, 20, -1}},
    {T::ColorConnect, {41, 42, 43, 44}, {21, 22, 23, -1}},
    {T::NumberMaze, {29, 30, 31, 32}, {24, 25, 26, -1}},
    {T::CrossPath, {33, 34, 35, 36}, {27, 28, 29, -1}},
    {T::OneLine, {37, 38, 39, 40}, {30, 31, 32, -1}},
    {T::Blocks, {45, 46, 47, 48}, {33, 34, 35, -1}},
}};

}  // namespace

// Searches by the gameType field because the enum values have gaps and the rows are not in numeric
// order, so the number cannot serve as an index. The reference points into a constant table and
// stays valid for the whole run.
const GameTypeTraits& traitsOfGameType(GameType gameType) {
  for (const GameTypeTraits& row : kGameTypeTraits) {
    if (row.gameType == gameType) return row;
  }
  // Relies on the None row staying first. Putting another row at the top would silently change the
  // behaviour of types without a row, such as the unused numbers 3 and 12.
  return kGameTypeTraits[0];
}

int mapExpFor(GameType gameType, int difficulty) {
  // Resets to Beginner instead of clamping to the nearest end: PipeLoops at difficulty 4 earns 6,
  // not the 35 of Master. It also keeps the index below within the four entries.
  if (difficulty < 0 || difficulty >= kDifficultyCount) difficulty = 0;
  return traitsOfGameType(gameType).mapExp[difficulty];
}

// Writes target just before returning true; on false the caller's struct keeps its old contents,
// so the result has to be checked before target is read.
bool achievementTargetFor(GameType gameType, int difficulty, AchievementTarget& target) {
  // Unlike mapExpFor there is no fallback to Beginner here, because that would name a world the
  // player did not complete.
  if (difficulty < 0 || difficulty >= kDifficultyCount) return false;
  for (const AchievementRow& row : kAchievements) {
    if (row.gameType == gameType) {
      // Master counts as found as well: NumberMaze at difficulty 3 yields world 32 with id -1 and
      // returns true. A caller must therefore test achievementId in addition to the return value.
      target = {row.worlds[difficulty], row.ids[difficulty]};
      return true;
    }
  }
  // Reached by types without a row in kAchievements: Split, ColorTiles, PipeLoops and None.
  return false;
}

// The 1 is subtracted because world 0 stands alone before the groups of four. World 22 gives 21 %
// 4 = 1, Medium, and world 24 gives 23 % 4 = 3, Master. The range test comes first, since world 0
// would otherwise compute -1 % 4, which is -1 in C++ and no valid difficulty.
int difficultyOfWorld(int world) { return world > 0 && world < kWorldCount ? (world - 1) % kDifficultyCount : 0; }

const char* difficultyName(int difficulty) {
  switch (difficulty) {
    case 1: return "Medium";
    case 2: return "Expert";
    case 3: return "Master";
    // Covers 0 as well as out-of-range numbers, in line with mapExpFor and difficultyOfWorld. The
    // returned names are string literals, so the caller never frees them.
    default: return "Beginner";
  }
}
