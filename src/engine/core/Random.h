#pragma once
// A seedable random source: uniform integers in half-open ranges and uniform floats. Its sequence is
// fixed by the seed on every platform (its own generator and range reduction), so replays repeat.

#include <array>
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

  // The generator's whole state, so that a saved game goes on with the same sequence.
  using State = std::array<std::uint64_t, 4>;
  State GetState() const { return {s_[0], s_[1], s_[2], s_[3]}; }
  // An all-zero state would only ever give zeros; it is refused (false) and the state kept.
  bool SetState(const State& state);

 private:
  std::uint64_t s_[4];
};

}  // namespace velvoria::engine
