#pragma once
// The level generators' random numbers. A seed gives the same levels on every compiler and machine, so
// nothing here uses the standard library's distributions (their results differ between implementations).
#include <cstdint>
#include <utility>
#include <vector>

namespace levelgen {

class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}

  // SplitMix64: small state, good enough spread for puzzle choices, trivially reproducible.
  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  // Uniform in [0, n) for n > 0; rejection sampling keeps small ranges free of modulo bias.
  int below(int n) {
    if (n <= 1) return 0;
    const uint64_t bound = static_cast<uint64_t>(n);
    const uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    uint64_t v = next();
    while (v >= limit) v = next();
    return static_cast<int>(v % bound);
  }

  // Uniform in [lo, hi], both included.
  int range(int lo, int hi) { return hi <= lo ? lo : lo + below(hi - lo + 1); }

  // True with the given chance in percent.
  bool chance(int percent) { return below(100) < percent; }

  template <class T>
  void shuffle(std::vector<T>& items) {
    for (size_t i = items.size(); i > 1; --i)
      std::swap(items[i - 1], items[static_cast<size_t>(below(static_cast<int>(i)))]);
  }

  template <class T>
  const T& pick(const std::vector<T>& items) {
    return items[static_cast<size_t>(below(static_cast<int>(items.size())))];
  }

  // Derives an independent seed from a parent seed and a label (world, map, attempt, ...).
  static uint64_t derive(uint64_t parent, uint64_t label) {
    Rng r(parent ^ (label * 0xD1B54A32D192ED03ull));
    r.next();
    return r.next();
  }

 private:
  uint64_t state_;
};

}  // namespace levelgen
