/*
 * Implements the counting and the pool that defers a release until it is drained.
 */
#include "engine/base/Ref.h"

#include <algorithm>
#include <cassert>

namespace tl {

Ref::~Ref() = default;

void Ref::retain() { ++referenceCount_; }

void Ref::release() {
  assert(referenceCount_ > 0);
  if (--referenceCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
  AutoreleasePool::current().add(this);
  return this;
}

AutoreleasePool& AutoreleasePool::current() {
  static AutoreleasePool pool;
  return pool;
}

// Duplicates are kept: an object added twice is released twice, so each add needs a reference of
// its own.
void AutoreleasePool::add(Ref* object) { objects_.push_back(object); }

void AutoreleasePool::clear() {
  // Destructors may autorelease more objects; swapping first sends those to a fresh list instead
  // of the one being iterated.
  std::vector<Ref*> draining;
  draining.swap(objects_);
  for (Ref* object : draining) object->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
  return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace tl
