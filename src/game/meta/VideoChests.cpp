/*
 * Deals nine chests, opens them against watched videos and keeps the waits between them. Start
 * must run first to seed the draw and load the stored deal; after that Tick decides whether a
 * video may be offered, CanOpen checks one chest, and OnWatched pays it and starts the next wait.
 * The wait in force follows from the open flags, so SetResetTime has to run after each change to
 * them. Chests are numbered from 1 in calls and store keys, while the arrays start at 0.
 */
#include "game/meta/VideoChests.h"

#include <algorithm>
#include <vector>

#include "game/model/GameStore.h"

namespace velvoria {

namespace {

constexpr std::array<RewardType, 7> kBoosters = {RewardType::REPLACE,          RewardType::POWER_HIT,
                                                 RewardType::DESTROY_ONE_TYPE, RewardType::MERGE_ONE_TYPE,
                                                 RewardType::LINE_DESTROYER,   RewardType::CROSS_DESTROYER,
                                                 RewardType::COLOR_BOMB};

GameStore Active() {
  return GameStore::Active();
}

}  // namespace

VideoChests::VideoChests(const engine::Clock* clock) : clock_(clock ? *clock : engine::Clock::System()) {}

void VideoChests::Start() {
  random_.Seed(static_cast<std::uint64_t>(clock_.Now()) ^ engine::Random::ClockSeed());
  Load();
  // Load has to come first, since it fills both damaged_ and the open flags. A stored deal with no
  // chest open is replaced at each start.
  if (damaged_ || OpenCount() == 0) ResetAllRewards();
  SetResetTime();
}

void VideoChests::Load() {
  const GameStore store = Active();
  videoChestShownDateTime = store.ReadTicks(StoreKeys::VideoChestShownDateTime);
  damaged_ = false;
  for (int i = 1; i <= kChests; ++i) {
    // Has tells a chest that was never stored from one whose stored value is 0.
    const std::optional<RewardType> type = store.Has(StoreKeys::Reward, i)
                                               ? RewardTypeFromValue(store.ReadInt(StoreKeys::Reward, i))
                                               : std::nullopt;
    const int count = store.ReadInt(StoreKeys::RewardCount, i);
    if (!type || count <= 0) damaged_ = true;
    // An unreadable kind is held as GOLD only as a filler: damaged_ is set, and Start deals over
    // it.
    rewards_[static_cast<std::size_t>(i - 1)] = {type.value_or(RewardType::GOLD), count};
    open_[static_cast<std::size_t>(i - 1)] = store.ReadFlag(StoreKeys::RewardOpen, i);
  }
}

void VideoChests::Store(int chest) const {
  const GameStore store = Active();
  const PlayerReward& reward = Reward(chest);
  store.WriteInt(StoreKeys::Reward, chest, static_cast<int>(reward.type));
  store.WriteInt(StoreKeys::RewardCount, chest, reward.count);
  store.WriteFlag(StoreKeys::RewardOpen, chest, IsOpen(chest));
}

void VideoChests::ResetAllRewards() {
  // The upper end of Range is excluded, so 0 to 6 index the seven boosters. In the same way the
  // big gold chest holds 9 to 12 and a small one 2 or 3.
  const auto booster = [this] { return kBoosters[static_cast<std::size_t>(random_.Range(0, 7))]; };
  std::vector<PlayerReward> pile;
  // The pile must hold exactly kChests rewards: 1 booster, 1 booster or life, 1 big gold and 6
  // small gold make 9.
  pile.push_back({booster(), 1});
  pile.push_back(random_.Range(0, 2) == 0 ? PlayerReward{booster(), 1} : PlayerReward{RewardType::LIFES, 1});
  pile.push_back({RewardType::GOLD, random_.Range(9, 13)});
  for (int i = 0; i < 6; ++i) pile.push_back({RewardType::GOLD, random_.Range(2, 4)});
  // The nine chests are one commit: a kill cannot leave some of the old deal beside some of the new one
  // (chests still open from it, or two of a kind the deal has one of).
  Active().Commit([&] {
    for (int chest = 1; chest <= kChests; ++chest) {
      // Draws without putting back: the picked reward is erased, so the range shrinks from nine
      // choices to one, and the last chest takes what remains.
      const int pick = random_.Range(0, static_cast<int>(pile.size()));
      rewards_[static_cast<std::size_t>(chest - 1)] = pile[static_cast<std::size_t>(pick)];
      pile.erase(pile.begin() + pick);
      open_[static_cast<std::size_t>(chest - 1)] = false;
      Store(chest);
    }
  });
  damaged_ = false;
  ++deals_;
}

int VideoChests::OpenCount() const {
  return static_cast<int>(std::count(open_.begin(), open_.end(), true));
}

void VideoChests::SetResetTime() {
  switch (OpenCount()) {
    case 1:
      chestResetTime = chestResetTime1;
      break;
    case 2:
      chestResetTime = chestResetTime2;
      break;
    // A fresh deal keeps the 3 hours of the third win, so dealing anew a few seconds early does
    // not cut the wait short.
    case 0:
    case 3:
      chestResetTime = chestResetTime3;
      break;
    default:
      break;
  }
}

std::int64_t VideoChests::Elapsed() const {
  return clock_.Now() - videoChestShownDateTime;
}

std::int64_t VideoChests::WaitLeft() const {
  // After 5 of 20 minutes 15 are left. The upper bound holds the result at the full wait when the
  // clock is behind the last win.
  return std::clamp<std::int64_t>(chestResetTime - Elapsed(), 0, chestResetTime);
}

VideoChests::Availability VideoChests::Tick(bool videoLoaded) {
  // The clock went back before the last win: the wait runs from the present, so it never lasts longer
  // than its own length, and no chest opens early.
  if (videoChestShownDateTime > clock_.Now()) {
    videoChestShownDateTime = clock_.Now();
    Active().WriteTicks(StoreKeys::VideoChestShownDateTime, videoChestShownDateTime);
  }
  // The wait is tested before the video, so a missing video is reported only once the wait is
  // over.
  if (Elapsed() < chestResetTime) {
    videoAvailable = false;
    return Availability::Waiting;
  }
  if (!videoLoaded) {
    videoAvailable = false;
    return Availability::VideoNotLoaded;
  }
  // Redealing leaves the last win's time alone. The 3 hours have already passed and the wait for 0
  // open chests is also 3 hours, so the video stays available.
  if (OpenCount() >= kOpensPerDeal) {
    // A new deal is one commit: nine fresh chests and the time they were dealt.
    Active().Commit([&] {
      ResetAllRewards();
      SetResetTime();
    });
  }
  videoAvailable = true;
  return Availability::Available;
}

bool VideoChests::CanOpen(int chest, bool videoLoaded) const {
  // The range test must stay ahead of IsOpen, which indexes the array without a check.
  return chest >= 1 && chest <= kChests && videoAvailable && !IsOpen(chest) && videoLoaded &&
         OpenCount() < kOpensPerDeal;
}

PlayerReward VideoChests::OnWatched(int chest) {
  // Takes a copy for the caller. The chest number is not checked here, so it must already be 1 to
  // 9.
  const PlayerReward reward = Reward(chest);
  const std::int64_t now = clock_.Now();
  const GameStore store = Active();
  // The reward and the chest marked open are one commit: a kill can neither give it twice nor lose it.
  store.Commit([&] {
    GrantReward(reward, kUnlimHour);
    videoChestShownDateTime = now;
    store.WriteTicks(StoreKeys::VideoChestShownDateTime, now);
    // Blocks CanOpen until a later Tick finds the new wait over.
    videoAvailable = false;
    open_[static_cast<std::size_t>(chest - 1)] = true;
    Store(chest);
    // Has to follow the open flag and precede the stored end time. On the second win the count
    // becomes 2, the wait 1 hour, and now + 1 hour is stored.
    SetResetTime();
    store.WriteTicks(StoreKeys::RewardsResetDateTime, now + chestResetTime);
  });
  return reward;
}

VideoChests::AfterPopup VideoChests::OnPopupClosed() {
  if (OpenCount() < kOpensPerDeal) return AfterPopup::Nothing;
  // After a third win the wait is 3 hours, so from 2 h 59 min 40 s on the chests are dealt at
  // once.
  if (Elapsed() < chestResetTime - 20 * engine::kTicksPerSecond) return AfterPopup::RevealUnopened;
  ResetAllRewards();
  SetResetTime();
  return AfterPopup::DealtAnew;
}

std::string VideoChests::CountdownText(std::int64_t left, const std::string& nextTry,
                                       const std::string& hours, const std::string& minutes,
                                       const std::string& seconds) {
  const std::int64_t total = std::max<std::int64_t>(0, left) / engine::kTicksPerSecond;
  // 3903 seconds give 1 hour, 65 % 60 = 5 minutes and 3 seconds. Hours do not wrap into days.
  const std::int64_t h = total / 3600, m = total / 60 % 60, s = total % 60;
  std::string text = nextTry + "\r\n";
  if (h > 0) text += std::to_string(h) + hours + " ";
  if (h > 0 || m > 0) text += std::to_string(m) + minutes + " ";
  text += std::to_string(s) + seconds;
  return text;
}

}  // namespace velvoria
