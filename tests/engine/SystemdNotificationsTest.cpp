// The windowed desktop's reminders: each one becomes a systemd-run command whose texts cannot be read as
// options, and without a user systemd session nothing is scheduled, stderr says so once, and the
// profile's record still lists what was asked for.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/platform/Clock.h"
#include "engine/platform/Notifications.h"

namespace velvoria::engine {
namespace {

LocalNotification Reminder(std::string title, std::string message, std::int64_t seconds) {
  LocalNotification n;
  n.title = std::move(title);
  n.message = std::move(message);
  n.delay = seconds * kTicksPerSecond;
  return n;
}

TEST(SystemdNotificationsTest, TheCommandIsATransientTimerWithTheTextsAsPlainArguments) {
  const auto command = SystemdNotifications::ScheduleCommand(
      Reminder("--icon=/etc/passwd", "\"Lives\"; rm -rf ~", 1800), "7-1");
  const std::vector<std::string> expected = {"systemd-run",
                                             "--user",
                                             "--quiet",
                                             "--collect",
                                             "--unit=velvoria-reminder-7-1",
                                             "--on-active=1800s",
                                             "notify-send",
                                             "--app-name=Velvoria",
                                             "--icon=velvoria",
                                             "--",
                                             "--icon=/etc/passwd",
                                             "\"Lives\"; rm -rf ~"};
  EXPECT_EQ(command, expected);
  // A reminder due at once still waits a second: systemd refuses a timer of none.
  EXPECT_EQ(SystemdNotifications::ScheduleCommand(Reminder("a", "b", 0), "1")[5], "--on-active=1s");
}

TEST(SystemdNotificationsTest, WithoutAUserSessionNothingIsScheduledAndStderrSaysSoOnce) {
  char pattern[] = "/tmp/velvoria-reminders-XXXXXX";
  const std::filesystem::path dir = mkdtemp(pattern);
  const char* saved = getenv("XDG_RUNTIME_DIR");
  const std::string restore = saved ? saved : "";
  setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);  // a runtime folder without systemd's socket
  EXPECT_FALSE(SystemdNotifications::HasUserSession());

  SystemdNotifications reminders(dir / "reminders.txt");
  testing::internal::CaptureStderr();
  reminders.Schedule(Reminder("Lives", "Your lives are full", 60), 0);
  reminders.Schedule(Reminder("Chest", "A chest is ready", 120), 0);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said, "velvoria: no user systemd session, so reminders are not scheduled\n");
  EXPECT_EQ(reminders.Pending().size(), 2u);
  std::ifstream record(dir / "reminders.txt");
  const std::string text((std::istreambuf_iterator<char>(record)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("Your lives are full"), std::string::npos);
  reminders.CancelAll();
  EXPECT_TRUE(reminders.Pending().empty());

  if (saved)
    setenv("XDG_RUNTIME_DIR", restore.c_str(), 1);
  else
    unsetenv("XDG_RUNTIME_DIR");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace velvoria::engine
