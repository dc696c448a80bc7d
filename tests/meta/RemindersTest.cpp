// Reminders on leaving: the lives and chest reminders scheduled through the platform service when the
// game goes to the background or quits (none for a moment before 08:00), all cancelled on coming back
// and at start; the desktop service's record file.

#include "game/meta/AndroidNotifications.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "MetaTestSupport.h"
#include "engine/platform/Notifications.h"
#include "game/services/Localisation.h"

namespace velvoria::testing {
namespace {

class RemindersTest : public MetaFixture {
 protected:
  void SetUp() override {
    MetaFixture::SetUp();
    service_ = std::make_unique<engine::FileNotifications>(folder_ / "reminders.txt");
    world_->GetServices().notifications = service_.get();
  }
  void TearDown() override {
    world_.reset();
    MetaFixture::TearDown();
  }
  AndroidNotifications& Start() {
    auto& reminders = world_->SceneRoot().AddChild<AndroidNotifications>(&clock_);
    EXPECT_EQ(AndroidNotifications::Instance, &reminders);
    return reminders;
  }
  std::string Record() const {
    std::ifstream in(folder_ / "reminders.txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::unique_ptr<engine::FileNotifications> service_;
};

// Lives short of full, refilled `minutes` from now (1 to 75): the running period's rest, then whole
// periods of 15 minutes.
void LivesFullIn(LifesManager& lives, std::int64_t now, int minutes) {
  const int periods = (minutes - 1) / 15;
  const int rest = minutes - 15 * periods;
  lives.SetLifes(4 - periods);
  lives.SetLifeSpendTime(now - (15 - rest) * engine::kTicksPerMinute);
}

TEST_F(RemindersTest, LeavingSchedulesWhatFallsDueFromEightOnAndComingBackCancelsIt) {
  struct Case {
    const char* what;
    int hour, minute;
    int livesFullIn;                                    // minutes; 0 for full lives
    int chestsIn;                                       // minutes until the chest wait ends; 0 for none
    std::vector<std::pair<const char*, int>> expected;  // message key, minutes from now
  } cases[] = {
      {"full lives, no chest wait", 14, 0, 0, 0, {}},
      {"lives full at 02:40", 2, 0, 40, 0, {}},
      {"lives full at 08:05", 7, 30, 35, 0, {{"LifesRefiled", 35}}},
      {"lives full at 23:50", 23, 30, 20, 0, {{"LifesRefiled", 20}}},
      {"chests at 15:20", 15, 0, 0, 20, {{"RewardsAvailable", 20}}},
      {"both, chests before eight", 5, 0, 5, 60, {}},
      {"both", 12, 0, 50, 180, {{"LifesRefiled", 50}, {"RewardsAvailable", 180}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewWorld();
    world_->GetServices().notifications = service_.get();
    clock_.Set(testing::At(2024, 6, 15, c.hour, c.minute));
    const std::int64_t now = clock_.Now();
    GameStore::Active().WriteTicks(StoreKeys::RewardsResetDateTime,
                                   c.chestsIn ? now + c.chestsIn * engine::kTicksPerMinute : now);
    Lives().SetLifes(5);
    if (c.livesFullIn) LivesFullIn(Lives(), now, c.livesFullIn);
    AndroidNotifications& reminders = Start();
    Frames(1);
    EXPECT_TRUE(service_->Pending().empty()) << "nothing is pending while the game is in front";
    reminders.OnApplicationPause(true);
    const std::vector<engine::LocalNotification>& pending = service_->Pending();
    ASSERT_EQ(pending.size(), c.expected.size());
    for (std::size_t i = 0; i < pending.size(); ++i) {
      EXPECT_EQ(pending[i].title, "Velvoria");
      EXPECT_EQ(pending[i].message, Localisation::GetString(c.expected[i].first));
      EXPECT_EQ(pending[i].delay, c.expected[i].second * engine::kTicksPerMinute);
      EXPECT_EQ(pending[i].accentColour, engine::Color::Rgb(0x000000));
      EXPECT_EQ(pending[i].smallIcon, "bell");
    }
    // Quitting while in the background schedules nothing twice.
    reminders.OnApplicationQuit();
    EXPECT_EQ(service_->Pending().size(), c.expected.size());
    reminders.OnApplicationPause(false);
    EXPECT_TRUE(service_->Pending().empty());
    EXPECT_EQ(Record(), "");
    // Leaving again schedules afresh.
    reminders.OnApplicationQuit();
    EXPECT_EQ(service_->Pending().size(), c.expected.size());
  }
}

TEST_F(RemindersTest, TheRecordListsThePendingRemindersAndTheNextStartCancelsThem) {
  clock_.Set(testing::At(2024, 6, 15, 12));
  GameStore::Active().WriteTicks(StoreKeys::RewardsResetDateTime, clock_.Now() + engine::kTicksPerHour);
  Start().OnApplicationQuit();
  EXPECT_EQ(Record(),
            "2024-06-15T13:00:00 in 3600 s: Velvoria: " + Localisation::GetString("RewardsAvailable") + "\n");
  // The next run wakes its reminders object, which cancels them all.
  NewWorld();
  engine::FileNotifications next(folder_ / "reminders.txt");
  world_->GetServices().notifications = &next;
  Start();
  EXPECT_EQ(Record(), "");
}

}  // namespace
}  // namespace velvoria::testing
