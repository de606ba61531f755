/*
 * Keeps a tile's piece, turn, joins and segment colours consistent, and walks lines from tile to
 * tile. Shape, turn and active world decide through TileTables which sides carry ports; the map's
 * updateConnections turns facing ports into the neighbours entries, and followPath and the
 * open-port count read those. Joins are therefore out of date after a change of ID or turn until
 * the map recomputes them, which moveDir triggers itself and setDir leaves to the caller. setID
 * resets the colour tags, and the map's checks repaint them through assignToColor.
 */
#include "game/grid/GameTile.h"
#include "game/data/WorldTables.h"

#include "engine/actions/Actions.h"
#include "engine/base/Create.h"
#include "game/grid/GameMap.h"
#include "game/grid/GridContext.h"
#include "game/grid/GridWorlds.h"
#include "game/grid/TileSceneDelegate.h"
#include "game/grid/TileSpriteTag.h"
#include "game/grid/TileTables.h"

namespace {

tl::Size sharedTileSize{192.0f, 192.0f};
constexpr float kTurnSeconds = 0.13f;

int activeWorld() { return GridContext::current().activeWorldID(); }

}  // namespace

GameTile* GameTile::create() {
  auto* tile = new GameTile();
  return tl::finishCreate(tile, tile->init());
}

// The fields are copied directly, without setID. Joins, loadDir and the hint lock are not copied,
// so the copy starts unjoined and unlocked. A null source gives a blank tile.
GameTile* GameTile::create(GameTile* source) {
  auto* tile = new GameTile();
  if (!tile->init()) {
    delete tile;
    return nullptr;
  }
  if (source) {
    tile->tileID = source->tileID;
    tile->col = source->col;
    tile->row = source->row;
    tile->solutionDir = source->solutionDir;
    tile->flagH = source->flagH;
    tile->dir = source->dir;
    tile->map = source->map;
    tile->setRotation(static_cast<float>(tile->dir * 90));
  }
  tile->autorelease();
  return tile;
}

GameTile::~GameTile() { removeTouchListener(); }

bool GameTile::init() {
  if (!tl::Layer::init()) return false;
  markValue = 0;
  colorTags = {2, 3};
  overlayColor = 0;
  return true;
}

void GameTile::setTileSize(float width, float height) { sharedTileSize = tl::Size(width, height); }

const tl::Size& GameTile::getTileSize() { return sharedTileSize; }

// --- Identity and turn ---------------------------------------------------------------------------------------

int GameTile::setID(int id) {
  tileID = id;
  // getEndTileCode reads tileID, so the ID has to be stored first.
  int tag = getEndTileCode();
  if (tag == -1) tag = TileTables::neutralTagFor(activeWorld());
  colorTags = {tag, tag};
  return tag;
}

int GameTile::shape() const { return TileTables::shapeOf(tileID); }

int GameTile::family() const { return TileTables::familyOf(tileID); }

void GameTile::turnNodeTo(int d) { setRotation(static_cast<float>(d * 90)); }

void GameTile::setDir(int d) {
  turnNodeTo(d);
  dir = d;
  updateShadowPosition();
}

void GameTile::restoreLoadDir() { setDir(loadDir); }

int GameTile::possibleRotationNumber() const { return TileTables::rotationCount(shape()); }

void GameTile::minimizeData() {
  switch (possibleRotationNumber()) {
    case 2:
      // Adding 2 before the second % brings a negative turn into range: -1 % 2 is -1 in C++ and
      // ends up as 1, just as 3 does.
      setDir(((dir % 2) + 2) % 2);
      solutionDir = ((solutionDir % 2) + 2) % 2;
      break;
    case 1:
      setDir(0);
      solutionDir = 0;
      break;
    default: break;
  }
}

bool GameTile::forgeTileS(int mask) {
  const int oldID = tileID;
  const int oldDir = dir;
  // For a forged piece solutionDir holds the mask of open sides, not a turn.
  solutionDir = mask;
  const TileTables::MaskPose pose = TileTables::poseForMask(mask);
  setID(pose.shape + family() * TileTables::kShapeCount);
  setDir(pose.dir);
  loadDir = pose.dir;
  return tileID != oldID || dir != oldDir || getChildrenCount() == 0;
}

void GameTile::moveDir(int d) {
  stopAllActions();
  setScale(1.0f);
  // The model turns at once and only the node lags behind, so the joins recomputed below are
  // already those of the new turn.
  dir = d;
  if (isRunning()) {
    runAction(tl::Sequence::create({tl::RotateTo::create(kTurnSeconds, static_cast<float>(d * 90)),
                                    tl::CallFunc::create([this] { turnNodeTo(dir); })}));
    if (GridContext::current().tilesHaveShadows() && getChildrenCount() > 0) {
      for (tl::Node* child : getChildren()) {
        const int tag = child->getTag();
        if (!TileSpriteTag::isDropShadow(tag) && !TileSpriteTag::isWallShadow(tag)) continue;
        // Shadows are children and turn with the tile, so they slide to the offset for the new
        // turn in the same time.
        const tl::Vec2 target = shadowOffset(tag, dir);
        child->stopAllActions();
        child->runAction(
            tl::Sequence::create({tl::MoveTo::create(kTurnSeconds, target),
                                  tl::CallFuncN::create([target](tl::Node* n) { n->setPosition(target); })}));
      }
    }
  } else {
    // Off screen there is nothing to animate: the node takes its new turn at once.
    turnNodeTo(d);
    updateShadowPosition();
  }
  // Joins come first, so that the scene finds them current when it is told.
  if (map) map->updateConnections();
  if (TileSceneDelegate* scene = TileSceneDelegate::current()) scene->onTileUpdated(this);
}

// --- Ports and joins -----------------------------------------------------------------------------------------

int GameTile::getKeyPortForSide(int s) const {
  // Sides with equal keys belong to one segment; followPath relies on that to find its way out of
  // a tile.
  return TileTables::turnedPortKey(shape(), dir, s, TileTables::usesFourWayShape3(activeWorld()));
}

int GameTile::numberOfOpenConnections() const {
  int open = 0;
  for (int s = 0; s < 4; ++s) {
    if (hasPortOnSide(s) && !neighbours[s]) ++open;
  }
  return open;
}

int GameTile::numberOfAviableConnections() const {
  const bool variant = TileTables::usesFourWayShape3(activeWorld());
  int count = 0;
  for (int s = 0; s < 4; ++s) {
    if (TileTables::unturnedPortKey(shape(), s, variant) != TileTables::kNoPort) ++count;
  }
  return count;
}

// Writes one direction only; the other tile needs its own call, which updateConnections makes when
// it reaches that tile. Null clears the side.
void GameTile::connect(int s, GameTile* tile) {
  if (s < 0 || s > 3) return;
  neighbours[s] = tile;
}

GameTile* GameTile::getNextTile(int s) const {
  if (s < 0 || s > 3) return nullptr;
  return neighbours[s];
}

void GameTile::clearConnections() { neighbours.fill(nullptr); }

// --- Line ends and colours -----------------------------------------------------------------------------------

int GameTile::getEndTileCode() const { return getEndTileCodeForTileID(tileID); }

int GameTile::getEndTileCodeForTileID(int id) {
  const GridContext& context = GridContext::current();
  return TileTables::endCodeFor(id, context.activeWorldID(), context.activeMapID(), context.launchSeed());
}

void GameTile::assignToColor(int tag, int which) {
  if (which >= 2) {
    overlayColor = tag;
    return;
  }
  // A side without a port has key -1, and checkPathForTag passes that on unchecked.
  if (which < 0) return;
  const int world = activeWorld();
  if (GridWorlds::isSlideWorld(world) && getEndTileCode() == 2) return;
  if (GridWorlds::isModeWorld(world) && !GridWorlds::isSplitWorld(world) && isEndTile()) return;
  colorTags[which] = tag;
}

int GameTile::getTagColorID(int which) const {
  const int world = activeWorld();
  const int t = colorTags[which == 1 ? 1 : 0];
  if (GridWorlds::isNumberMazeWorld(world) || GridWorlds::isOneLineWorld(world)) {
    if (shape() == 4) return 66;
    // Tags 18 to 22 become 55 to 59; any other tag, such as 17, gives 54.
    return (t >= 18 && t <= 22) ? t + 37 : 54;
  }
  if (GridWorlds::isBlocksWorld(world)) return family() + 66;
  return t;
}

// --- Paths ---------------------------------------------------------------------------------------------------

GamePathResult GameTile::getPathResult() {
  GamePathResult result;
  result.startCode = getEndTileCode();
  followPath(result, -1);
  return result;
}

void GameTile::followPath(GamePathResult& result, int entry) {
  // Depth first, in the order a recursive walk would take (sides up, left, down, right), on an explicit stack
  // so that a long line cannot exhaust the call stack.
  struct Step {
    GameTile* tile;
    int entry;
  };
  std::vector<Step> pending{{this, entry}};
  static constexpr int kExitOrder[4] = {3, 2, 1, 0};
  while (!pending.empty()) {
    const Step step = pending.back();
    pending.pop_back();
    GameTile* tile = step.tile;
    // The start counts as entered through the side one after dir: dir 0 gives side 1, dir 3 wraps
    // to side 0.
    const int s = step.entry >= 0 ? step.entry : TileTables::wrapSide(tile->dir + 1);
    // A repeated visit ends here, before the end count, so a closed loop stops and an end counts
    // once per entry side.
    if (!result.enter(tile, s)) continue;
    const int code = tile->getEndTileCode();
    if (code != -1) {
      if (code == result.startCode) {
        ++result.endCount;
      } else {
        result.foreignEnd = true;
      }
    }
    const int key = tile->getKeyPortForSide(s);
    // Entered through a side without a port (a walk started on a piece that is no end): no segment to follow.
    if (key == -1) continue;
    Step next[4];
    int nextCount = 0;
    for (const int t : kExitOrder) {
      // Compares with step.entry, not s: at the start it is -1, so no side is skipped and the walk
      // can leave by the very port recorded as its entry.
      if (t == step.entry) continue;
      if (tile->getKeyPortForSide(t) != key) continue;
      if (GameTile* neighbour = tile->neighbours[t]) {
        next[nextCount++] = {neighbour, TileTables::oppositeSide(t)};
      } else {
        result.looseEnd = true;
      }
    }
    // The stack hands back the last entry first, so pushing backwards lets side 3 be walked before
    // the others.
    for (int i = nextCount - 1; i >= 0; --i) pending.push_back(next[i]);
  }
}

bool GameTile::isConnectionWrong() const {
  const int own = getEndTileCode();
  if (own == -1) return false;
  for (const GameTile* neighbour : neighbours) {
    if (!neighbour) continue;
    const int other = neighbour->getEndTileCode();
    if (other != -1 && other != own) return true;
  }
  return false;
}

void GameTile::resetWrongConnections() {
  // Assigned directly, so this tile keeps its colour tags, while a cut neighbour gets new ones
  // through setID. ID 43, for example, becomes 40.
  tileID = family() * TileTables::kShapeCount;
  const int own = getEndTileCode();
  for (GameTile* neighbour : neighbours) {
    if (!neighbour) continue;
    const int other = neighbour->getEndTileCode();
    if (own == -1 || other == -1 || other == own) continue;
    // back refers to the neighbour's own entry, so clearing it removes the join from the other
    // tile as well.
    for (GameTile*& back : neighbour->neighbours) {
      if (back == this) back = nullptr;
    }
    neighbour->setID(neighbour->family() * TileTables::kShapeCount);
  }
  clearConnections();
}

void GameTile::setPathVisible(bool visible) {
  if (gotHint || GridWorlds::isOneLineWorld(activeWorld())) return;
  for (tl::Node* child : getChildren()) {
    if (child->getTag() == TileSpriteTag::Line0 || child->getTag() == TileSpriteTag::DropShadow0)
      child->setVisible(visible);
  }
}

// On a piece with two ports this gives the far side: at (2, 1) with ports towards columns 1 and 3,
// coming from (1, 1) gives (3, 1). The cell is not checked against the board's bounds; with no
// other port the answer is (-1, -1).
GridCell GameTile::leadsTo(const GridCell& from) const {
  for (int s = 0; s < 4; ++s) {
    if (!hasPortOnSide(s)) continue;
    const GridCell cell{col + TileTables::sideColumnOffset(s), row + TileTables::sideRowOffset(s)};
    if (!(cell == from)) return cell;
  }
  return GridCell{};
}

// --- Hints ---------------------------------------------------------------------------------------------------

void GameTile::grantHint() {
  // The turn comes first, so the scene hears of it before the tile is locked.
  moveDir(solutionDir);
  setGotHint(true);
}

bool GameTile::isHintUsefull(GameType type) const {
  if (traitsOfGameType(type).board == BoardKind::PathDrawing) return !gotHint;
  if (tileID > 14) return dir != solutionDir;
  switch (tileID) {
    case 1:
    case 4:
    case 5:
    case 9:
    case 14: {
      // For these IDs a half turn makes no difference, so only odd against even counts: dir 1 with
      // solution 3 needs no hint, dir 0 with solution 1 does.
      const bool oddNow = dir == 1 || dir == 3;
      const bool oddSolved = solutionDir == 1 || solutionDir == 3;
      const bool evenNow = dir == 0 || dir == 2;
      const bool evenSolved = solutionDir == 0 || solutionDir == 2;
      if (oddNow) return !oddSolved;
      if (evenNow) return !evenSolved;
      return dir != solutionDir;
    }
    case 11:
    case 12:
    case 13: return false;
    default: return dir != solutionDir;
  }
}
