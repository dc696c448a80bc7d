#include "engine/platform/Browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <csignal>

extern char** environ;

namespace velvoria::engine {

bool IsWebAddress(std::string_view url) {
  constexpr std::size_t kMaxLength = 2048;
  if (url.size() > kMaxLength) return false;
  std::string_view rest;
  if (url.starts_with("https://"))
    rest = url.substr(8);
  else if (url.starts_with("http://"))
    rest = url.substr(7);
  else
    return false;
  // A host must follow the scheme.
  if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') return false;
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7F || c == '"' || c == '\'' || c == '`' || c == '\\') return false;
  return true;
}

bool DesktopServices::OpenUrl(const std::string& url) {
  if (!IsWebAddress(url)) return false;
  // The browser outlives the game as a child nobody waits for; let the system reap it.
  std::signal(SIGCHLD, SIG_IGN);
  char program[] = "xdg-open";
  std::string address = url;
  char* argv[] = {program, address.data(), nullptr};
  pid_t child = 0;
  return posix_spawnp(&child, program, nullptr, nullptr, argv, environ) == 0;
}

bool RecordingServices::OpenUrl(const std::string& url) {
  if (!IsWebAddress(url)) return false;
  opened_.push_back(url);
  return true;
}

}  // namespace velvoria::engine
