#pragma once
// The local-notification service the game's reminders go through: schedule a notification after a
// delay (title, message, accent colour, small icon) and cancel every notification the game has
// scheduled. On the desktop the scheduled reminders are recorded in a file of the profile, one line
// each, kept equal to the list of pending reminders (emptied when they are cancelled); nothing leaves
// the machine. The app makes one and sets it on the world's services.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace velvoria::engine {

struct LocalNotification {
  std::int64_t delay = 0;  // ticks of 100 ns from the moment it was scheduled
  std::int64_t due = 0;    // the local moment it falls due
  std::string title;
  std::string message;
  Color accentColour = Color::Rgb(0x000000);
  std::string smallIcon;
};

class NotificationService {
 public:
  virtual ~NotificationService() = default;
  // `now` is the local moment of the request, so the record can say when it falls due.
  virtual void Schedule(const LocalNotification& notification, std::int64_t now) = 0;
  virtual void CancelAll() = 0;
  // The notifications scheduled and not cancelled, in the order they were scheduled.
  virtual const std::vector<LocalNotification>& Pending() const = 0;
};

// The desktop's service: the pending list, written to `file` after every change as lines of
// "<due YYYY-MM-DDTHH:MM:SS> in <seconds> s: <title>: <message>". A file that cannot be written keeps
// the list in memory only, silently: reminders never stop the game.
class FileNotifications : public NotificationService {
 public:
  explicit FileNotifications(std::filesystem::path file);
  void Schedule(const LocalNotification& notification, std::int64_t now) override;
  void CancelAll() override;
  const std::vector<LocalNotification>& Pending() const override { return pending_; }
  const std::filesystem::path& File() const { return file_; }

 private:
  void Write() const;

  std::filesystem::path file_;
  std::vector<LocalNotification> pending_;
};

}  // namespace velvoria::engine
