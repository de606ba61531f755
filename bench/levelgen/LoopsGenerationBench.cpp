// Loops generation on its own: N uniquely solvable boards of W x H at the Master setting (world 4), each a
// fresh candidate net proved unique by the solver (the first unique one is kept) and then scrambled, as a
// Loops map is made. Prints one line per board with its generation time in seconds, in the form the reference
// generator of bench/levelgen/loops_vs_net.py prints, so the script reads both alike.
//
//   loops_generation_bench --generate N WxH [--seed S]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/levelgen/modes/Mode.h"

namespace {

using namespace levelgen;

constexpr int kMasterWorld = 4;
constexpr int kMasterDifficulty = 3;
constexpr int kMasterFamily = 1;  // world 4's pipe skin; the skin changes tile numbers, not the work

int usage() {
  std::fprintf(stderr, "usage: loops_generation_bench --generate N WxH [--seed S]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int count = 0, cols = 0, rows = 0;
  unsigned long long seed = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--generate") == 0 && i + 2 < argc) {
      count = std::atoi(argv[i + 1]);
      if (std::sscanf(argv[i + 2], "%dx%d", &cols, &rows) != 2) return usage();
      i += 2;
    } else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
      seed = std::strtoull(argv[++i], nullptr, 10);
    } else {
      return usage();
    }
  }
  if (count <= 0 || cols < 2 || rows < 2 || cols > 32 || rows > 32) return usage();
  const TileRules rules = TileRules::forWorld(kMasterWorld);
  const Size2 size{cols, rows};
  for (int k = 0; k < count; ++k) {
    const uint64_t boardSeed = Rng::derive(seed, static_cast<uint64_t>(k));
    const auto started = std::chrono::steady_clock::now();
    Rng rng(boardSeed);
    Candidate c;
    // A batch of candidates may hold no unique one on a large board; the next batch goes on with the same stream.
    while (c.result.solutions != 1) {
      c = findUnique(80, 1, Prefer::Hardest, JoinRule::Closed, rules, rng,
                     [&](Rng& r) { return loopsCandidate(size, kMasterDifficulty, kMasterFamily, rules, r); });
    }
    scrambleStart(c.tiles, JoinRule::Closed, rules, 60, rng);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("Loops %dx%d#%llu: %.6f\n", cols, rows, static_cast<unsigned long long>(boardSeed), seconds);
  }
  return 0;
}
