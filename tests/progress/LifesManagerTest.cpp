// Lives on a clock the test sets: spending at the first move and settling at the level end, one life
// back every 15 minutes up to five, unlimited periods, the countdown texts, a day of play, the process
// killed in a level, and the device's clock set back and forward (by hand and by daylight-saving time).

#include "game/progress/LifesManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ProgressTestSupport.h"
#include "engine/core/World.h"

namespace velvoria::testing {
namespace {

constexpr const char* kFull = "Full";
const std::string kInfinity = "<size=150%>\u221E";

class LifesManagerTest : public StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    NewWorld();
  }
  void TearDown() override {
    world_.reset();
    StoreFixture::TearDown();
  }

  // A new world, as a new run of the game has; the store stays.
  void NewWorld() {
    world_.reset();
    world_ = std::make_unique<engine::World>();
    world_->GetServices().store = &Store();
  }
  // The game starts: the lives manager is made and wakes, as the app makes it.
  LifesManager& Start() {
    auto& lives = world_->SceneRoot().AddChild<LifesManager>(&clock_);
    EXPECT_EQ(LifesManager::Instance, &lives);
    return lives;
  }
  // The process ends without a goodbye, and starts again at `now`.
  LifesManager& Restart(std::int64_t now) {
    NewWorld();
    EXPECT_EQ(LifesManager::Instance, nullptr);
    clock_.Set(now);
    return Start();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world_->Step(frames_.NextFrameTicks());
  }
  // The clock moves to `now` and a few frames pass (real time of the frames does not move the clock).
  void At(std::int64_t now, int frames = 1) {
    clock_.Set(now);
    Frames(frames);
  }
  // A level played to a loss (the game screen settles it) or a win (the board does).
  void LoseLevel(LifesManager& lives) {
    lives.SpendLifeAtLevelStart();
    lives.OnLevelFailed();
  }
  void WinLevel(LifesManager& lives) {
    lives.SpendLifeAtLevelStart();
    lives.OnLevelComplete();
  }
  std::int64_t StoredSpendTime() { return GameStore::Active().ReadTicks(StoreKeys::LifeSpendTime); }

  engine::FixedClock clock_{testing::At(2024, 6, 15, 8)};
  engine::ManualClock frames_{60};
  std::unique_ptr<engine::World> world_;
};

TEST_F(LifesManagerTest, AFreshInstallHasFiveLivesAndNoCountdown) {
  LifesManager& lives = Start();
  Frames(2);
  EXPECT_EQ(lives.Lifes(), 5);
  EXPECT_EQ(lives.MaxLifes(), 5);
  EXPECT_FALSE(lives.UnlimitedLifes());
  EXPECT_EQ(lives.LifesCountText(), "5");
  EXPECT_EQ(lives.LifesTimerText(kFull), kFull);
  EXPECT_EQ(lives.GetLifesRefillTime(), clock_.Now());
  EXPECT_FALSE(Store().HasKey("Lifes"));  // nothing is written until something changes
}

// A day of play. Each step moves the clock, lets a few frames run, does what the player does, and
// reads the display.
TEST_F(LifesManagerTest, ADayOfPlaySpendsRegeneratesAndRunsAnUnlimitedPeriod) {
  enum class Act { None, Lose, Win, Unlimited60 };
  struct Step {
    int hour, minute, second;
    Act act;
    int lives;
    std::string count, timer;
    const char* why;
  };
  const Step steps[] = {
      {8, 0, 0, Act::None, 5, "5", kFull, "the day starts with full lives"},
      {8, 0, 0, Act::Lose, 4, "4", "15:00", "the first loss starts the countdown from that moment"},
      {8, 5, 0, Act::Lose, 3, "3", "10:00", "a second loss five minutes later leaves the running period"},
      {8, 5, 0, Act::Win, 3, "3", "10:00", "a won level costs nothing"},
      {8, 15, 0, Act::None, 3, "3", "0:00", "a period is over only once it has fully passed"},
      {8, 15, 1, Act::None, 4, "4", "14:59", "one life back; the next period counts from 8:15"},
      {8, 40, 0, Act::None, 5, "5", kFull, "the next life at 8:30 fills them up"},
      {12, 0, 0, Act::Lose, 4, "4", "15:00", "a loss at noon"},
      {12, 10, 0, Act::Unlimited60, 5, kInfinity, "1:00:00", "an hour of unlimited lives fills them up"},
      {12, 40, 0, Act::Lose, 5, kInfinity, "0:30:00", "a loss during the period costs nothing"},
      {13, 10, 0, Act::None, 5, kInfinity, "0:00:00", "the period has just reached its end"},
      {13, 10, 1, Act::None, 5, "5", kFull, "after it the count is back in place of the infinity sign"},
      {18, 0, 0, Act::Lose, 4, "4", "15:00", "an evening loss"},
      {18, 0, 0, Act::Lose, 3, "3", "15:00", "and another at once"},
      {23, 59, 59, Act::None, 5, "5", kFull, "by midnight the lives have long come back"},
  };
  LifesManager& lives = Start();
  for (const Step& s : steps) {
    SCOPED_TRACE(s.why);
    At(testing::At(2024, 6, 15, s.hour, s.minute, s.second), 3);
    if (s.act == Act::Lose) LoseLevel(lives);
    if (s.act == Act::Win) WinLevel(lives);
    if (s.act == Act::Unlimited60) lives.SetUnlimLifes(Minutes(60));
    Frames(1);
    EXPECT_EQ(lives.Lifes(), s.lives);
    EXPECT_EQ(lives.LifesCountText(), s.count);
    EXPECT_EQ(lives.LifesTimerText(kFull), s.timer);
    EXPECT_FALSE(lives.NeedRemoveLife());
    EXPECT_EQ(Store().GetInt("Lifes", 5), s.lives);
  }
}

TEST_F(LifesManagerTest, TwoLossesFiveMinutesApartLeaveTenMinutesAndTheRefillTwentyFiveAway) {
  LifesManager& lives = Start();
  LoseLevel(lives);
  EXPECT_EQ(lives.LifesTimerText(kFull), "15:00");
  At(clock_.Now() + Minutes(5));
  LoseLevel(lives);
  Frames(1);
  EXPECT_EQ(lives.Lifes(), 3);
  EXPECT_EQ(lives.LifeResetTimer(), Minutes(10));
  EXPECT_EQ(lives.GetLifesRefillTime(), clock_.Now() + Minutes(10) + Minutes(15));
}

TEST_F(LifesManagerTest, AfterFiftyMinutesAwayWithOneLifeThreeComeBackOnePerFrame) {
  const std::int64_t began = clock_.Now();
  Store().SetInt("Lifes", 1);
  GameStore::Active().WriteTicks(StoreKeys::LifeSpendTime, began);
  LifesManager& lives = Restart(began + Minutes(50));
  const int expected[] = {2, 3, 4, 4, 4};
  for (int lifes : expected) {
    Frames(1);
    EXPECT_EQ(lives.Lifes(), lifes);
  }
  // The period now running began 45 minutes after the old one: the next life comes in 10 minutes.
  EXPECT_EQ(lives.LifeSpendTime(), began + Minutes(45));
  EXPECT_EQ(StoredSpendTime(), began + Minutes(45));
  EXPECT_EQ(lives.LifesTimerText(kFull), "10:00");
}

TEST_F(LifesManagerTest, LivesAboveTheMaximumAreSpentWithoutACountdown) {
  LifesManager& lives = Start();
  lives.AddLifes(2);
  EXPECT_EQ(lives.Lifes(), 7);
  LoseLevel(lives);
  Frames(1);
  EXPECT_EQ(lives.Lifes(), 6);
  EXPECT_EQ(lives.LifesTimerText(kFull), kFull);
  lives.RefilLifes();  // a refill never takes lives away
  EXPECT_EQ(lives.Lifes(), 6);
}

TEST_F(LifesManagerTest, ZeroLivesStayZeroAndARefillFillsUp) {
  LifesManager& lives = Start();
  lives.SetLifes(0);
  LoseLevel(lives);
  EXPECT_EQ(lives.Lifes(), 0);
  lives.SetLifes(-3);  // nonsense from a caller is stored as no lives
  EXPECT_EQ(Store().GetInt("Lifes", -100), 0);
  lives.RefilLifes();
  EXPECT_EQ(lives.Lifes(), 5);
}

TEST_F(LifesManagerTest, ANewUnlimitedPeriodReplacesTheRunningOneAndItsEndChangesNothingElse) {
  LifesManager& lives = Start();
  lives.SetLifes(2);
  lives.SetUnlimLifes(Minutes(60));
  EXPECT_EQ(lives.Lifes(), 5);
  At(clock_.Now() + Minutes(40));
  EXPECT_EQ(lives.LifesTimerText(kFull), "0:20:00");
  struct Listener {
    std::vector<bool> flags;
    std::vector<int> counts;
    void OnUnlim(bool on) { flags.push_back(on); }
    void OnCount(int n) { counts.push_back(n); }
  } listener;
  LifesManager::UnlimChanged.Subscribe(&listener, &Listener::OnUnlim);
  LifesManager::LifesCountChanged.Subscribe(&listener, &Listener::OnCount);
  lives.SetUnlimLifes(Minutes(60));
  EXPECT_EQ(lives.UnlimLifesTimer(), Minutes(60));  // 60 minutes, not 80
  EXPECT_EQ(lives.LifesTimerText(kFull), "1:00:00");
  At(clock_.Now() + Minutes(60) + engine::kTicksPerSecond);
  EXPECT_FALSE(lives.UnlimitedLifes());
  EXPECT_EQ(listener.flags, (std::vector<bool>{true, false}));
  // The end tells the displays the count, so they show it in place of the infinity sign.
  EXPECT_EQ(listener.counts, (std::vector<int>{5}));
  EXPECT_EQ(lives.LifesCountText(), "5");
  EXPECT_EQ(lives.Lifes(), 5);
  EXPECT_EQ(Store().GetInt("UnlimitedLifes", -1), 0);
  LifesManager::UnlimChanged.Unsubscribe(&listener, &Listener::OnUnlim);
  LifesManager::LifesCountChanged.Unsubscribe(&listener, &Listener::OnCount);
}

TEST_F(LifesManagerTest, TheCountdownTextsShowWholeMinutesOrHoursAndTheSeconds) {
  LifesManager& lives = Start();
  lives.SetLifes(4);
  struct Case {
    std::int64_t elapsed;  // since the period began
    const char* timer;
  };
  for (const Case c : {Case{Minutes(0) + 55 * engine::kTicksPerSecond, "14:05"},
                       Case{Minutes(14) + engine::kTicksPerSecond, "0:59"},
                       Case{Minutes(14) + 59 * engine::kTicksPerSecond + 9'999'999, "0:00"},
                       Case{Minutes(3) + engine::kTicksPerSecond / 2, "11:59"}}) {
    lives.SetLifeSpendTime(clock_.Now() - c.elapsed);
    Frames(1);
    EXPECT_EQ(lives.LifesTimerText(kFull), c.timer);
  }
  for (const auto& [length, timer] :
       {std::pair{Minutes(61) + engine::kTicksPerSecond, "1:01:01"}, std::pair{Minutes(25 * 60), "25:00:00"},
        std::pair{Minutes(5), "0:05:00"}}) {
    lives.SetUnlimLifes(length);
    EXPECT_EQ(lives.LifesTimerText(kFull), timer);
    EXPECT_EQ(lives.LifesCountText(), kInfinity);
  }
}

// While a level is played with full lives, the stored start of regeneration follows the present (at
// most 2 s behind); winning stops that.
TEST_F(LifesManagerTest, PlayingWithFullLivesKeepsTheSpendTimeAtThePresent) {
  LifesManager& lives = Start();
  const std::int64_t start = clock_.Now();
  lives.SpendLifeAtLevelStart();
  EXPECT_TRUE(lives.NeedRemoveLife());
  EXPECT_EQ(Store().GetInt("NeedRemoveLife", -1), 1);
  EXPECT_EQ(StoredSpendTime(), start);
  for (int second = 1; second <= 6; ++second) {
    clock_.Set(start + second * engine::kTicksPerSecond);
    Frames(60);
    EXPECT_GE(StoredSpendTime(), clock_.Now() - 2 * engine::kTicksPerSecond) << second;
  }
  EXPECT_EQ(lives.Lifes(), 5);  // the life is only reserved
  lives.OnLevelComplete();
  const std::int64_t settled = StoredSpendTime();
  clock_.Set(start + Minutes(1));
  Frames(300);
  EXPECT_EQ(StoredSpendTime(), settled);
  EXPECT_EQ(lives.Lifes(), 5);
  EXPECT_EQ(Store().GetInt("NeedRemoveLife", -1), 0);
}

// The process dies after the first move (killed, a crash, the battery): the next start takes the life,
// even if the level would have been won, and starts the countdown then.
TEST_F(LifesManagerTest, AKilledLevelCostsItsLifeAtTheNextStart) {
  LifesManager& first = Start();
  first.SpendLifeAtLevelStart();
  Frames(30);
  const std::int64_t restart = clock_.Now() + Minutes(3);
  LifesManager& lives = Restart(restart);
  EXPECT_EQ(lives.Lifes(), 4);
  EXPECT_FALSE(lives.NeedRemoveLife());
  EXPECT_EQ(Store().GetInt("NeedRemoveLife", -1), 0);
  EXPECT_EQ(StoredSpendTime(), restart);
  Frames(1);
  EXPECT_EQ(lives.LifesTimerText(kFull), "15:00");
  // Quitting before the first move costs nothing.
  LifesManager& again = Restart(restart + Minutes(1));
  EXPECT_EQ(again.Lifes(), 4);
}

TEST_F(LifesManagerTest, NoLifeIsReservedOrTakenDuringAnUnlimitedPeriod) {
  LifesManager& lives = Start();
  lives.SetUnlimLifes(Minutes(30));
  lives.SpendLifeAtLevelStart();
  EXPECT_FALSE(lives.NeedRemoveLife());
  lives.OnLevelFailed();
  EXPECT_EQ(lives.Lifes(), 5);
  Store().SetInt("NeedRemoveLife", 1);  // even a leftover reservation costs nothing while unlimited
  LifesManager& next = Restart(clock_.Now());
  EXPECT_EQ(next.Lifes(), 5);
  EXPECT_TRUE(next.UnlimitedLifes());
}

TEST_F(LifesManagerTest, ALaterDuplicateDestroysItselfAndTheFirstStaysTheInstance) {
  LifesManager& lives = Start();
  auto& duplicate = world_->SceneRoot().AddChild<LifesManager>(&clock_);
  EXPECT_TRUE(duplicate.IsDestroyed());
  Frames(1);
  EXPECT_EQ(LifesManager::Instance, &lives);
  // It survives scene loads: it sits among the objects kept across them.
  EXPECT_EQ(lives.Parent(), &world_->PersistentRoot());
  world_.reset();
  EXPECT_EQ(LifesManager::Instance, nullptr);
}

// The clock changes in both directions. Forward (set by hand, or the start of daylight-saving time),
// the lives due by the new time come back one per frame. Back to before the period began (set by hand,
// or the end of daylight-saving time), the period starts again from the new present instead of waiting
// for the clock to catch up: never more than 15 minutes to the next life.
TEST_F(LifesManagerTest, TheClockSetBackOrForwardNeverStopsTheLives) {
  struct Case {
    const char* what;
    std::int64_t spent;          // the two losses
    std::int64_t before, after;  // the clock jumps from before to after
    int livesAtOnce;             // just after the jump
    std::int64_t nextLife;       // when the next one comes
  };
  const Case cases[] = {
      {"set back an hour by hand", testing::At(2024, 6, 15, 10), testing::At(2024, 6, 15, 10, 5),
       testing::At(2024, 6, 15, 9, 5), 3, testing::At(2024, 6, 15, 9, 20)},
      {"set back a day by hand", testing::At(2024, 6, 15, 10), testing::At(2024, 6, 15, 10, 1),
       testing::At(2024, 6, 14, 10, 1), 3, testing::At(2024, 6, 14, 10, 16)},
      {"the end of summer time (3:00 becomes 2:00)", testing::At(2024, 10, 27, 2, 50),
       testing::At(2024, 10, 27, 3, 0), testing::At(2024, 10, 27, 2, 0), 3, testing::At(2024, 10, 27, 2, 15)},
      {"set forward two hours by hand", testing::At(2024, 6, 15, 10), testing::At(2024, 6, 15, 10, 5),
       testing::At(2024, 6, 15, 12, 5), 5, 0},
      {"the start of summer time (2:00 becomes 3:00)", testing::At(2024, 3, 31, 1, 50),
       testing::At(2024, 3, 31, 2, 0), testing::At(2024, 3, 31, 3, 0), 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Store().DeleteAll();
    LifesManager& lives = Restart(c.spent);
    LoseLevel(lives);
    LoseLevel(lives);
    At(c.before);
    ASSERT_EQ(lives.Lifes(), 3);
    At(c.after, 3);
    EXPECT_EQ(lives.Lifes(), c.livesAtOnce);
    EXPECT_LE(lives.LifeResetTimer(), LifesManager::kLifeResetTime);
    EXPECT_LE(StoredSpendTime(), c.after);  // nothing stored lies in the future
    if (c.livesAtOnce == 5) continue;
    At(c.nextLife);
    EXPECT_EQ(lives.Lifes(), c.livesAtOnce);  // a period is over only after the whole of it
    At(c.nextLife + engine::kTicksPerSecond);
    EXPECT_EQ(lives.Lifes(), c.livesAtOnce + 1);
  }
}

TEST_F(LifesManagerTest, AnUnlimitedPeriodNeverShowsMoreThanItsLengthWhenTheClockGoesBack) {
  LifesManager& lives = Start();
  const std::int64_t noon = testing::At(2024, 6, 15, 12);
  At(noon);
  lives.SetUnlimLifes(Minutes(60));
  At(noon + Minutes(30));
  EXPECT_EQ(lives.LifesTimerText(kFull), "0:30:00");
  At(noon - Minutes(30));  // the clock goes back an hour
  EXPECT_EQ(lives.LifesTimerText(kFull), "1:00:00");
  At(noon + Minutes(30) + engine::kTicksPerSecond);
  EXPECT_FALSE(lives.UnlimitedLifes());
}

// A store carried over from a device whose clock was ahead: a spend time a day in the future counts as
// now when the game starts, so the lives come back from the present on.
TEST_F(LifesManagerTest, AStoredSpendTimeInTheFutureCountsAsNow) {
  const std::int64_t now = clock_.Now();
  Store().SetInt("Lifes", 2);
  GameStore::Active().WriteTicks(StoreKeys::LifeSpendTime, now + Minutes(24 * 60));
  LifesManager& lives = Restart(now);
  Frames(1);
  EXPECT_EQ(StoredSpendTime(), now);
  EXPECT_EQ(lives.LifesTimerText(kFull), "15:00");
  At(now + Minutes(15) + engine::kTicksPerSecond);
  EXPECT_EQ(lives.Lifes(), 3);
}

// Nonsense in the lives keys falls back to each key's default, and the others load as saved.
TEST_F(LifesManagerTest, NonsenseInALivesKeyFallsBackWithoutLosingTheOthers) {
  Store().SetInt("Lifes", -4);
  Store().SetString("UnlimDuration", "forever");
  Store().SetInt("UnlimitedLifes", 1);
  GameStore::Active().WriteTicks(StoreKeys::UnlimStartTime, clock_.Now());
  LifesManager& lives = Restart(clock_.Now());
  EXPECT_EQ(lives.Lifes(), 5);          // the default
  EXPECT_TRUE(lives.UnlimitedLifes());  // kept
  EXPECT_EQ(lives.UnlimDuration(), 0);  // the default: the period is over as soon as time passes
  At(clock_.Now() + engine::kTicksPerSecond);
  EXPECT_FALSE(lives.UnlimitedLifes());

  // A spend time that cannot be read is long past: the missing lives come back, one per frame.
  Store().SetInt("Lifes", 3);
  Store().SetString("LifeSpendTime", "yesterday");
  LifesManager& next = Restart(clock_.Now());
  Frames(2);
  EXPECT_EQ(next.Lifes(), 5);
}

}  // namespace
}  // namespace velvoria::testing
