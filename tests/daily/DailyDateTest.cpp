// The daily level's dates: read only in their one written form, walked across months and years, and
// their weekdays, which decide the day's difficulty.

#include "game/daily/DailyDate.h"

#include <gtest/gtest.h>

namespace velvoria {
namespace {

TEST(DailyDateTest, OnlyRealDatesInTheirWrittenFormAreRead) {
  for (const char* bad : {"", "2027-1-04", "2027-01-4", "2027/01/04", "2027-02-29", "2027-13-01",
                          "0000-01-01", "2027-01-04T00:00:00", "20270104", "2027-01-0x", "+027-01-04"})
    EXPECT_FALSE(DailyDate::Parse(bad)) << '"' << bad << '"';
  const auto leap = DailyDate::Parse("2028-02-29");
  ASSERT_TRUE(leap);
  EXPECT_EQ(leap->Text(), "2028-02-29");
  EXPECT_EQ(leap->Number(), 20280229);
  EXPECT_EQ(DailyDate::FromNumber(20280229), leap);
  EXPECT_FALSE(DailyDate::FromNumber(20270229));
}

TEST(DailyDateTest, DaysFollowEachOtherAndKnowTheirWeekday) {
  struct Case {
    const char* date;
    const char* next;
    int weekday;  // 0 Monday
  };
  const Case cases[] = {
      {"2027-01-04", "2027-01-05", 0}, {"2027-01-09", "2027-01-10", 5}, {"2027-01-31", "2027-02-01", 6},
      {"2026-12-31", "2027-01-01", 3}, {"2028-02-28", "2028-02-29", 0}, {"2000-02-29", "2000-03-01", 1},
  };
  for (const Case& c : cases) {
    const DailyDate date = *DailyDate::Parse(c.date);
    EXPECT_EQ(date.Next().Text(), c.next) << c.date;
    EXPECT_EQ(date.Next().Previous(), date) << c.date;
    EXPECT_EQ(date.Weekday(), c.weekday) << c.date;
  }
}

}  // namespace
}  // namespace velvoria
