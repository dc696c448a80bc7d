#pragma once
// The layout record of one map ("ScriptableObjects/MapInfo1"): its number, the first and last level it
// holds (completing the last ends the game's content) and the stars rewards along it. The map scene reads
// it for its automatic windows, the stars reward for its steps. Loaded from a JSON resource.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velvoria {

// The reward kinds by name, in the order of their values.
inline constexpr std::array<std::string_view, 11> kRewardTypeNames = {
    "GOLD",           "LIFES",           "LIFES_UNLIM",      "EXTRA_MOVES",
    "POWER_HIT",      "REPLACE",         "DESTROY_ONE_TYPE", "MERGE_ONE_TYPE",
    "LINE_DESTROYER", "CROSS_DESTROYER", "COLOR_BOMB"};
bool IsRewardTypeName(std::string_view name);

// One stars reward: a reward of `count` of `type` (the reward kind by its name, "GOLD", "POWER_HIT", ...)
// claimable once the map's levels hold `stars` stars.
struct StarsReward {
  std::string type;
  int count = 0;
  int stars = 0;
};

class MapInfo {
 public:
  int map = 1;
  int firstLevel = 1;
  int lastLevel = 1;
  std::vector<StarsReward> Rewards;

  // The resource name of map `map`: "ScriptableObjects/MapInfo" followed by the number.
  static std::string ResourceName(int map);
  // Reads the record of map `map`; none when the resource is missing or wrong, with the reason (naming
  // the file and the field) in `error`.
  static std::optional<MapInfo> Load(int map, std::string* error = nullptr);
  // Parses a record from its JSON text.
  static std::optional<MapInfo> Parse(const std::string& text, std::string* error = nullptr);
};

}  // namespace velvoria
