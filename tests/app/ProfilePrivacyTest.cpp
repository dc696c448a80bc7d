// The profile through the whole game under the most permissive umask: the folders the game makes for it
// are 0700 and every file in it (the store and its log files, the analytics log, the reminders' record)
// 0600, while the game runs and after the player quits, so no other local user can read the progress or
// plant files there.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>

#include "game/model/GameStore.h"
#include "game/progress/LifesManager.h"
#include "support/GameHarness.h"

namespace velvoria::testing {
namespace {

namespace fs = std::filesystem;

// Every folder and file below `root` (itself left out) with its mode.
std::map<std::string, unsigned> Modes(const fs::path& root) {
  std::map<std::string, unsigned> modes;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    modes[fs::relative(entry.path(), root).string()] = unsigned(entry.symlink_status().permissions());
  return modes;
}

void ExpectPrivate(const std::map<std::string, unsigned>& modes, const fs::path& root) {
  for (const auto& [name, mode] : modes) {
    const unsigned expected = fs::is_directory(root / name) ? 0700u : 0600u;
    EXPECT_EQ(mode, expected) << name << " is " << std::oct << mode;
  }
}

TEST(ProfilePrivacyTest, TheProfileFoldersAndFilesArePrivateUnderAnOpenUmask) {
  char pattern[] = "/tmp/velvoria-profile-XXXXXX";
  const fs::path root = mkdtemp(pattern);
  const fs::path profile = root / "share" / "velvoria";
  const mode_t saved = ::umask(0);
  {
    GameHarness game({"--scene", "map", "--profile", profile.string(), "--now", "2024-07-01T12:00:00"});
    ASSERT_TRUE(game.Started());
    game.Frames(2);
    // Lives short of full, so that quitting schedules a reminder.
    LifesManager& lives = *LifesManager::Instance;
    lives.SetLifes(3);
    lives.SetLifeSpendTime(lives.GetClock().Now());
    game.Frames(1);
    const auto running = Modes(root);
    EXPECT_TRUE(running.count("share/velvoria/settings.sqlite3")) << "the store is in the profile";
    EXPECT_TRUE(running.count("share/velvoria/settings.sqlite3-wal")) << "and its log while it is open";
    ExpectPrivate(running, root);
  }  // the player quits
  ::umask(saved);
  const auto after = Modes(root);
  EXPECT_TRUE(after.count("share/velvoria/reminders.txt")) << "the reminder is recorded";
  EXPECT_TRUE(after.count("share/velvoria/analytics.log"));
  ExpectPrivate(after, root);
  std::error_code ec;
  fs::remove_all(root, ec);
}

}  // namespace
}  // namespace velvoria::testing
