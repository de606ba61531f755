// Any bytes read as the one-stroke registry ("strokeReg") must give worlds and maps or be refused, and the
// selection must stay inside what was read.
#include "engine/base/Ref.h"
#include "game/stroke/StrokeDB.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietLogs();
  StrokeDB::destoryInstance();
  StrokeDB* db = StrokeDB::getInstance();
  db->loadRegisterFromString(fuzz::text(data, size));
  for (int i = 0; i < 4 && db->hasNextMap(); ++i) db->selectNextMap();
  db->getActiveMap();
  StrokeDB::destoryInstance();
  tl::AutoreleasePool::current().clear();  // what the director does once a frame
  return 0;
}
