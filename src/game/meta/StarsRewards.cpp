#include "game/meta/StarsRewards.h"

#include <algorithm>

#include "game/progress/PlayerDataManager.h"

namespace velvoria::StarsRewards {

int CurrentStars(const MapRewards& map) {
  return PlayerDataManager::GetAllStars(map.firstLevel, map.lastLevel);
}

std::optional<StarsReward> GetLastNotClaimedReward(const MapRewards& map) {
  const int claimed = PlayerDataManager::GetLastClaimedReward(map.map);
  for (const StarsReward& step : map.Rewards)
    if (step.stars > claimed) return step;
  return std::nullopt;
}

View CurrentView(const MapRewards& map) {
  const std::optional<StarsReward> next = GetLastNotClaimedReward(map);
  if (!next || PlayerDataManager::GetLastClaimedReward(map.map) >= map.AllStars()) return View::AllCollected;
  return CurrentStars(map) < next->stars ? View::BelowThreshold : View::Claim;
}

std::optional<PlayerReward> ClaimNext(const MapRewards& map) {
  if (CurrentView(map) != View::Claim) return std::nullopt;
  const StarsReward step = *GetLastNotClaimedReward(map);
  PlayerDataManager::SetLastClaimedReward(map.map, step.stars);
  GrantReward(step.reward, kUnlimHour);
  return step.reward;
}

ButtonView ButtonSetup(const MapRewards& map) {
  ButtonView view;
  view.current = CurrentStars(map);
  const std::optional<StarsReward> next = GetLastNotClaimedReward(map);
  if (!next) {
    view.target = map.AllStars();
    view.progress = 1.0f;
    return view;
  }
  view.target = next->stars;
  view.glow = view.current >= view.target;
  view.progress = view.glow ? 1.0f : std::clamp(float(view.current) / float(view.target), 0.0f, 1.0f);
  return view;
}

}  // namespace velvoria::StarsRewards
