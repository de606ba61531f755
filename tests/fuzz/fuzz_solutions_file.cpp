// Any bytes read as the stored-solutions file must parse or fail with a reason, and what parsed must survive
// being written and read back.
#include <cstddef>
#include <cstdlib>

#include "tests/fuzz/FuzzSupport.h"
#include "tools/levelgen/SolutionsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto records = levelgen::parseSolutions(fuzz::text(data, size), error);
  if (!records) {
    if (error.empty()) std::abort();
    return 0;
  }
  // A line without steps names a map but solves nothing; the written file leaves such records out.
  std::size_t withSteps = 0;
  for (const levelgen::SolutionRecord& r : *records) {
    if (!r.solution.slides.empty() || !r.solution.placements.empty()) ++withSteps;
  }
  std::string againError;
  const auto again = levelgen::parseSolutions(levelgen::writeSolutions(*records), againError);
  if (!again || again->size() != withSteps) std::abort();
  return 0;
}
