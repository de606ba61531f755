/*
 * Holds one shared pointer, null until install() swaps it and hands back the previous one.
 */
#include "game/scene/TitleMenuSeam.h"

namespace {
TitleMenuSeam* installed = nullptr;
}  // namespace

TitleMenuSeam* TitleMenuSeam::current() { return installed; }

TitleMenuSeam* TitleMenuSeam::install(TitleMenuSeam* seam) {
  TitleMenuSeam* previous = installed;
  installed = seam;
  return previous;
}
