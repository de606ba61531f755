#pragma once
// A source of the Cross Path board: a numbered cell that sends four straight branches (east, south, west, north)
// over the cells around it. It keeps the branch lengths of the play and of the level's solution, draws each branch
// as a band ending in a knot, and shows how many cells it still misses on a label of the board's number layer.
#include <array>

#include "game/grid/GameTile.h"

namespace tl {
class Label;
class Node;
class Sprite;
}  // namespace tl

class GameCrossTile : public GameTile {
 public:
  // Directions and branch indices.
  enum Direction { kEast = 0, kSouth = 1, kWest = 2, kNorth = 3 };

  // A new source copying the level tile `tile` (auto-released), or null.
  static GameCrossTile* createCTile(GameTile* tile);
  ~GameCrossTile() override;

  void setGotHint(bool on) override;
  void updateHintColors() override;

  // Reads the solution from the level's tiles, makes the number label on `layer`, the bands and the appear
  // animation.
  void makeNumber(tl::Node* layer);
  // Solution length in one direction, stepping (dc, dr) in columns and rows (rows grow downward).
  int followDir(int dc, int dr) const;
  // The level tile whose loaded cell is (col, row), or null.
  GameTile* searchTile(int c, int r) const;
  // Sets one branch and animates its band and knot.
  void expandBranch(int direction, int length);
  // Knot colours and the missing-number label; `solvedSpin` spins the source when its count becomes right.
  void updateDrag(bool solvedSpin);
  // Spins the source's own sprites after `delay`; answers when the spin ends.
  float runSolveAnimation(float delay, float angle);
  // Grows the source while it is held, shrinks it back when let go.
  void grabbed(bool on);

  int getBranch(int direction) const { return branches[static_cast<size_t>(direction & 3)]; }
  int getSolutionBranch(int direction) const { return solutionBranches[static_cast<size_t>(direction & 3)]; }
  int getTarget() const { return target; }
  // What the number shows: the target less the covered cells, never below 0.
  int missing() const;
  // Whether the branches cover exactly the target.
  bool isSatisfied() const;
  // Whether every branch has its solution length.
  bool matchesSolution() const { return branches == solutionBranches; }
  tl::Label* getNumberLabel() const { return numberLabel; }
  tl::Node* getBranchLayer() const { return branchLayer; }
  tl::Node* getKnotLayer() const { return knotLayer; }

  std::array<int, 4> solutionBranches{};
  std::array<int, 4> branches{};
  int target = 0;

 protected:
  GameCrossTile() = default;
  bool initCT(GameTile* tile);
  void initCT();

 private:
  tl::Sprite* makeBand(int direction) const;
  tl::Node* branchLayer = nullptr;
  tl::Node* knotLayer = nullptr;
  tl::Label* numberLabel = nullptr;
  // The level's tiles, for reading the solution (the map keeps them alive for the launch).
  GameMap* levelMap = nullptr;
};
