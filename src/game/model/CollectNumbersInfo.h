#pragma once
// One slot of the collect-numbers mission: the stone number to collect and how many are still wanted.
// Held three times by MissionInfoCollectNumbers; a slot the level does not use has Count 0.

#include <cstdint>

namespace velvoria {

struct CollectNumbersInfo {
  std::int32_t Number = 0;
  std::int32_t Count = 0;

  CollectNumbersInfo() = default;
  CollectNumbersInfo(std::int32_t number, std::int32_t count) : Number(number), Count(count) {}

  // 17 * 23^2 + 23 * Number + Count, with 32-bit wrap-around.
  std::int32_t GetHashCode() const;

  bool operator==(const CollectNumbersInfo&) const = default;
};

}  // namespace velvoria
