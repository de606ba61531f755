/*
 * Starts a delayed celebration on the tiles of a solved board and schedules the callback that
 * follows it. The tiles come either from the mode board's own sets, one delay step per set, or
 * from a walk over the grid with delays growing along the diagonals. Both ways record the largest
 * delay and the last tile visited. The sound and the callback are then run as actions on that
 * tile, the callback after a time worked out from the largest delay.
 */
#include "game/scene/LevelEndAnimation.h"

#include <algorithm>
#include <vector>

#include "engine/actions/Actions.h"
#include "game/boards/GameCrossTile.h"
#include "game/data/GameDB.h"
#include "game/grid/GameMap.h"
#include "game/grid/GameTile.h"
#include "game/grid/GridModeBoard.h"
#include "game/grid/GridWorlds.h"

namespace {

// Scales the start delays and the callback time; the hops and spins below keep their own lengths.
constexpr float kPace = 0.6f;

bool hopsInPlace(int world) {
  return GridWorlds::isNumberMazeWorld(world) || GridWorlds::isOneLineWorld(world) ||
         GridWorlds::isColorConnectWorld(world) || GridWorlds::isBlocksWorld(world);
}

tl::FiniteTimeAction* celebration(GameTile* tile, int world) {
  if (hopsInPlace(world)) {
    const float height = (GridWorlds::isBlocksWorld(world) ? 1.33f : 0.75f) * GameTile::getTileSize().height;
    const float seconds = GridWorlds::isBlocksWorld(world) ? 0.27f : 0.15f;
    // The jump has no offset, so the tile lands where it started.
    return tl::JumpBy::create(seconds, tl::Vec2(0.0f, 0.0f), height, 1);
  }
  return tl::Sequence::create({
      tl::EaseExponentialInOut::create(tl::RotateBy::create(0.6f, 720.0f)),
      tl::CallFunc::create([tile] { tile->setDir(tile->dir); }),
  });
}

}  // namespace

float levelEndCallbackDelay(int world, float largestDelay) {
  const bool shortTail = GridWorlds::isCrossPathWorld(world) || GridWorlds::isBlocksWorld(world);
  // For a largest delay of 0.6 the callback comes after (0.6 + 1.4) * 0.6 = 1.2 s, or 0.72 s with
  // the short tail.
  return (largestDelay + (shortTail ? 0.6f : 1.4f)) * kPace;
}

void runLevelEndAnimation(GameMap& map, int world, std::function<void()> done) {
  GameTile* last = nullptr;
  float largestDelay = 0.0f;
  const auto celebrate = [&](GameTile* tile, float delay) {
    largestDelay = std::max(largestDelay, delay);
    tile->runAction(tl::Sequence::create({tl::DelayTime::create(delay), celebration(tile, world)}));
    last = tile;
  };
  // A board that groups its cells into pieces celebrates piece by piece, in its own order.
  GridModeBoard* modeBoard = map.getModeBoard();
  const std::vector<std::vector<GameTile*>> sets =
      modeBoard ? modeBoard->getLevelEndSets() : std::vector<std::vector<GameTile*>>{};
  if (!sets.empty()) {
    for (std::size_t d = 0; d < sets.size(); ++d) {
      for (GameTile* tile : sets[d]) {
        if (tile) celebrate(tile, static_cast<float>(d) * 0.15f * kPace);
      }
    }
    // Replaces the value gathered by celebrate() with one step per set, not yet scaled, since
    // levelEndCallbackDelay() applies the pace. Four sets start at 0, 0.09, 0.18 and 0.27 s, and
    // the value becomes 0.6.
    largestDelay = static_cast<float>(sets.size()) * 0.15f;
  } else {
    for (int i = 0; i < map.cols; ++i) {
      for (int j = 0; j < map.rows; ++j) {
        GameTile* tile = map.getTileAt(i, j);
        if (!tile || !tile->getParent()) continue;
        if (GridWorlds::isCrossPathWorld(world)) {
          // Only the sources celebrate, with one turn back (their own spin already ran when each count came right).
          auto* source = dynamic_cast<GameCrossTile*>(tile);
          if (!source) continue;
          largestDelay = std::max(largestDelay, source->runSolveAnimation(0.45f, -360.0f) * kPace);
          last = tile;
          continue;
        }
        // Tile (0, 0) starts at 0.12 s and tile (4, 4) at (0.2 + 0.8) * 0.6 = 0.6 s. The last tile
        // visited need not have the largest delay, which is why the two are tracked apart.
        celebrate(tile, (0.2f + 0.1f * static_cast<float>(i + j)) * kPace);
      }
    }
  }
  if (!last) {
    if (done) done();
    return;
  }
  last->runAction(tl::Sequence::create({
      tl::DelayTime::create(0.12f),
      tl::CallFunc::create([] { GameDB::getInstance()->playSE(SoundEffect::LevelSuccess); }),
  }));
  last->runAction(tl::Sequence::create({
      tl::DelayTime::create(levelEndCallbackDelay(world, largestDelay)),
      tl::CallFunc::create(std::move(done)),
  }));
}
