#pragma once
// A calendar date of the daily level: the day the local clock shows. The generator derives the day's
// seed and difficulty from it, the map shows it and the store keys of a day's result carry its number
// (20270104). Pure integer arithmetic, so every machine agrees on it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velvoria {

struct DailyDate {
  int year = 1;
  int month = 1;
  int day = 1;

  // "YYYY-MM-DD" exactly, a real date of the years 1 to 9999; none for anything else.
  static std::optional<DailyDate> Parse(std::string_view text);
  // The date of a local moment (engine/platform/Clock.h ticks).
  static DailyDate FromTicks(std::int64_t ticks);
  // The date `days` days after 0001-01-01, and back.
  static DailyDate FromDayIndex(std::int64_t days);
  std::int64_t DayIndex() const;

  // "2027-01-04".
  std::string Text() const;
  // 20270104: the date as the numbered store keys write it.
  int Number() const { return year * 10000 + month * 100 + day; }
  static std::optional<DailyDate> FromNumber(int number);
  // 0 for Monday up to 6 for Sunday.
  int Weekday() const;
  DailyDate Next() const { return FromDayIndex(DayIndex() + 1); }
  DailyDate Previous() const { return FromDayIndex(DayIndex() - 1); }

  bool operator==(const DailyDate&) const = default;
};

}  // namespace velvoria
