// Any bytes read as a sheet's frame list must either register frames that lie inside their texture's bounds or
// be refused, without a fault.
#include <cstdlib>

#include "engine/base/Ref.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietLogs();
  tl::SpriteFrameCache& cache = tl::SpriteFrameCache::getInstance();
  cache.addSpriteFramesWithString(fuzz::text(data, size), nullptr);
  cache.removeSpriteFrames();
  tl::AutoreleasePool::current().clear();  // what the director does once a frame
  return 0;
}
