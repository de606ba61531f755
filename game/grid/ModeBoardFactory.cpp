#include "game/grid/ModeBoardFactory.h"

namespace {
ModeBoardFactory* registered = nullptr;
}

ModeBoardFactory* ModeBoardFactory::current() { return registered; }

void ModeBoardFactory::setCurrent(ModeBoardFactory* factory) { registered = factory; }
