// Reminders through the whole game: quitting with lives short of full and a chest wait running
// schedules both reminders in the profile's record; the next start cancels them.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/platform/Notifications.h"
#include "engine/store/SettingsStore.h"
#include "game/model/GameStore.h"
#include "game/progress/LifesManager.h"
#include "support/GameHarness.h"

namespace velvoria::testing {
namespace {

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(RemindersGameTest, QuittingSchedulesTheRemindersAndTheNextStartCancelsThem) {
  std::filesystem::path profile;
  {
    GameHarness game({"--scene", "map", "--now", "2024-07-01T12:00:00"}, true);
    ASSERT_TRUE(game.Started());
    profile = game.Profile();
    game.Frames(2);
    LifesManager& lives = *LifesManager::Instance;
    lives.SetLifes(3);
    lives.SetLifeSpendTime(lives.GetClock().Now());
    GameStore::Active().WriteTicks(StoreKeys::RewardsResetDateTime,
                                   lives.GetClock().Now() + 2 * engine::kTicksPerHour);
    game.Frames(1);
    EXPECT_TRUE(game.GetGame().Notifications().Pending().empty());
  }  // the player quits
  // Due at the moments the lives fill up and the chests open again; the delays counted from the quit,
  // a few frames after noon.
  const std::string record = Read(profile / "reminders.txt");
  EXPECT_NE(record.find("2024-07-01T12:30:00 in 1799 s: Velvoria: "), std::string::npos) << record;
  EXPECT_NE(record.find("2024-07-01T14:00:00 in 7199 s: Velvoria: "), std::string::npos) << record;
  {
    GameHarness again({"--scene", "map", "--profile", profile.string(), "--now", "2024-07-01T12:10:00"});
    ASSERT_TRUE(again.Started());
    again.Frames(1);
    EXPECT_EQ(Read(profile / "reminders.txt"), "") << "cancelled when the game starts";
  }
  std::filesystem::remove_all(profile);
}

}  // namespace
}  // namespace velvoria::testing
