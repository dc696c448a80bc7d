#include "engine/platform/Notifications.h"

#include <cstdio>

#include "engine/platform/Clock.h"

namespace velvoria::engine {

FileNotifications::FileNotifications(std::filesystem::path file) : file_(std::move(file)) {}

void FileNotifications::Schedule(const LocalNotification& notification, std::int64_t now) {
  LocalNotification scheduled = notification;
  scheduled.due = now + notification.delay;
  pending_.push_back(std::move(scheduled));
  Write();
}

void FileNotifications::CancelAll() {
  const bool had = !pending_.empty();
  pending_.clear();
  // A run that never scheduled anything leaves no file behind, and an empty one stays empty.
  std::error_code ec;
  if (had || std::filesystem::exists(file_, ec)) Write();
}

void FileNotifications::Write() const {
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  const std::filesystem::path part = file_.string() + ".part";
  std::FILE* out = std::fopen(part.c_str(), "w");
  if (!out) return;
  for (const LocalNotification& n : pending_)
    std::fprintf(out, "%s in %lld s: %s: %s\n", FormatLocalMoment(n.due).c_str(),
                 static_cast<long long>(n.delay / kTicksPerSecond), n.title.c_str(), n.message.c_str());
  const bool written = std::fflush(out) == 0;
  std::fclose(out);
  if (written) std::filesystem::rename(part, file_, ec);
}

}  // namespace velvoria::engine
