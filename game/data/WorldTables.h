#pragma once
// What the game knows about each world index and each game type, independent of the registry file.
// Worlds come in groups of four difficulties (0 Beginner .. 3 Master) of one mode.
#include <array>

#include "game/data/GameType.h"

constexpr int kWorldCount = 53;
constexpr int kDifficultyCount = 4;

// World index -> game type, the mode every board and scene switches on.
extern const std::array<GameType, kWorldCount> worldGameTypes;
// World index -> mode name ("-" for the worlds no menu page leads to).
extern const std::array<const char*, kWorldCount> modeNames;

// "Beginner", "Medium", "Expert", "Master"; anything outside 1..3 reads "Beginner".
const char* difficultyName(int difficulty);

// The difficulty of a world: past the first world, every four worlds run Beginner to Master; the first world and
// any index outside the registry count as Beginner.
int difficultyOfWorld(int world);

// The game type of a world; GameType::None outside 0..52.
GameType gameTypeOfWorld(int world);

// What builds and takes the touches of a board: a grid of tiles (tapped, slid or filled from the tray), or one
// of the mode boards behind GridModeBoard.
enum class BoardKind { Tiles, PathDrawing, Expand, Blocks };

// Where a hint comes from (the grid hints of the map, or the mode board's own).
enum class HintRule {
  TurnTiles,      // turn one wrong tile to its solved direction
  TrayPieces,     // put a tray piece in its hole
  SlideBlockers,  // slide a blocking tile out of the way
  ColorLines,     // lay the line of one colour pair
  PathBoard,      // the path-drawing board lays part of its line; the map only asks whether it still can
  ExpandBoard,    // the expand board lays one source
  BlocksBoard,    // the blocks board places one piece
};

// Which of restart and step-back the button bar shows for the mode (besides the light, menu and hint buttons).
enum class BarButtons {
  Unchanged,       // the bar keeps what it showed (modes no menu page leads to)
  Restart,         // restart only
  RestartAndBack,  // restart and a back button that undoes the last step on the board
};

// What the first-time tutorial hand shows on the first maps of a mode.
enum class TutorialRule {
  None,           // nothing: the tutorial ends as soon as it starts
  TurnTiles,      // blinks on each tile that still needs turning, one after another
  TrayPieces,     // taps away a wrong piece, then drags a straight from the tray to its hole
  SlideCentre,    // slides the middle piece one cell to the right
  ColorLines,     // draws the three colour lines of the first map
  NumberPath,     // draws from 0 to 1, then from 1 on
  CrossBranches,  // drags one branch after another out of the sources
  BlocksPiece,    // carries one piece after another from the tray to its place
  OneLinePath,    // draws the first map's one line
};

// One row per game type: every capability the game, the launcher and the tools ask about a mode.
struct GameTypeTraits {
  GameType gameType;
  BoardKind board;
  bool turning;            // a tap turns a tile
  bool scrambled;          // every play starts from random directions
  bool tray;               // the missing pieces come from the drag tray
  bool slide;              // tiles slide into empty neighbouring cells
  bool rollsColorSchemes;  // each level rolls one of the colour schemes
  int tileSize;            // design pixels, square
  bool tileShadows;
  HintRule hint;
  BarButtons bar;
  bool undoButton;         // the bar offers the board's undo in place of restart
  bool backUndoesStep;     // back (key and button) takes back the board's last step instead of restarting
  bool boardFollowsTheme;  // the map passes a theme change on to its board
  std::array<int, kDifficultyCount> mapExp;  // by difficulty
  TutorialRule tutorial;
};

// The row of a game type; a type without a row (None, 3, 12) gets the plain loop row's values.
const GameTypeTraits& traitsOfGameType(GameType gameType);
// The row of the active world's game type, by world index.
inline const GameTypeTraits& traitsOfWorld(int world) { return traitsOfGameType(gameTypeOfWorld(world)); }
// Whether the game type has a board of its own behind GridModeBoard.
inline bool hasModeBoard(GameType gameType) { return traitsOfGameType(gameType).board != BoardKind::Tiles; }
// Experience for solving a map; a difficulty outside 0..3 counts as Beginner.
int mapExpFor(GameType gameType, int difficulty);

// The world whose completion is reported for a game type and difficulty, and under which host achievement.
struct AchievementTarget {
  int world;
  int achievementId;  // -1 at Master
};
// False when the game type reports no achievement (or the difficulty is outside 0..3).
bool achievementTargetFor(GameType gameType, int difficulty, AchievementTarget& target);
