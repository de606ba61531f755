/*
 * Keeps the single object in a function-local static; after destoryInstance() the next
 * getInstance() makes a new, undecided one.
 */
#include "game/host/QVCrossPromoData.h"

#include <memory>

namespace {
std::unique_ptr<QVCrossPromoData>& holder() {
  static std::unique_ptr<QVCrossPromoData> instance;
  return instance;
}
}  // namespace

QVCrossPromoData* QVCrossPromoData::getInstance() {
  if (!holder()) holder().reset(new QVCrossPromoData());
  return holder().get();
}

void QVCrossPromoData::destoryInstance() { holder().reset(); }
