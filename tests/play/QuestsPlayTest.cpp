// A daily quest counted from real play: the player has the quest "destroy stones of 4" from a prepared
// profile, merges fours on the board, and the quest advances by every four that left the board; claimed,
// it pays its rewards.

#include <gtest/gtest.h>

#include "PlaySupport.h"
#include "engine/store/SettingsStore.h"
#include "game/meta/Quests.h"
#include "game/progress/PlayerDataManager.h"

namespace velvoria::testing {
namespace {

TEST(QuestsPlayTest, MergingFoursAdvancesTheQuestOfFoursAndItIsClaimedForItsRewards) {
  const std::vector<Quest>* catalogue = ShippedQuests();
  ASSERT_NE(catalogue, nullptr);
  int fours = -1;
  for (std::size_t i = 0; i < catalogue->size() && fours < 0; ++i)
    if ((*catalogue)[i].type == QuestType::DestroyStones4 && !(*catalogue)[i].isHard)
      fours = static_cast<int>(i);
  ASSERT_GE(fours, 0);
  char pattern[] = "/tmp/velvoria-quests-XXXXXX";
  const fs::path profile = mkdtemp(pattern);
  {
    engine::SettingsStore store(profile / "settings.sqlite3");
    store.SetInt("LastOpenLevel", 9);
    store.SetInt("QuestIndext1", fours);
    store.SetInt("ProgressCount1", 0);
    // Today's quest has come already, so none arrives during the level.
    store.SetString("QuestAddedDate", std::to_string(*engine::ParseLocalMoment("2024-07-01T00:00:00")));
  }
  LevelFile level({"4 4 X 4 X 4 4 X 4"});
  GameHarness game({"--level-file", level.Path(), "--seed", "1", "--profile", profile.string(), "--now",
                    "2024-07-01T12:00:00", "--play", "3,0>0,0 8,0>5,0"});
  ASSERT_TRUE(game.RunUntilQuit());
  Quests& quests = *Quests::Instance;
  ASSERT_EQ(quests.QuestIndex(1), fours);
  EXPECT_EQ(quests.ProgressCount(1), 6) << "three fours a merge: the dragged, the absorbed, the doubled";
  EXPECT_EQ(quests.QuestIndex(2), -1) << "no other quest arrived";
  // Finished in later play, then claimed: every reward is paid and the slot is free.
  const Quest& quest = (*catalogue)[static_cast<std::size_t>(fours)];
  quests.AddQuestCount(QuestType::DestroyStones4, quest.TargetCount);
  ASSERT_EQ(quests.GetQuestState(1), QuestState::Complete);
  EXPECT_TRUE(Quests::HilightQuests());
  const int gold = PlayerDataManager::Gold();
  quests.OnRewardClaimed(1);
  int expectedGold = gold;
  for (const PlayerReward& r : quest.rewards)
    if (r.type == RewardType::GOLD) expectedGold += r.count;
  EXPECT_EQ(PlayerDataManager::Gold(), expectedGold);
  EXPECT_EQ(quests.GetQuestState(1), QuestState::NotAvailable);
  fs::remove_all(profile);
}

}  // namespace
}  // namespace velvoria::testing
