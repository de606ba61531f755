/*
 * Keeps one shared pointer to the context in use; scoped installs save and restore it, so they
 * must end in reverse order of creation.
 */
#include "game/grid/GridContext.h"

#include "game/grid/GameDBGridContext.h"

namespace {
GridContext* installed = nullptr;
}

GridContext& GridContext::current() {
  if (installed) return *installed;
  static GameDBGridContext database;
  return database;
}

void GridContext::install(GridContext* context) { installed = context; }

ScopedGridContext::ScopedGridContext(GridContext& context) : previous_(installed) { installed = &context; }

ScopedGridContext::~ScopedGridContext() { installed = previous_; }
