// The stars ladder claimed in order and never twice, the map button's view (also once every step is
// claimed); the shops' purchases with and without gold; the free daily life; the shipped records and
// broken ones.

#include <gtest/gtest.h>

#include "MetaTestSupport.h"
#include "game/meta/MetaData.h"
#include "game/meta/Shops.h"
#include "game/meta/StarsRewards.h"

namespace velvoria::testing {
namespace {

// Runs the ladder on a small hand-made map, so that every threshold can be reached with a few
// stars and the expected numbers do not depend on the shipped data.
class StarsRewardsTest : public MetaFixture {
 protected:
  // Ten levels of three stars: steps at 5, 12 and all 30.
  MapInfo map_{1, 1, 10, {{"GOLD", 20, 5}, {"LIFES_UNLIM", 2, 12}, {"POWER_HIT", 3, 30}}};
  // Spreads the total over the levels from level 1 up, three stars to a level, and writes the
  // remaining levels as 0. 13 gives levels 1 to 4 three stars each, level 5 one, and levels 6 to
  // 10 none. Anything above 30 is dropped, as the map has no more levels to hold it.
  void Stars(int total) {
    PlayerDataManager::SetLastOpenLevel(10);
    for (int level = 1; level <= 10; ++level) {
      const int stars = std::min(3, std::max(0, total));
      PlayerDataManager::SetLevelStars(level, stars);
      total -= stars;
    }
  }
};

TEST_F(StarsRewardsTest, StepsAreClaimedInOrderAtTheirThresholdAndNeverTwice) {
  Stars(4);
  EXPECT_EQ(StarsRewards::CurrentView(map_), StarsRewards::View::BelowThreshold);
  EXPECT_FALSE(StarsRewards::ClaimNext(map_));
  // Two steps are open at once, so the claims below must come lowest first, one step per call.
  Stars(13);  // both the first and the second step are reached
  ASSERT_EQ(StarsRewards::CurrentView(map_), StarsRewards::View::Claim);
  EXPECT_EQ(StarsRewards::ClaimNext(map_), (PlayerReward{RewardType::GOLD, 20}));
  EXPECT_EQ(PlayerDataManager::Gold(), 20);
  // The stored progress is the claimed step's star threshold, not its place in the ladder: 5 here,
  // not 0 or 1. The first argument is the map's number.
  EXPECT_EQ(PlayerDataManager::GetLastClaimedReward(1), 5);
  EXPECT_EQ(StarsRewards::ClaimNext(map_), (PlayerReward{RewardType::LIFES_UNLIM, 2}));
  // The same reward kind counts in minutes when a quest gives it, so a count of 2 is worth two
  // hours only on this path.
  EXPECT_EQ(Lives().UnlimDuration(), 2 * engine::kTicksPerHour) << "hours for the stars ladder";
  EXPECT_EQ(StarsRewards::CurrentView(map_), StarsRewards::View::BelowThreshold);
  EXPECT_FALSE(StarsRewards::ClaimNext(map_));
  EXPECT_EQ(PlayerDataManager::Gold(), 20) << "no step twice";
  EXPECT_EQ(StarsRewards::GetLastNotClaimedReward(map_)->stars, 30);
}

TEST_F(StarsRewardsTest, TheButtonGlowsWhenAStepIsReachedAndIsFullAndDarkOnceAllAreClaimed) {
  // Each row holds the stars owned, the threshold of the last claimed step and the view expected
  // from them. Progress is measured from zero, not from the step before: 9 stars with step 5
  // claimed aim at 12, and 9/12 is 0.75. With all claimed, the target stays at the last step and
  // only the glow goes out.
  struct Case {
    int stars;
    int claimed;
    StarsRewards::ButtonView view;
  } cases[] = {
      {0, 0, {0, 5, 0.0f, false}},   {3, 0, {3, 5, 0.6f, false}},    {5, 0, {5, 5, 1.0f, true}},
      {9, 5, {9, 12, 0.75f, false}}, {30, 12, {30, 30, 1.0f, true}}, {30, 30, {30, 30, 1.0f, false}},
  };
  for (const Case& c : cases) {
    Stars(c.stars);
    // Writing the claimed threshold directly makes each row independent of the claims that would
    // lead to it.
    PlayerDataManager::SetLastClaimedReward(1, c.claimed);
    const StarsRewards::ButtonView v = StarsRewards::ButtonSetup(map_);
    EXPECT_EQ(v.current, c.view.current);
    EXPECT_EQ(v.target, c.view.target);
    EXPECT_FLOAT_EQ(v.progress, c.view.progress) << c.stars;
    EXPECT_EQ(v.glow, c.view.glow) << c.stars << "/" << c.claimed;
  }
  // Still the state of the last row: 30 stars, with step 30 claimed.
  EXPECT_EQ(StarsRewards::CurrentView(map_), StarsRewards::View::AllCollected);
}

TEST(MapRewardsTest, TheShippedStepsOpenAtThirtyStarsAndEndAtAllStarsOfTheMap) {
  const MapInfo* shipped = ShippedMapInfo();
  ASSERT_NE(shipped, nullptr);
  ASSERT_FALSE(shipped->Rewards.empty());
  EXPECT_EQ(shipped->Rewards.back().stars, StarsRewards::AllStars(*shipped));
  EXPECT_EQ(shipped->Rewards.front().stars, 30) << "the map opens the window on its own at 30 stars";
  for (const StarsReward& step : shipped->Rewards) EXPECT_GT(StarsRewards::RewardOf(step).count, 0);
}

// Six of 30 stars are enough here: the view depends on whether a step is left to claim, not on
// whether every star has been collected.
TEST_F(StarsRewardsTest, ALadderWhoseLastStepNeedsFewerThanAllStarsEndsInTheAllCollectedView) {
  const MapInfo shortLadder{1, 1, 10, {{"GOLD", 20, 5}}};
  Stars(6);
  ASSERT_TRUE(StarsRewards::ClaimNext(shortLadder));
  EXPECT_EQ(StarsRewards::CurrentView(shortLadder), StarsRewards::View::AllCollected);
  EXPECT_FALSE(StarsRewards::ClaimNext(shortLadder));
}

class ShopsTest : public MetaFixture {
 protected:
  // In order: packs of 1, 3 and 6 boosters, packs of 1, 3 and 6 additional moves, then the refill,
  // one life and the unlimited hour. All nine differ, so a price taken from the wrong field shows
  // up.
  ShopPrices prices_{10, 25, 45, 8, 20, 36, 30, 6, 40};
};

TEST_F(ShopsTest, APackIsPaidAndAddedAndWithoutEnoughGoldNothingChanges) {
  struct Case {
    BoosterType type;
    int n;
    int price;
  } cases[] = {{BoosterType::POWER_HIT, 3, 25},        {BoosterType::POWER_HIT, 1, 10},
               {BoosterType::COLOR_BOMB, 6, 45},       {BoosterType::ADDITIONLA_MOVES, 3, 20},
               {BoosterType::ADDITIONLA_MOVES, 6, 36}, {BoosterType::CROSSDESTROYER, 1, 10}};
  for (const Case& c : cases) {
    EXPECT_EQ(Shops::PackPrice(c.type, c.n, &prices_), c.price);
    PlayerDataManager::SetBoosterCount(c.type, 2);
    // One gold short is the closest failing amount; the 4 gold extra further down must remain,
    // which proves that exactly the price is taken.
    PlayerDataManager::SetGold(c.price - 1);
    EXPECT_EQ(Shops::BuyBoosterPack(c.type, c.n, &prices_), Purchase::NotEnoughGold);
    EXPECT_EQ(PlayerDataManager::Gold(), c.price - 1);
    EXPECT_EQ(PlayerDataManager::GetBoosterCount(c.type), 2);
    PlayerDataManager::SetGold(c.price + 4);
    EXPECT_EQ(Shops::BuyBoosterPack(c.type, c.n, &prices_), Purchase::Bought);
    EXPECT_EQ(PlayerDataManager::Gold(), 4);
    EXPECT_EQ(PlayerDataManager::GetBoosterCount(c.type), 2 + c.n);
  }
  // Only 4 gold is left from the loop, yet the answer is Unavailable and not NotEnoughGold.
  EXPECT_EQ(Shops::BuyBoosterPack(BoosterType::POWER_HIT, 3, nullptr), Purchase::Unavailable)
      << "no prices, no sale";
}

TEST_F(ShopsTest, LivesAreRefilledBoughtOneByOneAndForAnHour) {
  Lives().SetLifes(2);
  PlayerDataManager::SetGold(29);
  EXPECT_EQ(Shops::BuyRefill(&prices_), Purchase::NotEnoughGold);
  EXPECT_EQ(Lives().Lifes(), 2);
  PlayerDataManager::SetGold(100);
  EXPECT_EQ(Shops::BuyRefill(&prices_), Purchase::Bought);
  EXPECT_EQ(Lives().Lifes(), 5);
  EXPECT_EQ(Shops::BuyOneLife(&prices_), Purchase::Bought);
  EXPECT_EQ(Lives().Lifes(), 6) << "one life may pass the maximum";
  EXPECT_EQ(Shops::BuyUnlimited(&prices_), Purchase::Bought);
  EXPECT_TRUE(Lives().UnlimitedLifes());
  EXPECT_EQ(Lives().UnlimDuration(), engine::kTicksPerHour);
  // 24 gold is left: the failed refill at 29 gold cost nothing, and each later purchase was
  // charged once.
  EXPECT_EQ(PlayerDataManager::Gold(), 100 - 30 - 6 - 40);
}

TEST_F(ShopsTest, TheFreeLifeIsOfferedAtNoLivesOnceADay) {
  // The clock moves to `now` with the player out of lives (none comes back in between).
  const auto noLivesAt = [this](std::int64_t now) {
    // The frame has to pass first: whatever the lives manager makes of the elapsed time is then
    // overwritten by the 0 lives and the fresh spend time.
    At(now);
    Lives().SetLifes(0);
    Lives().SetLifeSpendTime(now);
  };
  noLivesAt(testing::At(2024, 6, 15, 10));
  Lives().SetLifes(1);
  EXPECT_FALSE(Shops::FreeLifeOffered(clock_, true)) << "only at 0 lives";
  Lives().SetLifes(0);
  EXPECT_FALSE(Shops::FreeLifeOffered(clock_, false)) << "no video loaded";
  ASSERT_TRUE(Shops::FreeLifeOffered(clock_, true));
  Shops::OnFreeLifeWatched(clock_);
  EXPECT_EQ(Lives().Lifes(), 1);
  noLivesAt(testing::At(2024, 6, 15, 23, 59, 59));
  EXPECT_FALSE(Shops::FreeLifeOffered(clock_, true)) << "taken today";
  // The limit is the calendar day, not 24 hours: the life was taken at 10:00, and the offer
  // returns 14 hours later, at midnight.
  noLivesAt(testing::At(2024, 6, 16, 0, 0, 0));
  EXPECT_TRUE(Shops::FreeLifeOffered(clock_, true)) << "back the next day";
  // The clock set back a week: the offer waits one day at most, not until the week has passed.
  Shops::OnFreeLifeWatched(clock_);
  // The life was last taken on 16 June. On the 9th it still counts as taken, but the 10th brings
  // the offer back although that date is before the 16th too.
  noLivesAt(testing::At(2024, 6, 9, 12));
  EXPECT_FALSE(Shops::FreeLifeOffered(clock_, true));
  noLivesAt(testing::At(2024, 6, 10, 0, 0, 1));
  EXPECT_TRUE(Shops::FreeLifeOffered(clock_, true));
}

TEST(PricesTest, TheShippedPricesAreAllSetAndBrokenOnesAreRefused) {
  const ShopPrices* p = ShippedPrices();
  ASSERT_NE(p, nullptr);
  EXPECT_LT(p->price1Booster, p->price3Boosters);
  EXPECT_LT(p->price3Boosters, p->price6Boosters);
  EXPECT_LT(p->price1AdditionaMoves, p->price3AdditionaMoves);
  EXPECT_GT(p->unlimPrice, 0);
  // An array where an object belongs, an object with eight of its nine prices missing, and text
  // that does not parse.
  for (const char* bad : {"[]", R"({"price1Booster": 5})", "not json"})
    EXPECT_FALSE(ParsePrices(bad, "P").value) << bad;
  // The other eight prices are present and valid, so the error can only come from the negative one
  // and has to name it with its value.
  const auto negative = ParsePrices(
      R"({"price1Booster": -1, "price3Boosters": 1, "price6Boosters": 1, "price1AdditionaMoves": 1,
          "price3AdditionaMoves": 1, "price6AdditionaMoves": 1, "refilPrice": 1, "addOnePrice": 1, "unlimPrice": 1})",
      "P");
  EXPECT_NE(negative.error.find("price1Booster is -1"), std::string::npos) << negative.error;
}

}  // namespace
}  // namespace velvoria::testing
