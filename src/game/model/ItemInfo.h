#pragma once
// One board position's start item as a level file describes it: its number (0 asks for a random one)
// and its ItemType value, with -1 for a cell that starts empty. Read by the board at set-up.

#include <cstdint>

namespace velvoria {

struct ItemInfo {
  // The Type value of a cell that starts without an item.
  static constexpr std::int16_t kNoItem = -1;

  std::int16_t Number = 0;
  std::int16_t Type = 0;

  bool HasItem() const { return Type != kNoItem; }
  bool operator==(const ItemInfo&) const = default;
};

}  // namespace velvoria
