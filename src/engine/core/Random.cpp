/*
 * Expands one 64-bit seed into four state words, steps them in Next, and derives integers and
 * floats from its output. Every draw advances the state, rejected ones included, so the order and
 * number of calls decide what follows a given seed.
 */
#include "engine/core/Random.h"

#include <chrono>

namespace velvoria::engine {

namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
std::uint64_t Rotl(std::uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}
}  // namespace

void Random::Seed(std::uint64_t seed) {
  for (auto& s : s_) s = SplitMix(seed);
}

std::uint64_t Random::ClockSeed() {
  return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
         static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

bool Random::SetState(const State& state) {
  if (state[0] == 0 && state[1] == 0 && state[2] == 0 && state[3] == 0) return false;
  for (std::size_t i = 0; i < 4; ++i) s_[i] = state[i];
  return true;
}

// xoshiro256**
std::uint64_t Random::Next() {
  std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened to 64 bits because the difference of two ints can exceed int.
  std::uint64_t span = std::uint64_t(std::int64_t(maxExclusive) - minInclusive);
  // Rejection keeps every value equally likely.
  std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  // For Range(0, 10) the limit is 18446744073709551610, so the six largest values are drawn again
  // and each remainder keeps equally many sources.
  std::uint64_t r;
  do r = Next();
  while (r >= limit);
  return int(std::int64_t(minInclusive) + std::int64_t(r % span));
}

float Random::Value() {
  // The top 24 bits convert to float exactly, so the largest result is 16777215/16777216, just
  // below 1.
  return float(Next() >> 40) / float(1ull << 24);
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * (float(Next() >> 40) / float((1ull << 24) - 1));
}

}  // namespace velvoria::engine
