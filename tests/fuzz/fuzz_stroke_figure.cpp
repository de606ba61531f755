// Any bytes read as a one-stroke level file must give a figure that the normalisation settles, and a settled
// figure must be written and read back as itself.
#include <cstdlib>

#include "game/stroke/StrokeFigure.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;  // figures are a few dozen points; longer inputs only make the run slow
  StrokeFigure figure = parseStrokeLevel(fuzz::text(data, size));
  autoFixStrokeFigure(figure);
  const StrokeFigure again = parseStrokeLevel(writeStrokeLevel(figure));
  if (again.path != figure.path || again.arrows != figure.arrows) std::abort();
  return 0;
}
