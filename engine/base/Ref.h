#pragma once
// Intrusive reference counting with an autorelease pool.
// Objects start with one reference owned by whoever created them; `autorelease()` hands that reference
// to the current pool, which releases it when drained (once per frame by the director).
#include <vector>

namespace tl {

class Ref {
 public:
  Ref() = default;
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref();

  void retain();
  // Deletes the object when the last reference goes.
  void release();
  // Gives one reference to the current autorelease pool; returns this for chaining.
  Ref* autorelease();
  unsigned getReferenceCount() const { return referenceCount_; }

 private:
  unsigned referenceCount_ = 1;
};

class AutoreleasePool {
 public:
  // The pool every `autorelease()` goes to (a process-wide pool; the engine is single-threaded).
  static AutoreleasePool& current();

  void add(Ref* object);
  // Releases every object added so far. Objects added while draining are kept for the next drain.
  void clear();
  bool contains(const Ref* object) const;
  std::size_t size() const { return objects_.size(); }

 private:
  std::vector<Ref*> objects_;
};

// Helpers for members that hold a reference: safe with null, and with old == new.
template <typename T>
void retainAssign(T*& slot, T* value) {
  if (slot == value) return;
  if (value) value->retain();
  if (slot) slot->release();
  slot = value;
}

template <typename T>
void safeRelease(T*& slot) {
  if (slot) slot->release();
  slot = nullptr;
}

}  // namespace tl
