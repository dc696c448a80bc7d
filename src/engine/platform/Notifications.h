#pragma once
// The local-notification service the game's reminders go through: schedule a notification after a
// delay (title, message, accent colour, small icon) and cancel every notification the game has
// scheduled. Every service records the scheduled reminders in a file of the profile, one line each,
// kept equal to the list of pending reminders (emptied when they are cancelled). A headless run stops
// there; a windowed run on Linux also hands each reminder to the user's systemd as a transient timer
// that shows the desktop notification when it falls due. Nothing leaves the machine. The app makes one
// and sets it on the world's services.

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
// "<due YYYY-MM-DDTHH:MM:SS> in <seconds> s: <title>: <message>", a line break in a text written as a
// space so each reminder keeps its one line. A file that cannot be written keeps the list in memory
// only, silently: reminders never stop the game. The record and its folder are private to the player.
class FileNotifications : public NotificationService {
 public:
  explicit FileNotifications(std::filesystem::path file);
  ~FileNotifications() override = default;
  void Schedule(const LocalNotification& notification, std::int64_t now) override;
  void CancelAll() override;
  const std::vector<LocalNotification>& Pending() const override { return pending_; }
  const std::filesystem::path& File() const { return file_; }

 private:
  void Write() const;

  std::filesystem::path file_;
  std::vector<LocalNotification> pending_;
};

// The windowed desktop's service: the record as above, and each reminder a transient timer unit of the
// user's systemd ("velvoria-reminder-..."), started by systemd-run with notify-send as its command, so
// it shows after the game has closed, with the game's desktop icon (the small icon names a phone's
// status-bar glyph). CancelAll stops every such timer by their common name. Programs
// run with their arguments as given, never through a shell. Without a user systemd session (or without
// systemd-run) nothing is scheduled and stderr says so once.
class SystemdNotifications : public FileNotifications {
 public:
  explicit SystemdNotifications(std::filesystem::path file);
  void Schedule(const LocalNotification& notification, std::int64_t now) override;
  void CancelAll() override;

  // Whether the user's systemd manager can be reached (its private socket under XDG_RUNTIME_DIR).
  static bool HasUserSession();
  // The systemd-run command for a reminder, unit named after `serial` (tests read it).
  static std::vector<std::string> ScheduleCommand(const LocalNotification& notification,
                                                  const std::string& serial);
  // `text` as a word of a unit's command line that the manager passes on as written. When it starts
  // the unit, the manager replaces "$NAME" and "${NAME}" by its environment's values and "$$" by "$",
  // so every "$" is doubled. A "%" goes as it is: the command of a unit made over the bus (as
  // systemd-run makes it) is taken as given, and the manager escapes its "%" in the unit file it keeps;
  // only commands read from unit files expand specifiers. Line breaks pass unchanged.
  static std::string ManagerLiteral(const std::string& text);

 private:
  bool Available();
  int scheduled_ = 0;
  bool told_ = false;
};

}  // namespace velvoria::engine
