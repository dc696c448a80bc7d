#pragma once
// The device's local clock for everything of the meta-game that counts time (lives, unlimited-lives
// periods, later the daily quest and the video chests). A moment is a count of 100-nanosecond ticks
// since 0001-01-01 00:00:00 on the local wall clock, with no time zone: the form the save store keeps.
// The game reads the time only through a Clock, so tests and the --now option can set the date.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velvoria::engine {

class Time;

// Ticks of local moments and durations.
inline constexpr std::int64_t kTicksPerSecond = 10'000'000;
inline constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
inline constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
inline constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;
// The last tick of 9999-12-31, the latest moment there is.
inline constexpr std::int64_t kMaxMomentTicks = 3'155'378'975'999'999'999;

// A local date and time as people write it; seconds 0 to 59.
struct LocalDateTime {
  int year = 1;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// The moment of a date and time, or none when it is not a real date (2023-02-29, 24:00) or lies outside
// the years 1 to 9999.
std::optional<std::int64_t> TicksFromLocal(const LocalDateTime& when);
// The date and time of a moment (the ticks below a whole second dropped); moments below 0 or beyond
// kMaxMomentTicks are brought into that range first.
LocalDateTime LocalFromTicks(std::int64_t ticks);
// "YYYY-MM-DDTHH:MM:SS" exactly, as the command line gives it; none for anything else.
std::optional<std::int64_t> ParseLocalMoment(std::string_view text);
// The same form back: "2024-03-10T12:00:00".
std::string FormatLocalMoment(std::int64_t ticks);

class Clock {
 public:
  virtual ~Clock() = default;
  // The present moment of the local clock.
  virtual std::int64_t Now() const = 0;

  // The device's clock, shared by everything that is given no other.
  static const Clock& System();
};

// The device's local clock: the system time in the local time zone, so it jumps when the zone's
// daylight-saving time begins or ends, and whenever the player sets the device's clock.
class SystemClock : public Clock {
 public:
  std::int64_t Now() const override;
};

// A clock that stands where it is set until moved: unit tests step it through a day.
class FixedClock : public Clock {
 public:
  explicit FixedClock(std::int64_t now = 0) : now_(now) {}
  std::int64_t Now() const override { return now_; }
  void Set(std::int64_t now) { now_ = now; }
  void Advance(std::int64_t ticks) { now_ += ticks; }

 private:
  std::int64_t now_;
};

// The clock of one run of the game: the device's clock, or, once set (the --now option, a whole-game
// test), the set moment advancing with the run's real time (unscaled, so a paused game's clock goes on,
// as a device's would; on the manual clock of headless runs it advances exactly with the frames).
class RunClock : public Clock {
 public:
  explicit RunClock(const Time& time) : time_(time) {}
  std::int64_t Now() const override;
  // From now on the clock reads `now`, then runs on from there.
  void Set(std::int64_t now);
  bool IsSet() const { return set_; }

 private:
  const Time& time_;
  bool set_ = false;
  std::int64_t setAt_ = 0;           // the moment it was set to
  std::int64_t setAtRealTicks_ = 0;  // the run's real time then, in the frame clock's microseconds
};

}  // namespace velvoria::engine
