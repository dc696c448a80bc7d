#pragma once
// A seedable random source: uniform integers in half-open ranges and uniform floats. Its sequence is
// fixed by the seed on every platform (its own generator and range reduction), so replays repeat.

#include <cstdint>

namespace velvoria::engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0x9E3779B97F4A7C15ull) { Seed(seed); }
  void Seed(std::uint64_t seed);
  // A seed from the clock, for runs that need not repeat.
  static std::uint64_t ClockSeed();

  // Uniform in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Uniform in [minInclusive, maxInclusive] for floats.
  float Range(float minInclusive, float maxInclusive);
  // Uniform in [0, 1).
  float Value();
  std::uint64_t Next();

 private:
  std::uint64_t s_[4];
};

}  // namespace velvoria::engine
