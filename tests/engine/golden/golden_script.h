// Random scripts for the golden corpus: fixed seeds give the same script on every machine.
#pragma once

#include <cstdint>
#include <string>

namespace rokuro::golden {

// A small generator of our own, so that no library's distribution decides what a seed gives.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }
  bool Chance(int percent) { return Below(100) < percent; }
  template <typename T, size_t N>
  const T& Pick(const T (&items)[N]) {
    return items[Below(static_cast<int>(N))];
  }

 private:
  uint64_t state_;
};

// The script of one seed: sections with CREATE, blocks, calls, quoted text with braces, statements at
// and past every fixed limit, and every failure the engine can report; some are mutated or junk.
std::string GoldenScript(uint64_t seed);

}  // namespace rokuro::golden
