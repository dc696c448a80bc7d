#pragma once
// The game's reward vocabulary: what a reward is (a kind and a count) and what granting one does to the
// player's stock. Quests, video chests and the stars ladder all give rewards this way; each source says
// how long one unit of unlimited lives is (hours for chests and stars, minutes for quests).

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/platform/Clock.h"

namespace velvoria {

enum class RewardType : std::int32_t {
  GOLD,
  LIFES,
  LIFES_UNLIM,
  EXTRA_MOVES,
  POWER_HIT,
  REPLACE,
  DESTROY_ONE_TYPE,
  MERGE_ONE_TYPE,
  LINE_DESTROYER,
  CROSS_DESTROYER,
  COLOR_BOMB,
};
inline constexpr int kRewardTypeCount = 11;

struct PlayerReward {
  RewardType type = RewardType::GOLD;
  int count = 0;
  friend bool operator==(const PlayerReward&, const PlayerReward&) = default;
};

// The length of one unit of LIFES_UNLIM for each reward source.
inline constexpr std::int64_t kUnlimHour = engine::kTicksPerHour;
inline constexpr std::int64_t kUnlimMinute = engine::kTicksPerMinute;

// Adds the reward to the player's gold, lives (through LifesManager's instance; none without one) or
// booster stock. A count of 0 or less gives nothing, and a kind outside RewardType gives nothing.
void GrantReward(const PlayerReward& reward, std::int64_t unlimUnit);
void GrantRewards(const std::vector<PlayerReward>& rewards, std::int64_t unlimUnit);

// The kind's name as the data files write it ("POWER_HIT"), and back (none for another word).
std::string_view RewardTypeName(RewardType type);
std::optional<RewardType> RewardTypeFromName(std::string_view name);
// A value read from the store as a kind, or none when it is outside the list.
std::optional<RewardType> RewardTypeFromValue(int value);

}  // namespace velvoria
