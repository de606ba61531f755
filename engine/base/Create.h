#pragma once
// Finishes two-phase construction of a reference-counted object: autoreleases `object` when `ok`, otherwise
// deletes it and answers null.
//   auto* layer = new MyLayer();
//   return finishCreate(layer, layer->init());
namespace tl {

template <typename T>
T* finishCreate(T* object, bool ok) {
  if (!ok) {
    delete object;
    return nullptr;
  }
  object->autorelease();
  return object;
}

}  // namespace tl
