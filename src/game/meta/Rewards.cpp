/*
 * Turns a reward into changes to the player's stock and converts reward kinds to and from their
 * names and stored numbers. GrantRewards passes each entry to GrantReward, which picks the manager
 * that holds that kind of stock. Both open a store action first, so the writes happen while it is
 * alive. The conversions touch no state and answer with an empty result for input outside the
 * list.
 */
#include "game/meta/Rewards.h"

#include <array>

#include "game/model/GameStore.h"
#include "game/model/MapInfo.h"
#include "game/progress/LifesManager.h"
#include "game/progress/PlayerDataManager.h"

namespace velvoria {

namespace {

// Indexed by the enum's numeric value, so the order must match RewardType exactly: POWER_HIT is 4
// and so is its name's position. Inserting a kind in one place only would shift the names after
// it.
constexpr std::array<std::string_view, kRewardTypeCount> kNames = {
    "GOLD",           "LIFES",           "LIFES_UNLIM",      "EXTRA_MOVES",
    "POWER_HIT",      "REPLACE",         "DESTROY_ONE_TYPE", "MERGE_ONE_TYPE",
    "LINE_DESTROYER", "CROSS_DESTROYER", "COLOR_BOMB"};

void AddBoosters(BoosterType type, int count) {
  PlayerDataManager::SetBoosterCount(type, PlayerDataManager::GetBoosterCount(type) + count);
}

}  // namespace

void GrantReward(const PlayerReward& reward, std::int64_t unlimUnit) {
  const int count = reward.count;
  if (count <= 0) return;
  LifesManager* lifes = LifesManager::Instance;
  // Unlimited lives are several keys: one commit, as is every reward.
  const GameStore::Action action(GameStore::Active());
  // Booster kinds are mapped by hand because RewardType and BoosterType are separate enums with
  // differing names, such as EXTRA_MOVES and ADDITIONLA_MOVES.
  switch (reward.type) {
    case RewardType::GOLD:
      PlayerDataManager::SetGold(PlayerDataManager::Gold() + count);
      break;
    case RewardType::LIFES:
      if (lifes) lifes->AddLifes(count);
      break;
    case RewardType::LIFES_UNLIM:
      // The unit is 64-bit, so the product is too; a count of 30 with kUnlimMinute makes thirty
      // minutes of ticks.
      if (lifes) lifes->SetUnlimLifes(count * unlimUnit);
      break;
    case RewardType::EXTRA_MOVES:
      AddBoosters(BoosterType::ADDITIONLA_MOVES, count);
      break;
    case RewardType::POWER_HIT:
      AddBoosters(BoosterType::POWER_HIT, count);
      break;
    case RewardType::REPLACE:
      AddBoosters(BoosterType::REPLACE, count);
      break;
    case RewardType::DESTROY_ONE_TYPE:
      AddBoosters(BoosterType::DESTROY_ONE_TYPE, count);
      break;
    case RewardType::MERGE_ONE_TYPE:
      AddBoosters(BoosterType::MERGE_ONE_TYPE, count);
      break;
    case RewardType::LINE_DESTROYER:
      AddBoosters(BoosterType::LINE_DESTROYERS, count);
      break;
    case RewardType::CROSS_DESTROYER:
      AddBoosters(BoosterType::CROSSDESTROYER, count);
      break;
    case RewardType::COLOR_BOMB:
      AddBoosters(BoosterType::COLOR_BOMB, count);
      break;
  }
}

void GrantRewards(const std::vector<PlayerReward>& rewards, std::int64_t unlimUnit) {
  const GameStore::Action action(GameStore::Active());
  for (const PlayerReward& reward : rewards) GrantReward(reward, unlimUnit);
}

std::string_view RewardTypeName(RewardType type) {
  // A negative value becomes a huge unsigned one, so the single upper check rejects both ends.
  const auto i = static_cast<std::size_t>(type);
  return i < kNames.size() ? kNames[i] : std::string_view{};
}

std::optional<RewardType> RewardTypeFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<RewardType>(i);
  return std::nullopt;
}

std::optional<RewardType> RewardTypeFromValue(int value) {
  // Checked before the cast: 10 is COLOR_BOMB, while 11 and -1 give none.
  if (value < 0 || value >= kRewardTypeCount) return std::nullopt;
  return static_cast<RewardType>(value);
}

}  // namespace velvoria
