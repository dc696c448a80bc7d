/*
 * Works out where the player stands on a map's stars ladder and pays out its steps. The stored
 * threshold of the last claim picks the next step, and the map's current stars decide whether it
 * can be claimed. ClaimNext relies on CurrentView for that decision, then moves the threshold and
 * grants the reward together.
 */
#include "game/meta/StarsRewards.h"

#include <algorithm>

#include "game/model/GameStore.h"
#include "game/progress/PlayerDataManager.h"

namespace velvoria::StarsRewards {

int AllStars(const MapInfo& map) {
  // Both ends count: levels 11 to 20 are 10 levels and 30 stars.
  return (map.lastLevel - map.firstLevel + 1) * 3;
}

PlayerReward RewardOf(const StarsReward& step) {
  const std::optional<RewardType> type = RewardTypeFromName(step.type);
  return type ? PlayerReward{*type, step.count} : PlayerReward{RewardType::GOLD, 0};
}

int CurrentStars(const MapInfo& map) {
  return PlayerDataManager::GetAllStars(map.firstLevel, map.lastLevel);
}

std::optional<StarsReward> GetLastNotClaimedReward(const MapInfo& map) {
  const int claimed = PlayerDataManager::GetLastClaimedReward(map.map);
  // Takes the first match in record order, so the steps must be listed by rising stars. With steps
  // 10, 15 and 30 and 15 claimed, the result is 30.
  for (const StarsReward& step : map.Rewards)
    if (step.stars > claimed) return step;
  return std::nullopt;
}

View CurrentView(const MapInfo& map) {
  const std::optional<StarsReward> next = GetLastNotClaimedReward(map);
  if (!next || PlayerDataManager::GetLastClaimedReward(map.map) >= AllStars(map)) return View::AllCollected;
  return CurrentStars(map) < next->stars ? View::BelowThreshold : View::Claim;
}

std::optional<PlayerReward> ClaimNext(const MapInfo& map) {
  if (CurrentView(map) != View::Claim) return std::nullopt;
  // The Claim view guarantees there is a step to dereference. It is copied before the threshold
  // moves, because asking again afterwards would give the following step.
  const StarsReward step = *GetLastNotClaimedReward(map);
  // The step marked claimed and its reward are one commit: a kill can neither lose it nor give it twice.
  GameStore::Active().Commit([&] {
    PlayerDataManager::SetLastClaimedReward(map.map, step.stars);
    GrantReward(RewardOf(step), kUnlimHour);
  });
  return RewardOf(step);
}

ButtonView ButtonSetup(const MapInfo& map) {
  ButtonView view;
  view.current = CurrentStars(map);
  const std::optional<StarsReward> next = GetLastNotClaimedReward(map);
  if (!next) {
    view.target = AllStars(map);
    view.progress = 1.0f;
    return view;
  }
  view.target = next->stars;
  view.glow = view.current >= view.target;
  // The casts avoid integer division: 12 of 30 stars fill 0.4 of the bar, not 0.
  view.progress = view.glow ? 1.0f : std::clamp(float(view.current) / float(view.target), 0.0f, 1.0f);
  return view;
}

}  // namespace velvoria::StarsRewards
