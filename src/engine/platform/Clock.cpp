/*
 * Converts between calendar fields, text and the tick count of a local moment, and supplies the
 * clocks that read the present one. Text is checked for shape, then for digits, and TicksFromLocal
 * then decides whether the date exists; formatting goes the opposite way through LocalFromTicks.
 * The system clock sends its broken-down local time through the same TicksFromLocal, so parsed and
 * measured moments share one scale. A run's clock passes the system clock through until it is set.
 */
#include "engine/platform/Clock.h"

#include <time.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>

#include "engine/core/Time.h"

namespace velvoria::engine {

namespace {

// Days from 0001-01-01 to 1970-01-01, the start of the system clock's count.
constexpr std::int64_t kDaysBeforeUnixEpoch = 719'162;
// The frame clock counts microseconds; a local tick is a tenth of one.
constexpr std::int64_t kTicksPerFrameTick = kTicksPerSecond / Time::kTicksPerSecond;

// The digit check comes before from_chars, which would accept a minus sign and stop quietly at a
// stray character. The fields are at most four digits, so the number fits an int.
bool ParseField(std::string_view text, std::size_t at, std::size_t length, int& out) {
  if (at + length > text.size()) return false;
  for (std::size_t i = at; i < at + length; ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  std::from_chars(text.data() + at, text.data() + at + length, out);
  return true;
}

}  // namespace

std::optional<std::int64_t> TicksFromLocal(const LocalDateTime& when) {
  using namespace std::chrono;
  if (when.year < 1 || when.year > 9999) return std::nullopt;
  if (when.hour < 0 || when.hour > 23 || when.minute < 0 || when.minute > 59 || when.second < 0 ||
      when.second > 59)
    return std::nullopt;
  // ok() turns down month 13, day 0 and 29 February of a common year.
  const year_month_day date{year{when.year}, month{unsigned(when.month)}, day{unsigned(when.day)}};
  if (!date.ok()) return std::nullopt;
  // sys_days counts from 1970 and is negative before it: 0001-01-01 is -719162, which becomes day
  // 0 here.
  const std::int64_t dayCount = sys_days(date).time_since_epoch().count() + kDaysBeforeUnixEpoch;
  const std::int64_t seconds = ((dayCount * 24 + when.hour) * 60 + when.minute) * 60 + when.second;
  return seconds * kTicksPerSecond;
}

LocalDateTime LocalFromTicks(std::int64_t ticks) {
  using namespace std::chrono;
  ticks = std::clamp<std::int64_t>(ticks, 0, kMaxMomentTicks);
  // For example, 1,296,000,000,000 ticks are day 1 with 43,200 seconds left over, which reads as
  // 0001-01-02 12:00:00.
  const std::int64_t dayCount = ticks / kTicksPerDay;
  std::int64_t seconds = (ticks % kTicksPerDay) / kTicksPerSecond;
  const year_month_day date{sys_days{days{dayCount - kDaysBeforeUnixEpoch}}};
  LocalDateTime when;
  when.year = int(date.year());
  when.month = int(unsigned(date.month()));
  when.day = int(unsigned(date.day()));
  when.hour = int(seconds / 3600);
  seconds %= 3600;
  when.minute = int(seconds / 60);
  when.second = int(seconds % 60);
  return when;
}

std::optional<std::int64_t> ParseLocalMoment(std::string_view text) {
  // YYYY-MM-DDTHH:MM:SS: 19 characters with the separators in fixed places.
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':')
    return std::nullopt;
  LocalDateTime when;
  if (!ParseField(text, 0, 4, when.year) || !ParseField(text, 5, 2, when.month) ||
      !ParseField(text, 8, 2, when.day) || !ParseField(text, 11, 2, when.hour) ||
      !ParseField(text, 14, 2, when.minute) || !ParseField(text, 17, 2, when.second))
    return std::nullopt;
  return TicksFromLocal(when);
}

std::string FormatLocalMoment(std::int64_t ticks) {
  const LocalDateTime when = LocalFromTicks(ticks);
  // The clamp in LocalFromTicks keeps the year to four digits, so the text is 19 characters and
  // its terminator.
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", when.year, when.month, when.day,
                when.hour, when.minute, when.second);
  return text;
}

const Clock& Clock::System() {
  static const SystemClock clock;
  return clock;
}

std::int64_t SystemClock::Now() const {
  using namespace std::chrono;
  const auto sinceEpoch = system_clock::now().time_since_epoch();
  // Rounding down, not towards zero, keeps the part below a second from going negative before
  // 1970.
  const auto wholeSeconds = floor<seconds>(sinceEpoch);
  // A tick is 100 ns, so a quarter of a second gives 2,500,000.
  const std::int64_t belowSecond = duration_cast<nanoseconds>(sinceEpoch - wholeSeconds).count() / 100;
  const time_t seconds = time_t(wholeSeconds.count());
  tm local{};
  if (localtime_r(&seconds, &local) == nullptr) return 0;
  LocalDateTime when;
  when.year = local.tm_year + 1900;
  when.month = local.tm_mon + 1;
  when.day = local.tm_mday;
  when.hour = local.tm_hour;
  when.minute = local.tm_min;
  when.second = std::min(local.tm_sec, 59);  // a leap second reads as the one before it
  return TicksFromLocal(when).value_or(0) + belowSecond;
}

std::int64_t RunClock::Now() const {
  if (!set_) return Clock::System().Now();
  // If 3,000,000 microseconds have passed since Set, 30,000,000 ticks are added, which is three
  // seconds.
  return setAt_ + (time_.RealTicks() - setAtRealTicks_) * kTicksPerFrameTick;
}

void RunClock::Set(std::int64_t now) {
  set_ = true;
  setAt_ = now;
  // Both starting points are taken together, so setting the clock again drops the time run since
  // the previous setting.
  setAtRealTicks_ = time_.RealTicks();
}

}  // namespace velvoria::engine
