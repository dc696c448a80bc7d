// The windowed desktop's reminders: each one becomes a systemd-run command whose texts cannot be read as
// options and reach the notification as written (the service manager expands none of their "$"), and
// without a user systemd session nothing is scheduled, stderr says so once, and the profile's record
// still lists what was asked for, one line each.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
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

// What the user's service manager does to a word of a unit's command line as it starts the unit: a
// word that is "$NAME" becomes the variable's value, and within a word "${NAME}" does and "$$" becomes
// "$" (any other "$" stays).
std::string ManagerExpands(const std::string& word, const std::map<std::string, std::string>& env) {
  auto value = [&](const std::string& name) {
    const auto found = env.find(name);
    return found == env.end() ? std::string() : found->second;
  };
  if (word.size() > 1 && word[0] == '$' && word[1] != '{' && word[1] != '$') return value(word.substr(1));
  std::string out;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (word[i] == '$' && i + 1 < word.size() && word[i + 1] == '$') {
      out += '$';
      ++i;
    } else if (word[i] == '$' && i + 1 < word.size() && word[i + 1] == '{' &&
               word.find('}', i) != std::string::npos) {
      const std::size_t close = word.find('}', i);
      out += value(word.substr(i + 2, close - i - 2));
      i = close;
    } else {
      out += word[i];
    }
  }
  return out;
}

const std::map<std::string, std::string> kManagerEnvironment = {{"HOME", "/home/player"}, {"X", "planted"}};

TEST(SystemdNotificationsTest, TextsWithDollarsPercentsAndLineBreaksReachTheNotificationAsWritten) {
  const std::string texts[] = {
      "$HOME",    "Your lives are full in ${X}!",    "100% of %h", "Two\nlines",
      "$$ and $", "Back to $HOME ${X} %h\nand more",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    const auto command = SystemdNotifications::ScheduleCommand(Reminder(text, text, 60), "1");
    ASSERT_GE(command.size(), 3u);
    ASSERT_EQ(command[command.size() - 3], "--");
    EXPECT_EQ(ManagerExpands(command[command.size() - 2], kManagerEnvironment), text);
    EXPECT_EQ(ManagerExpands(command.back(), kManagerEnvironment), text);
  }
  // As the manager reads it: each dollar doubled, the rest as it was.
  EXPECT_EQ(SystemdNotifications::ManagerLiteral("Back to $HOME ${X} %h\nand more"),
            "Back to $$HOME $${X} %h\nand more");
  EXPECT_NE(ManagerExpands("Back to ${X}", kManagerEnvironment), "Back to ${X}") << "the model expands";
}

// Environment variables set for the test's length and put back afterwards.
class ScopedEnvironment {
 public:
  void Set(const char* name, const std::string& value) {
    const char* old = getenv(name);
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnvironment() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second)
        setenv(it->first.c_str(), it->second->c_str(), 1);
      else
        unsetenv(it->first.c_str());
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A user session whose systemd-run and systemctl only write down their arguments (a NUL after each, a
// record separator after each call): what the game asks the manager for, with nothing scheduled.
TEST(SystemdNotificationsTest, AScheduledReminderHandsTheManagerItsTextsEscapedAndTheRecordKeepsOneLineEach) {
  char pattern[] = "/tmp/velvoria-reminders-XXXXXX";
  const std::filesystem::path dir = mkdtemp(pattern);
  std::filesystem::create_directories(dir / "bin");
  std::filesystem::create_directories(dir / "run" / "systemd");
  std::ofstream(dir / "run" / "systemd" / "private") << "";
  for (const char* tool : {"systemd-run", "systemctl"}) {
    const std::filesystem::path script = dir / "bin" / tool;
    std::ofstream(script) << "#!/bin/sh\n{ for a in \"${0##*/}\" \"$@\"; do printf '%s\\0' \"$a\"; done; "
                             "printf '\\036\\0'; } >> '"
                          << (dir / "calls").string() << "'\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  }
  ScopedEnvironment environment;
  environment.Set("XDG_RUNTIME_DIR", (dir / "run").string());
  environment.Set("PATH", (dir / "bin").string() + ":" + (getenv("PATH") ? getenv("PATH") : "/usr/bin:/bin"));
  ASSERT_TRUE(SystemdNotifications::HasUserSession());

  const std::string tricky = "Back to $HOME ${X} %h\nand more";
  {
    SystemdNotifications reminders(dir / "profile" / "reminders.txt");
    reminders.Schedule(Reminder("Velvoria", tricky, 60), 0);
    reminders.Schedule(Reminder("Velvoria", "A chest is ready", 120), 0);

    // One line per reminder, each with its whole text, the line break read as a space.
    std::istringstream record(ReadAll(dir / "profile" / "reminders.txt"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(record, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find(": Velvoria: Back to $HOME ${X} %h and more"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find(": Velvoria: A chest is ready"), std::string::npos) << lines[1];
  }

  // The calls, in order: the two schedules (texts last), then nothing else.
  std::vector<std::vector<std::string>> calls(1);
  std::istringstream written(ReadAll(dir / "calls"));
  for (std::string word; std::getline(written, word, '\0');) {
    if (word == "\036")
      calls.emplace_back();
    else
      calls.back().push_back(word);
  }
  calls.pop_back();
  ASSERT_EQ(calls.size(), 2u);
  for (const auto& call : calls) ASSERT_GE(call.size(), 3u);
  EXPECT_EQ(calls[0][0], "systemd-run");
  EXPECT_EQ(calls[0][calls[0].size() - 3], "--");
  EXPECT_EQ(calls[0].back(), "Back to $$HOME $${X} %h\nand more");
  EXPECT_EQ(ManagerExpands(calls[0].back(), kManagerEnvironment), tricky);
  EXPECT_EQ(ManagerExpands(calls[1].back(), kManagerEnvironment), "A chest is ready");

  std::filesystem::remove_all(dir);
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
