#pragma once
// The tile solver as it was before the worklist search, for comparison in benchmarks only.
#include "tools/levelgen/Solver.h"

namespace levelgen {

SolverResult solveBeforeWorklist(const SolverPuzzle& puzzle, const SolverLimits& limits = {});

}  // namespace levelgen
