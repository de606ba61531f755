#pragma once
// What the cross-promotion remembers for the whole process: whether this launch has already decided on its
// automatic offer. Only the first title menu of a launch may offer the layer.
class QVCrossPromoData {
 public:
  // Created on first use, false until the first decision.
  static QVCrossPromoData* getInstance();
  // Forgets the decision, as a new launch would (for tests and tools that relaunch inside one process).
  static void destoryInstance();

  bool launchDecided = false;

 private:
  QVCrossPromoData() = default;
};
