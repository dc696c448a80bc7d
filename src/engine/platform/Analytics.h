#pragma once
// Where the game's analytics events go: the standard level events (start, complete, fail, quit, each
// with the level's number) and custom events by name. On the desktop they go to a local log file, one
// line each, and nowhere else: nothing leaves the machine. The app makes one and sets it on the world's
// services; game code sends through it when it is there.

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace velvoria::engine {

class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;
  virtual void LogEvent(std::string_view name) = 0;
  virtual void LogLevelStart(int level) = 0;
  virtual void LogLevelComplete(int level) = 0;
  virtual void LogLevelFail(int level) = 0;
  virtual void LogLevelQuit(int level) = 0;
};

// Appends "<local time> <event> [level]" lines to a file, flushed at once. A file that cannot be opened
// (a read-only profile) takes nothing, silently: analytics never stop the game.
class LogFileAnalytics : public AnalyticsSink {
 public:
  explicit LogFileAnalytics(std::filesystem::path file);
  ~LogFileAnalytics() override;
  LogFileAnalytics(const LogFileAnalytics&) = delete;
  LogFileAnalytics& operator=(const LogFileAnalytics&) = delete;

  void LogEvent(std::string_view name) override;
  void LogLevelStart(int level) override;
  void LogLevelComplete(int level) override;
  void LogLevelFail(int level) override;
  void LogLevelQuit(int level) override;

  const std::filesystem::path& File() const { return file_; }

 private:
  void Line(std::string_view event, int level);

  std::filesystem::path file_;
  std::FILE* out_ = nullptr;
  bool tried_ = false;
};

}  // namespace velvoria::engine
