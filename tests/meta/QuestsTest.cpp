// The daily quests on a clock the test sets: nothing before level 8, one quest per local day into a
// free slot, every seventh hard, counting by kind up to the target, claiming for every reward, the
// clock set back and forward, and the authored catalogue's checks.

#include "game/meta/Quests.h"

#include <gtest/gtest.h>

#include <set>

#include "MetaTestSupport.h"
#include "game/meta/MetaData.h"

namespace velvoria::testing {
namespace {

// Four ordinary quests and three hard ones, each of its own kind.
std::vector<Quest> Catalogue() {
  return {
      {QuestType::DestroyStones4, 50, false, {{RewardType::GOLD, 100}, {RewardType::POWER_HIT, 2}}},
      {QuestType::TriggerBomb, 5, false, {{RewardType::GOLD, 10}}},
      {QuestType::CompleteLevels, 3, false, {{RewardType::LIFES_UNLIM, 30}}},
      {QuestType::GetStars, 6, false, {{RewardType::REPLACE, 1}}},
      {QuestType::CombineColorVsColor, 1, true, {{RewardType::GOLD, 50}}},
      {QuestType::CombineBombVsBomb, 2, true, {{RewardType::COLOR_BOMB, 1}}},
      {QuestType::GetScorePoints, 60000, true, {{RewardType::LIFES, 2}}},
  };
}

class QuestsTest : public MetaFixture {
 protected:
  Quests& Start() {
    auto& quests = world_->SceneRoot().AddChild<Quests>(&clock_, &catalogue_);
    EXPECT_EQ(Quests::Instance, &quests);
    return quests;
  }
  // Fills the slot's quest to its target.
  void Complete(Quests& quests, int slot) {
    const Quest& q = catalogue_[static_cast<std::size_t>(quests.QuestIndex(slot))];
    quests.AddQuestCount(q.type, q.TargetCount);
  }
  std::vector<Quest> catalogue_ = Catalogue();
};

TEST_F(QuestsTest, NothingBeforeLevelEightThenOneQuestOnTheFirstFrameAtEight) {
  PlayerDataManager::SetLastOpenLevel(7);
  Quests& quests = Start();
  for (int day = 0; day < 3; ++day) At(testing::At(2024, 6, 15 + day, 10));
  EXPECT_TRUE(quests.GetQuestData().empty());
  EXPECT_EQ(Quests::QuestsCounter(), 0);
  EXPECT_FALSE(Quests::HilightQuests());

  PlayerDataManager::SetLastOpenLevel(8);
  Frames(1);
  EXPECT_EQ(quests.GetQuestData().size(), 1u);
  EXPECT_TRUE(Quests::HilightQuests());
  EXPECT_EQ(quests.GetQuestState(1), QuestState::InProgress);
  Frames(30);
  EXPECT_EQ(quests.GetQuestData().size(), 1u) << "one quest per day";
}

TEST_F(QuestsTest, SevenDaysBringSevenQuestsAndTheSeventhIsHard) {
  PlayerDataManager::SetLastOpenLevel(20);
  Quests& quests = Start();
  for (int day = 1; day <= 7; ++day) {
    At(testing::At(2024, 7, day, 9, 30));
    const std::vector<QuestData> open = quests.GetQuestData();
    ASSERT_EQ(open.size(), 1u) << "day " << day;
    EXPECT_EQ(open[0].quest.isHard, day == 7) << "day " << day;
    EXPECT_EQ(Quests::QuestsCounter(), day);
    // The player completes and claims it the same day; the slot stays empty until tomorrow.
    Complete(quests, open[0].questNumebr);
    quests.OnRewardClaimed(open[0].questNumebr);
    At(testing::At(2024, 7, day, 23, 59));
    EXPECT_TRUE(quests.GetQuestData().empty());
  }
}

TEST_F(QuestsTest, AFullSetWaitsForAFreeSlotAndAClaimRefillsOnlyOnADayWithoutAQuest) {
  PlayerDataManager::SetLastOpenLevel(10);
  Quests& quests = Start();
  for (int day = 1; day <= 4; ++day) At(testing::At(2024, 7, day, 12));
  ASSERT_EQ(quests.GetQuestData().size(), 3u) << "three slots; the fourth day's quest waits";
  // Day 4 added nothing: claiming at 15:00 fills the slot again on the next frame.
  Complete(quests, 2);
  quests.OnRewardClaimed(2);
  At(testing::At(2024, 7, 4, 15));
  EXPECT_EQ(quests.GetQuestData().size(), 3u);
  EXPECT_EQ(quests.GetQuestState(2), QuestState::InProgress);
  // That quest was today's: the next claim leaves the slot empty until midnight.
  Complete(quests, 1);
  quests.OnRewardClaimed(1);
  At(testing::At(2024, 7, 4, 23, 59, 59));
  EXPECT_EQ(quests.GetQuestState(1), QuestState::NotAvailable);
  At(testing::At(2024, 7, 5, 0, 0, 0));
  EXPECT_EQ(quests.GetQuestState(1), QuestState::InProgress);
  // The three slots hold three different entries.
  std::set<int> indices;
  for (int slot = 1; slot <= 3; ++slot) indices.insert(quests.QuestIndex(slot));
  EXPECT_EQ(indices.size(), 3u);
}

TEST_F(QuestsTest, CountsGoOnlyToTheirKindAndStopAtTheTarget) {
  PlayerDataManager::SetLastOpenLevel(8);
  Quests& quests = Start();
  for (int day = 1; day <= 3; ++day) At(testing::At(2024, 7, day, 12));
  Quests::SetHilightQuests(false);
  const int slot = 1;
  const Quest& quest = catalogue_[static_cast<std::size_t>(quests.QuestIndex(slot))];
  const QuestType other =
      quest.type == QuestType::DestroyStones1 ? QuestType::DestroyStones2 : QuestType::DestroyStones1;
  quests.AddQuestCount(other, 1000000);
  EXPECT_EQ(quests.ProgressCount(slot), 0);
  quests.AddQuestCount(quest.type, quest.TargetCount - 1);
  EXPECT_EQ(quests.ProgressCount(slot), quest.TargetCount - 1);
  EXPECT_FALSE(Quests::HilightQuests());
  quests.AddQuestCount(quest.type, 1000);
  EXPECT_EQ(quests.ProgressCount(slot), quest.TargetCount) << "capped";
  EXPECT_EQ(quests.GetQuestState(slot), QuestState::Complete);
  EXPECT_TRUE(Quests::HilightQuests());
  // The count is stored: the next run reads it back.
  NewWorld();
  Quests& again = Start();
  EXPECT_EQ(again.ProgressCount(slot), quest.TargetCount);
}

TEST_F(QuestsTest, ClaimingGivesEveryRewardOfTheQuestAndEmptiesTheSlot) {
  Store().SetInt("QuestIndext1", 0);  // 50 stones of 4 for 100 gold and 2 power hits
  PlayerDataManager::SetLastOpenLevel(3);
  Quests& quests = Start();
  PlayerDataManager::SetGold(7);
  quests.AddQuestCount(QuestType::DestroyStones4, 50);
  ASSERT_EQ(quests.GetQuestState(1), QuestState::Complete);
  quests.OnRewardClaimed(1);
  EXPECT_EQ(PlayerDataManager::Gold(), 107);
  EXPECT_EQ(PlayerDataManager::PowerHit(), 2);
  EXPECT_EQ(quests.GetQuestState(1), QuestState::NotAvailable);
  EXPECT_EQ(quests.ProgressCount(1), 0);
  quests.OnRewardClaimed(1);
  EXPECT_EQ(PlayerDataManager::Gold(), 107) << "an empty slot gives nothing";
}

TEST_F(QuestsTest, UnlimitedLivesOfAQuestCountInMinutes) {
  Store().SetInt("QuestIndext1", 2);  // CompleteLevels, 30 minutes of unlimited lives
  PlayerDataManager::SetLastOpenLevel(3);
  Quests& quests = Start();
  quests.AddQuestCount(QuestType::CompleteLevels, 3);
  quests.OnRewardClaimed(1);
  EXPECT_TRUE(Lives().UnlimitedLifes());
  EXPECT_EQ(Lives().UnlimDuration(), 30 * engine::kTicksPerMinute);
}

TEST_F(QuestsTest, TheClockSetBackOrForwardNeverGivesTwoQuestsADay) {
  PlayerDataManager::SetLastOpenLevel(8);
  Quests& quests = Start();
  At(testing::At(2024, 7, 10, 12));
  ASSERT_EQ(quests.GetQuestData().size(), 1u);
  // Back three days: today counts as the last quest's day, so the next comes tomorrow, not in three.
  At(testing::At(2024, 7, 7, 12));
  EXPECT_EQ(quests.GetQuestData().size(), 1u);
  At(testing::At(2024, 7, 8, 0, 0, 1));
  EXPECT_EQ(quests.GetQuestData().size(), 2u);
  // Forward a month: one quest, not one per day missed.
  At(testing::At(2024, 8, 8, 12), 5);
  EXPECT_EQ(quests.GetQuestData().size(), 3u);
  EXPECT_EQ(Quests::QuestsCounter(), 3);
}

TEST_F(QuestsTest, ASlotIndexOutsideTheCatalogueIsAnEmptySlot) {
  Store().SetInt("QuestIndext1", 99);
  Store().SetInt("ProgressCount1", 5);
  PlayerDataManager::SetLastOpenLevel(3);
  Quests& quests = Start();
  EXPECT_EQ(quests.GetQuestState(1), QuestState::NotAvailable);
  EXPECT_TRUE(quests.GetQuestData().empty());
  quests.AddQuestCount(QuestType::DestroyStones1, 1);  // nothing to advance, nothing breaks
}

TEST_F(QuestsTest, GetQuestDataIsInOrderOfArrival) {
  Store().SetInt("QuestIndext3", 0);
  Store().SetInt("QuestIndext1", 1);
  PlayerDataManager::SetLastOpenLevel(8);
  Quests& quests = Start();
  At(testing::At(2024, 7, 1, 12));  // into slot 2
  const std::vector<QuestData> data = quests.GetQuestData();
  ASSERT_EQ(data.size(), 3u);
  // One added time is kept for all slots: equal times keep the slot order.
  EXPECT_EQ(data[0].questNumebr, 1);
  EXPECT_EQ(data[1].questNumebr, 2);
  EXPECT_EQ(data[2].questNumebr, 3);
  EXPECT_FALSE(data[1].questShowed);
}

TEST_F(QuestsTest, ALaterManagerIsADuplicateAndGoes) {
  Quests& first = Start();
  auto& second = world_->SceneRoot().AddChild<Quests>(&clock_, &catalogue_);
  Frames(1);
  EXPECT_EQ(Quests::Instance, &first);
  (void)second;
}

// The shipped catalogue and broken ones.
TEST(QuestCatalogueTest, TheShippedCatalogueHasEnoughOfEachKindAndARewardEach) {
  const std::vector<Quest>* quests = ShippedQuests();
  ASSERT_NE(quests, nullptr);
  int hard = 0;
  for (const Quest& q : *quests) {
    hard += q.isHard;
    EXPECT_FALSE(q.rewards.empty());
    EXPECT_GT(q.TargetCount, 0);
  }
  EXPECT_GE(hard, 3);
  EXPECT_GE(static_cast<int>(quests->size()) - hard, 3);
}

TEST(QuestCatalogueTest, ABrokenCatalogueIsRefusedWithThePlace) {
  const std::string ok =
      R"({"type": "GetStars", "TargetCount": 5, "isHard": false, "rewards": [{"type": "GOLD", "count": 5}]})";
  const std::string hard =
      R"({"type": "GetStars", "TargetCount": 5, "isHard": true, "rewards": [{"type": "GOLD", "count": 5}]})";
  const auto list = [](std::initializer_list<std::string> entries) {
    std::string text = R"({"allQuests": [)";
    bool first = true;
    for (const std::string& e : entries) text += (first ? "" : ",") + e, first = false;
    return text + "]}";
  };
  EXPECT_TRUE(ParseQuests(list({ok, ok, ok, hard, hard, hard}), "Q").value);
  struct Case {
    std::string text;
    std::string says;
  } cases[] = {
      {"{", "Q: not valid JSON"},
      {list({ok, ok, hard, hard, hard}), "each kind needs at least 3"},
      {list({ok, ok, ok, hard, hard}), "each kind needs at least 3"},
      {list({ok, ok, ok, hard, hard, R"({"type": "Jump", "TargetCount": 5, "isHard": true, "rewards": []})"}),
       "allQuests[5].type \"Jump\" is no quest kind"},
      {list({ok, ok, ok, hard, hard,
             R"({"type": "GetStars", "TargetCount": 0, "isHard": true, "rewards": []})"}),
       "allQuests[5].TargetCount is 0"},
      {list({ok, ok, ok, hard, hard,
             R"({"type": "GetStars", "TargetCount": 2, "isHard": true, "rewards": []})"}),
       "allQuests[5].rewards is empty"},
      {list(
           {ok, ok, ok, hard, hard,
            R"({"type": "GetStars", "TargetCount": 2, "isHard": true, "rewards": [{"type": "GEMS", "count": 1}]})"}),
       "is no reward kind"},
  };
  for (const Case& c : cases) {
    const auto result = ParseQuests(c.text, "Q");
    EXPECT_FALSE(result.value) << c.text;
    EXPECT_NE(result.error.find(c.says), std::string::npos) << result.error;
  }
}

TEST_F(QuestsTest, WithoutACatalogueNoQuestEverArrives) {
  std::vector<Quest> none;
  PlayerDataManager::SetLastOpenLevel(30);
  auto& quests = world_->SceneRoot().AddChild<Quests>(&clock_, &none);
  At(testing::At(2024, 7, 1, 12));
  EXPECT_TRUE(quests.GetQuestData().empty());
}

}  // namespace
}  // namespace velvoria::testing
