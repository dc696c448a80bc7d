// One game per profile: while one copy of the game has a profile, a second start on it (headless runs
// included) says so on stderr and exits with status 2 before it reads or writes any of the profile's
// progress; once the first copy has gone, however it went, the profile can be had again.

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/App.h"
#include "engine/store/ProfileLock.h"
#include "engine/store/SettingsStore.h"

namespace velvoria {
namespace {

namespace fs = std::filesystem;

struct MainRun {
  int status = 0;
  std::string err;
};

MainRun RunMain(std::vector<std::string> args) {
  args.insert(args.begin(), "velvoria");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  MainRun run;
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  run.status = app::Main(int(argv.size()), argv.data());
  run.err = ::testing::internal::GetCapturedStderr();
  (void)::testing::internal::GetCapturedStdout();
  return run;
}

// Another process holding the profile, as a running game does: it takes the lock, says so through a
// pipe and then waits to be killed.
pid_t HoldProfile(const fs::path& folder) {
  int ready[2];
  if (pipe(ready) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    engine::ProfileLock lock(folder);
    const char c = lock.GetState() == engine::ProfileLock::State::Held ? 1 : 0;
    (void)!write(ready[1], &c, 1);
    for (;;) pause();
  }
  char c = 0;
  const bool held = read(ready[0], &c, 1) == 1 && c == 1;
  close(ready[0]);
  close(ready[1]);
  return held ? child : -1;
}

TEST(ProfileLockTest, ASecondStartOnAProfileInUseIsRefusedUntilTheFirstHasGone) {
  char pattern[] = "/tmp/velvoria-profilelock-XXXXXX";
  const fs::path profile = mkdtemp(pattern);
  const fs::path file = profile / "settings.sqlite3";
  {
    engine::SettingsStore store(file);
    store.SetInt("Gold", 100);
  }
  const pid_t holder = HoldProfile(profile);
  ASSERT_GT(holder, 0);
  const std::vector<std::vector<std::string>> starts = {
      {"--headless", "--frames", "2"},
      {"--headless", "--scene", "map", "--frames", "2"},
      {"--headless", "--level", "1", "--dump-json"},
      {"--headless", "--scene", "gallery", "--play", "press@OptionsButton"},
  };
  for (std::vector<std::string> args : starts) {
    SCOPED_TRACE(args[1]);
    args.insert(args.end(), {"--profile", profile.string()});
    const MainRun run = RunMain(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "velvoria: the profile " + profile.string() +
                           " is in use by another copy of the game (process " + std::to_string(holder) +
                           "); close it first, or start with another --profile\n");
  }
  EXPECT_EQ(engine::SettingsStore(file).GetInt("Gold"), 100) << "the refused starts left the progress alone";
  // Killed, as a crash would end it: the system lets the lock go with the process.
  kill(holder, SIGKILL);
  int status = 0;
  waitpid(holder, &status, 0);
  const MainRun run = RunMain({"--headless", "--frames", "2", "--profile", profile.string()});
  EXPECT_EQ(run.status, 0) << run.err;
  // The lock is the running game's only: gone again once it has ended.
  EXPECT_EQ(engine::ProfileLock(profile).GetState(), engine::ProfileLock::State::Held);
  std::error_code ec;
  fs::remove_all(profile, ec);
}

}  // namespace
}  // namespace velvoria
