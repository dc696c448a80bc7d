// The video-chest ladder on a clock the test sets: what a deal holds, the waits after the first,
// second and third chest, the closed chests shown after the third, the new deal, and the clock set
// back and forward.

#include "game/meta/VideoChests.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "MetaTestSupport.h"

namespace velvoria::testing {
namespace {

class VideoChestsTest : public MetaFixture {
 protected:
  // Watches the video of the first closed chest, as the window would after a press.
  int OpenOne(VideoChests& chests) {
    EXPECT_EQ(chests.Tick(true), VideoChests::Availability::Available);
    for (int i = 1; i <= 9; ++i)
      if (chests.CanOpen(i, true)) {
        chests.OnWatched(i);
        return i;
      }
    ADD_FAILURE() << "no chest could be opened";
    return 0;
  }
};

TEST_F(VideoChestsTest, ADealHoldsSixSmallGoldOneBigGoldABoosterAndABoosterOrALife) {
  VideoChests chests(&clock_);
  for (int deal = 0; deal < 40; ++deal) {
    chests.ResetAllRewards();
    int small = 0, big = 0, boosters = 0, lifes = 0;
    for (int i = 1; i <= 9; ++i) {
      const PlayerReward r = chests.Reward(i);
      EXPECT_FALSE(chests.IsOpen(i));
      if (r.type == RewardType::GOLD && r.count >= 2 && r.count <= 3)
        ++small;
      else if (r.type == RewardType::GOLD && r.count >= 9 && r.count <= 12)
        ++big;
      else if (r.type == RewardType::LIFES && r.count == 1)
        ++lifes;
      else if (r.type != RewardType::GOLD && r.type != RewardType::LIFES_UNLIM &&
               r.type != RewardType::EXTRA_MOVES && r.count == 1)
        ++boosters;
    }
    EXPECT_EQ(small, 6);
    EXPECT_EQ(big, 1);
    EXPECT_EQ(boosters + lifes, 2);
    EXPECT_GE(boosters, 1);
  }
}

TEST_F(VideoChestsTest, ThreeChestsWithGrowingWaitsThenTheUnopenedShowAndANewDealComes) {
  VideoChests chests(&clock_);
  chests.Start();
  EXPECT_EQ(chests.Tick(false), VideoChests::Availability::VideoNotLoaded);
  EXPECT_FALSE(chests.CanOpen(1, false));

  PlayerDataManager::SetGold(0);
  const int first = OpenOne(chests);
  EXPECT_TRUE(chests.IsOpen(first));
  EXPECT_EQ(chests.ChestResetTime(), 20 * engine::kTicksPerMinute);
  EXPECT_EQ(Store().GetString("RewardsResetDateTime", ""),
            std::to_string(clock_.Now() + 20 * engine::kTicksPerMinute));
  // Locked for 20 minutes, whatever is loaded.
  clock_.Advance(19 * engine::kTicksPerMinute);
  EXPECT_EQ(chests.Tick(true), VideoChests::Availability::Waiting);
  EXPECT_FALSE(chests.CanOpen(first == 1 ? 2 : 1, true));
  EXPECT_EQ(VideoChests::CountdownText(chests.WaitLeft(), "Next", "h", "m", "s"), "Next\r\n1m 0s");
  clock_.Advance(engine::kTicksPerMinute);
  const int second = OpenOne(chests);
  EXPECT_EQ(chests.ChestResetTime(), engine::kTicksPerHour);
  clock_.Advance(engine::kTicksPerHour - engine::kTicksPerSecond);
  EXPECT_EQ(chests.Tick(true), VideoChests::Availability::Waiting);
  clock_.Advance(engine::kTicksPerSecond);
  const int third = OpenOne(chests);
  EXPECT_NE(first, second);
  EXPECT_NE(second, third);
  EXPECT_EQ(chests.OpenCount(), 3);
  EXPECT_EQ(chests.ChestResetTime(), 3 * engine::kTicksPerHour);
  // The popup closes with the wait hardly begun: the closed chests show what they held.
  EXPECT_EQ(chests.OnPopupClosed(), VideoChests::AfterPopup::RevealUnopened);
  EXPECT_EQ(chests.OpenCount(), 3);
  // No fourth chest in this deal; after three hours a video deals anew and all are closed.
  for (int i = 1; i <= 9; ++i) EXPECT_FALSE(chests.CanOpen(i, true));
  clock_.Advance(3 * engine::kTicksPerHour - engine::kTicksPerSecond);
  EXPECT_EQ(chests.Tick(true), VideoChests::Availability::Waiting);
  clock_.Advance(engine::kTicksPerSecond);
  const int deals = chests.Deals();
  EXPECT_EQ(chests.Tick(true), VideoChests::Availability::Available);
  EXPECT_EQ(chests.Deals(), deals + 1);
  EXPECT_EQ(chests.OpenCount(), 0);
  EXPECT_GT(PlayerDataManager::Gold() + PlayerDataManager::Replace() + PlayerDataManager::PowerHit() +
                PlayerDataManager::DestroyOneType() + PlayerDataManager::MergeOneType() +
                PlayerDataManager::LineDestroyers() + PlayerDataManager::CrossDestroyer() +
                PlayerDataManager::ColorBomb() + Lives().Lifes(),
            5);
}

TEST_F(VideoChestsTest, TheDealOutlivesARestartAndAnUntouchedDealIsReplaced) {
  {
    VideoChests chests(&clock_);
    chests.Start();
    OpenOne(chests);
  }
  VideoChests reopened(&clock_);
  const int deals = reopened.Deals();
  reopened.Start();
  EXPECT_EQ(reopened.Deals(), deals) << "a deal with an open chest is kept";
  EXPECT_EQ(reopened.OpenCount(), 1);
  EXPECT_EQ(reopened.ChestResetTime(), 20 * engine::kTicksPerMinute);
  // A damaged stored chest makes a fresh deal rather than a chest of nothing.
  Store().SetInt("RewardCount4", -3);
  VideoChests damaged(&clock_);
  damaged.Start();
  EXPECT_EQ(damaged.OpenCount(), 0);
  for (int i = 1; i <= 9; ++i) EXPECT_GT(damaged.Reward(i).count, 0);
}

TEST_F(VideoChestsTest, ThePopupClosedNearTheEndOfTheLastWaitDealsAtOnce) {
  VideoChests chests(&clock_);
  chests.Start();
  OpenOne(chests);
  clock_.Advance(20 * engine::kTicksPerMinute);
  OpenOne(chests);
  clock_.Advance(engine::kTicksPerHour);
  OpenOne(chests);
  // The popup stayed open until 15 s before the wait ends.
  clock_.Advance(3 * engine::kTicksPerHour - 15 * engine::kTicksPerSecond);
  EXPECT_EQ(chests.OnPopupClosed(), VideoChests::AfterPopup::DealtAnew);
  EXPECT_EQ(chests.OpenCount(), 0);
  EXPECT_EQ(chests.Tick(true), VideoChests::Availability::Waiting) << "the new deal waits out the wait";
}

TEST_F(VideoChestsTest, TheClockSetBackRestartsTheWaitFromNowAndForwardEndsIt) {
  VideoChests chests(&clock_);
  chests.Start();
  OpenOne(chests);
  // Set back a day: the wait is never longer than its 20 minutes from now.
  clock_.Advance(-engine::kTicksPerDay);
  EXPECT_EQ(chests.Tick(true), VideoChests::Availability::Waiting);
  EXPECT_EQ(chests.WaitLeft(), 20 * engine::kTicksPerMinute);
  clock_.Advance(20 * engine::kTicksPerMinute);
  EXPECT_EQ(chests.Tick(true), VideoChests::Availability::Available);
  // Set forward: the wait is over, but one video still opens one chest.
  OpenOne(chests);
  clock_.Advance(30 * engine::kTicksPerDay);
  OpenOne(chests);
  EXPECT_EQ(chests.OpenCount(), 3);
}

TEST(VideoChestsCountdownTest, LeavesOutZeroHoursAndMinutes) {
  struct Case {
    std::int64_t seconds;
    const char* text;
  } cases[] = {{0, "0s"},
               {59, "59s"},
               {60, "1m 0s"},
               {3600, "1h 0m 0s"},
               {3 * 3600 + 5 * 60 + 3, "3h 5m 3s"},
               {3600 + 7, "1h 0m 7s"}};
  for (const Case& c : cases)
    EXPECT_EQ(VideoChests::CountdownText(c.seconds * engine::kTicksPerSecond, "Next", "h", "m", "s"),
              std::string("Next\r\n") + c.text);
}

}  // namespace
}  // namespace velvoria::testing
