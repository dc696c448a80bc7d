/*
 * Converts a date between text, number, clock ticks and day index, using the clock's tick
 * conversion both to reject dates that do not exist and to count days.
 */
#include "game/daily/DailyDate.h"

#include <charconv>

#include "engine/platform/Clock.h"

namespace velvoria {

namespace {

bool ReadDigits(std::string_view text, int& out) {
  // Needed because from_chars accepts a minus sign and stops quietly at the first other character,
  // so "1a" would pass as 1.
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return std::from_chars(text.data(), text.data() + text.size(), out).ec == std::errc();
}

std::string Padded(int value, int width) {
  std::string text = std::to_string(value);
  while (int(text.size()) < width) text.insert(text.begin(), '0');
  return text;
}

}  // namespace

std::optional<DailyDate> DailyDate::Parse(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  DailyDate date;
  if (!ReadDigits(text.substr(0, 4), date.year) || !ReadDigits(text.substr(5, 2), date.month) ||
      !ReadDigits(text.substr(8, 2), date.day))
    return std::nullopt;
  if (!engine::TicksFromLocal({date.year, date.month, date.day, 0, 0, 0})) return std::nullopt;
  return date;
}

std::optional<DailyDate> DailyDate::FromNumber(int number) {
  // 20270104 splits into 2027, then 202701 % 100 = 1, then 4.
  const DailyDate date{number / 10000, number / 100 % 100, number % 100};
  if (number <= 0 || !engine::TicksFromLocal({date.year, date.month, date.day, 0, 0, 0})) return std::nullopt;
  return date;
}

DailyDate DailyDate::FromTicks(std::int64_t ticks) {
  const engine::LocalDateTime local = engine::LocalFromTicks(ticks);
  return {local.year, local.month, local.day};
}

DailyDate DailyDate::FromDayIndex(std::int64_t days) {
  return FromTicks(days * engine::kTicksPerDay);
}

std::int64_t DailyDate::DayIndex() const {
  // A date that does not exist gives 0, the same index as 0001-01-01.
  return engine::TicksFromLocal({year, month, day, 0, 0, 0}).value_or(0) / engine::kTicksPerDay;
}

std::string DailyDate::Text() const {
  return Padded(year, 4) + "-" + Padded(month, 2) + "-" + Padded(day, 2);
}

// Index 0 gives 0, Monday; 0001-01-07 has index 6, Sunday; index 7 wraps to Monday again.
int DailyDate::Weekday() const {
  // 0001-01-01 of the proleptic Gregorian calendar was a Monday.
  return int(DayIndex() % 7);
}

}  // namespace velvoria
