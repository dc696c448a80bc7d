#pragma once
// The stars ladder of a map: each step needs a total of map stars and gives one reward; steps are claimed
// strictly in order, and the only stored state is the threshold of the last claimed step
// ("LastClaimedReward" + map). The window and the map's button read their views from here.

#include <optional>

#include "game/meta/MetaData.h"
#include "game/model/MapInfo.h"

namespace velvoria {

namespace StarsRewards {

// All stars of the map: three per level.
int AllStars(const MapInfo& map);
// The stars collected on the map: the best stars of its unlocked levels.
int CurrentStars(const MapInfo& map);
// The first step above the last claimed threshold, or none when every step is claimed.
std::optional<StarsReward> GetLastNotClaimedReward(const MapInfo& map);
// A step's reward (a kind the record does not know gives nothing: a count of 0).
PlayerReward RewardOf(const StarsReward& step);

// The window's view: the claim, the step still ahead, or everything collected (also when the record's
// last step needs fewer than all stars, so a ladder without a next step never offers a claim).
enum class View { Claim, BelowThreshold, AllCollected };
View CurrentView(const MapInfo& map);

// Claims the next step when it is reached: stores its threshold, grants the reward (unlimited lives in
// hours) and returns it; none (and nothing changes) when it is not reached or there is none.
std::optional<PlayerReward> ClaimNext(const MapInfo& map);

// What the map's button shows: the text "c/t", the bar's fill (0 to 1) and whether it glows. Once every
// step is claimed there is no next threshold: the button then shows the stars against all stars of the
// map, the bar full, and no glow (nothing is left to claim).
struct ButtonView {
  int current = 0;
  int target = 0;
  float progress = 0.0f;
  bool glow = false;
};
ButtonView ButtonSetup(const MapInfo& map);

}  // namespace StarsRewards

}  // namespace velvoria
