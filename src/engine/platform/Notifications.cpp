#include "engine/platform/Notifications.h"

#include <spawn.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "engine/assets/FileRead.h"
#include "engine/core/PrivateFiles.h"
#include "engine/platform/Clock.h"

extern char** environ;

namespace velvoria::engine {

namespace {

// Runs `argv` (found on PATH) and waits for it; false when it cannot start or fails. No shell.
bool Run(const std::vector<std::string>& args) {
  std::vector<std::string> copy = args;
  std::vector<char*> argv;
  for (std::string& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  // A child the system reaps itself (SIGCHLD ignored) cannot be waited for; it ran, so count it.
  if (waitpid(child, &status, 0) != child) return true;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

constexpr const char* kUnitPrefix = "velvoria-reminder-";

// A text on one line of the record: a line break (or another control character) in it reads as a space.
std::string OneLine(const std::string& text) {
  std::string line = text;
  for (char& c : line)
    if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7f) c = ' ';
  return line;
}

}  // namespace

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
  CreatePrivateFolders(file_.parent_path(), ec);
  const std::filesystem::path part = file_.string() + ".part";
  // A regular file only, opened without waiting: a pipe in its place cannot hold the game.
  const int fd = OpenRegularFileToWrite(part, false);
  if (fd < 0) return;
  std::FILE* out = ::fdopen(fd, "w");
  if (!out) {
    ::close(fd);
    return;
  }
  for (const LocalNotification& n : pending_)
    std::fprintf(out, "%s in %lld s: %s: %s\n", FormatLocalMoment(n.due).c_str(),
                 static_cast<long long>(n.delay / kTicksPerSecond), OneLine(n.title).c_str(),
                 OneLine(n.message).c_str());
  const bool written = std::fflush(out) == 0;
  std::fclose(out);
  if (written) std::filesystem::rename(part, file_, ec);
}

SystemdNotifications::SystemdNotifications(std::filesystem::path file) : FileNotifications(std::move(file)) {}

std::string SystemdNotifications::ManagerLiteral(const std::string& text) {
  std::string literal;
  literal.reserve(text.size());
  for (const char c : text) {
    if (c == '$') literal += '$';
    literal += c;
  }
  return literal;
}

bool SystemdNotifications::HasUserSession() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime) return false;
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::path(runtime) / "systemd" / "private", ec);
}

std::vector<std::string> SystemdNotifications::ScheduleCommand(const LocalNotification& notification,
                                                               const std::string& serial) {
  const long long seconds = std::max<long long>(1, notification.delay / kTicksPerSecond);
  std::vector<std::string> command = {"systemd-run",
                                      "--user",
                                      "--quiet",
                                      "--collect",
                                      "--unit=" + std::string(kUnitPrefix) + serial,
                                      "--on-active=" + std::to_string(seconds) + "s",
                                      "notify-send",
                                      "--app-name=Velvoria",
                                      "--icon=velvoria"};
  // The texts go as arguments of their own after "--", so no text can read as an option, and with
  // their dollars escaped, so the manager expands none of them.
  command.insert(command.end(),
                 {"--", ManagerLiteral(notification.title), ManagerLiteral(notification.message)});
  return command;
}

bool SystemdNotifications::Available() {
  if (HasUserSession()) return true;
  if (!told_) std::cerr << "velvoria: no user systemd session, so reminders are not scheduled\n";
  told_ = true;
  return false;
}

void SystemdNotifications::Schedule(const LocalNotification& notification, std::int64_t now) {
  FileNotifications::Schedule(notification, now);
  if (!Available()) return;
  // Unique among this run's units and those of earlier runs still pending (cancelled at the next start).
  const std::string serial = std::to_string(getpid()) + "-" + std::to_string(++scheduled_);
  if (!Run(ScheduleCommand(notification, serial)) && !told_) {
    std::cerr << "velvoria: systemd-run could not schedule a reminder\n";
    told_ = true;
  }
}

void SystemdNotifications::CancelAll() {
  FileNotifications::CancelAll();
  if (!HasUserSession()) return;
  Run({"systemctl", "--user", "--quiet", "stop", std::string(kUnitPrefix) + "*.timer"});
}

}  // namespace velvoria::engine
