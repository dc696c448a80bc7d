#pragma once
// The ladder of nine video chests behind the video-rewards window: the deal (six small gold chests, one
// big gold chest, one booster, one booster or life, shuffled over the nine), the waits after each won
// chest (20 minutes after the first, 1 hour after the second, 3 hours after the third) and the new deal
// once three are open and the wait is over. The deal, the open flags and the moment of the last win live
// in the settings store; the wait in force is derived from the number of open chests. The window drives
// it (its availability loop calls Tick) and draws what it says.

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Random.h"
#include "engine/platform/Clock.h"
#include "game/meta/Rewards.h"

namespace velvoria {

class VideoChests {
 public:
  static constexpr int kChests = 9;
  static constexpr int kOpensPerDeal = 3;
  static constexpr std::int64_t chestResetTime1 = 20 * engine::kTicksPerMinute;
  static constexpr std::int64_t chestResetTime2 = engine::kTicksPerHour;
  static constexpr std::int64_t chestResetTime3 = 3 * engine::kTicksPerHour;

  // The clock (the device's when null) must outlive the ladder.
  explicit VideoChests(const engine::Clock* clock = nullptr);

  // When the window starts: seeds the draw, loads the stored ladder, deals anew unless a chest of the
  // deal is open (or the stored deal is damaged), and sets the wait.
  void Start();
  // Deals the nine chests, all closed.
  void ResetAllRewards();
  // The wait for the number of open chests: 1 -> 20 min, 2 -> 1 h, 0 or 3 -> 3 h.
  void SetResetTime();

  enum class Availability { Waiting, Available, VideoNotLoaded };
  // One pass of the availability loop; a full deal whose wait is over is dealt anew when a video can be
  // shown. Sets videoAvailable.
  Availability Tick(bool videoLoaded);
  bool VideoAvailable() const { return videoAvailable; }
  // Whether pressing chest i (1 to 9) may start a video.
  bool CanOpen(int chest, bool videoLoaded) const;
  // A video for chest i was watched to its end: grants its reward (unlimited lives in hours), marks it
  // open, starts the wait and stores when it ends for the reminders. Returns the reward.
  PlayerReward OnWatched(int chest);
  // The chest popup closed. With three chests open: RevealUnopened when the wait has more than 20 s to
  // run (the window then shows what the closed chests held), DealtAnew when it has dealt at once.
  enum class AfterPopup { Nothing, RevealUnopened, DealtAnew };
  AfterPopup OnPopupClosed();

  const PlayerReward& Reward(int chest) const { return rewards_[static_cast<std::size_t>(chest - 1)]; }
  bool IsOpen(int chest) const { return open_[static_cast<std::size_t>(chest - 1)]; }
  int OpenCount() const;
  std::int64_t ChestResetTime() const { return chestResetTime; }
  std::int64_t VideoChestShownDateTime() const { return videoChestShownDateTime; }
  // The time since the last win, and what is left of the wait (0 once it is over).
  std::int64_t Elapsed() const;
  std::int64_t WaitLeft() const;
  // Increments each time the chests are dealt, so the window knows to set its buttons up again.
  int Deals() const { return deals_; }

  // "NextTry" + CR LF + "1h 5m 3s" from the localised words: hours only when above 0, minutes when the
  // hours or minutes are, seconds always; numbers without leading zeros, each followed by its unit.
  static std::string CountdownText(std::int64_t left, const std::string& nextTry, const std::string& hours,
                                   const std::string& minutes, const std::string& seconds);

 private:
  void Load();
  void Store(int chest) const;

  const engine::Clock& clock_;
  engine::Random random_;
  std::array<PlayerReward, kChests> rewards_{};
  std::array<bool, kChests> open_{};
  std::int64_t videoChestShownDateTime = 0;
  std::int64_t chestResetTime = chestResetTime3;
  bool videoAvailable = false;
  bool damaged_ = false;
  int deals_ = 0;
};

}  // namespace velvoria
