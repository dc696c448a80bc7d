#include "engine/platform/Analytics.h"

#include <stdio.h>
#include <unistd.h>

#include <ctime>

#include "engine/assets/FileRead.h"
#include "engine/core/PrivateFiles.h"

namespace velvoria::engine {

LogFileAnalytics::LogFileAnalytics(std::filesystem::path file) : file_(std::move(file)) {}

LogFileAnalytics::~LogFileAnalytics() {
  if (out_) std::fclose(out_);
}

void LogFileAnalytics::Line(std::string_view event, int level) {
  // Opened at the first event, so a run that sends none leaves no file.
  if (!tried_) {
    tried_ = true;
    std::error_code ec;
    CreatePrivateFolders(file_.parent_path(), ec);
    // A regular file only, opened without waiting: a pipe in the log's place cannot hold the game.
    if (const int fd = OpenRegularFileToWrite(file_, true); fd >= 0) {
      out_ = ::fdopen(fd, "a");
      if (!out_) ::close(fd);
    }
  }
  if (!out_) return;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char when[32];
  std::strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%S", &local);
  if (level > 0)
    std::fprintf(out_, "%s %.*s %d\n", when, int(event.size()), event.data(), level);
  else
    std::fprintf(out_, "%s %.*s\n", when, int(event.size()), event.data());
  std::fflush(out_);
}

void LogFileAnalytics::LogEvent(std::string_view name) {
  Line(name, 0);
}
void LogFileAnalytics::LogLevelStart(int level) {
  Line("level_start", level);
}
void LogFileAnalytics::LogLevelComplete(int level) {
  Line("level_complete", level);
}
void LogFileAnalytics::LogLevelFail(int level) {
  Line("level_fail", level);
}
void LogFileAnalytics::LogLevelQuit(int level) {
  Line("level_quit", level);
}

}  // namespace velvoria::engine
