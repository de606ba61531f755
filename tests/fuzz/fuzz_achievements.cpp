// Any bytes read as the achievements file must parse without faults, and what was kept must survive being
// written and read back unchanged.
#include <cstdlib>

#include "launcher/LocalRecords.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietLogs();
  LocalRecords first("");
  first.parse(fuzz::text(data, size));
  LocalRecords again("");
  if (again.parse(first.serialize()) != 0) std::abort();
  if (again.achievements() != first.achievements() || again.scores() != first.scores()) std::abort();
  return 0;
}
