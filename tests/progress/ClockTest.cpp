// The local clock: dates to ticks and back in the stored form (ticks of 100 ns since 0001-01-01 on the
// local wall clock), the --now text, the device's clock in a time zone, and the run clock advancing
// with the frames.

#include "engine/platform/Clock.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <chrono>
#include <optional>
#include <string>

#include "engine/core/World.h"

namespace velvoria::engine {
namespace {

// The values were worked out apart from this code (whole days since 0001-01-01 of the proleptic
// Gregorian calendar, times 864 000 000 000), as a .NET DateTime's Ticks would give them.
TEST(ClockTest, DatesBecomeTheTicksTheStoreKeeps) {
  struct Case {
    LocalDateTime when;
    std::int64_t ticks;
  };
  const Case cases[] = {
      {{1, 1, 1, 0, 0, 0}, 0},                                  // the start of the count
      {{1970, 1, 1, 0, 0, 0}, 621'355'968'000'000'000},         // the system clock's epoch
      {{2000, 2, 29, 23, 59, 59}, 630'874'655'990'000'000},     // a leap day of a century year
      {{2024, 3, 10, 12, 0, 0}, 638'456'688'000'000'000},       // a plain afternoon
      {{2024, 10, 27, 2, 30, 0}, 638'655'930'000'000'000},      // the hour that repeats in central Europe
      {{9999, 12, 31, 23, 59, 59}, 3'155'378'975'990'000'000},  // the last second there is
  };
  for (const Case& c : cases) {
    ASSERT_EQ(TicksFromLocal(c.when), c.ticks) << c.when.year;
    const LocalDateTime back = LocalFromTicks(c.ticks);
    EXPECT_EQ(back.year, c.when.year);
    EXPECT_EQ(back.month, c.when.month);
    EXPECT_EQ(back.day, c.when.day);
    EXPECT_EQ(back.hour, c.when.hour);
    EXPECT_EQ(back.minute, c.when.minute);
    EXPECT_EQ(back.second, c.when.second);
  }
  // Ticks below a second are dropped on the way back, and moments out of range are brought into it.
  EXPECT_EQ(FormatLocalMoment(638'456'688'009'999'999), "2024-03-10T12:00:00");
  EXPECT_EQ(FormatLocalMoment(-5), "0001-01-01T00:00:00");
  EXPECT_EQ(FormatLocalMoment(kMaxMomentTicks + 1), "9999-12-31T23:59:59");
}

TEST(ClockTest, TheCommandLineFormIsReadExactlyAndNothingElse) {
  EXPECT_EQ(ParseLocalMoment("2024-03-10T12:00:00"), 638'456'688'000'000'000);
  EXPECT_EQ(ParseLocalMoment("2000-02-29T23:59:59"), 630'874'655'990'000'000);
  EXPECT_EQ(FormatLocalMoment(*ParseLocalMoment("1999-12-31T08:07:06")), "1999-12-31T08:07:06");
  for (const char* bad :
       {"", "2024-03-10", "2024-03-10 12:00:00", "2024-3-10T12:00:00", "2024-03-10T12:00",
        "2024-03-10T12:00:00Z", "2023-02-29T00:00:00", "2024-04-31T00:00:00", "2024-13-01T00:00:00",
        "2024-03-10T24:00:00", "2024-03-10T12:60:00", "2024-03-10T12:00:60", "0000-01-01T00:00:00",
        "+024-03-10T12:00:00", "2024-03-10T-1:00:00",
        "2024\xC2\xB7"
        "03-10T12:00"}) {
    EXPECT_EQ(ParseLocalMoment(bad), std::nullopt) << bad;
  }
}

// Sets the time zone for one test and puts the old one back.
class TimeZone {
 public:
  explicit TimeZone(const char* zone) {
    if (const char* old = getenv("TZ")) old_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~TimeZone() {
    if (old_)
      setenv("TZ", old_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  std::optional<std::string> old_;
};

// The system time as local ticks of a zone that is `offset` ahead of UTC.
std::int64_t UtcTicksNow(std::int64_t offset) {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  return 621'355'968'000'000'000 + std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100 +
         offset;
}

TEST(ClockTest, TheDeviceClockReadsTheLocalWallClockOfItsZone) {
  struct Case {
    const char* zone;  // POSIX zone rules, so no zone files are needed
    std::int64_t offset;
  };
  // A fixed offset each, so the expected reading does not depend on the date the test runs.
  for (const Case c : {Case{"UTC0", 0}, Case{"XYZ-3", 3 * kTicksPerHour},
                       Case{"ABC+5:30", -(5 * kTicksPerHour + 30 * kTicksPerMinute)}}) {
    TimeZone zone(c.zone);
    const std::int64_t before = UtcTicksNow(c.offset);
    const std::int64_t now = Clock::System().Now();
    const std::int64_t after = UtcTicksNow(c.offset);
    EXPECT_GE(now, before) << c.zone;
    EXPECT_LE(now, after) << c.zone;
  }
}

TEST(ClockTest, TheRunClockRunsOnFromTheSetMomentWithTheFramesEvenWhenPaused) {
  World world;
  ManualClock frames(60);
  RunClock clock(world.GetTime());
  EXPECT_FALSE(clock.IsSet());
  const std::int64_t before = Clock::System().Now();
  const std::int64_t reading = clock.Now();  // unset, it is the device's clock
  EXPECT_GE(reading, before);
  EXPECT_LE(reading, Clock::System().Now());

  for (int i = 0; i < 30; ++i) world.Step(frames.NextFrameTicks());
  const std::int64_t noon = *ParseLocalMoment("2024-03-10T12:00:00");
  clock.Set(noon);
  EXPECT_TRUE(clock.IsSet());
  EXPECT_EQ(clock.Now(), noon);
  for (int i = 0; i < 60; ++i) world.Step(frames.NextFrameTicks());
  EXPECT_EQ(clock.Now(), noon + kTicksPerSecond);  // 60 frames at 60 per second are exactly one second
  world.GetTime().SetTimeScale(0.0f);  // the pause window stops game time, not the clock on the wall
  for (int i = 0; i < 120; ++i) world.Step(frames.NextFrameTicks());
  EXPECT_EQ(clock.Now(), noon + 3 * kTicksPerSecond);
  clock.Set(noon - kTicksPerHour);  // set back: it reads what it was set to, then runs on
  EXPECT_EQ(clock.Now(), noon - kTicksPerHour);
}

TEST(ClockTest, AFixedClockStandsWhereItIsSet) {
  FixedClock clock(100);
  EXPECT_EQ(clock.Now(), 100);
  clock.Advance(kTicksPerMinute);
  EXPECT_EQ(clock.Now(), 100 + kTicksPerMinute);
  clock.Set(7);
  EXPECT_EQ(clock.Now(), 7);
}

}  // namespace
}  // namespace velvoria::engine
