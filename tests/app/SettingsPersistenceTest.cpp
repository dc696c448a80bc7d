#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>

#include "game/model/LevelOptions.h"
#include "game/scenes/Scenes.h"
#include "game/services/SoundManager.h"
#include "support/GameHarness.h"

namespace velvoria {
namespace {

// The player's sound options are kept in the profile's store from one run of the game to the next.
TEST(SettingsPersistenceTest, MusicVolumeChangedInOneRunIsReadInTheNext) {
  std::filesystem::path profile;
  {
    testing::GameHarness first({}, /*keepProfile=*/true);
    ASSERT_TRUE(first.Started());
    first.Frames(2);
    ASSERT_NE(SoundManager::Instance, nullptr);
    SoundManager::Instance->SetMusicVolume(0.3f);
    SoundManager::Instance->SetSoundOn(false);
    profile = first.Profile();
  }
  EXPECT_EQ(SoundManager::Instance, nullptr);
  {
    testing::GameHarness second({"--profile", profile.string()});
    ASSERT_TRUE(second.Started());
    second.Frames(2);
    ASSERT_NE(SoundManager::Instance, nullptr);
    EXPECT_FLOAT_EQ(SoundManager::Instance->MusicVolume(), 0.3f);
    EXPECT_FALSE(SoundManager::Instance->SoundOn());
  }
  std::filesystem::remove_all(profile);
}

// A profile the game may not write (an immutable folder, another user's) is still the player's progress:
// the game opens at the saved level, plays on with changes in memory, says so once on stderr, and the
// folder is found as it was.
TEST(SettingsPersistenceTest, AReadOnlyProfileOpensAtTheSavedLevel) {
  std::filesystem::path profile;
  {
    testing::GameHarness first({}, /*keepProfile=*/true);
    ASSERT_TRUE(first.Started());
    LevelOptions::SetLevel(5);
    profile = first.Profile();
  }
  const bool root = geteuid() == 0;
  const std::string lock = "chattr +i '" + profile.string() + "' 2>/dev/null";
  const bool readOnly = root ? std::system(lock.c_str()) == 0 : chmod(profile.c_str(), 0555) == 0;
  if (readOnly) {
    ::testing::internal::CaptureStderr();
    {
      testing::GameHarness game({"--profile", profile.string(), "--scene", "game", "--seed", "2"},
                                /*keepProfile=*/true);
      ASSERT_TRUE(game.Started());
      game.Frames(3);
      EXPECT_EQ(LevelOptions::Level(), 5);
      const auto json = DumpActiveScene(game.GetEngine());
      ASSERT_TRUE(json);
      EXPECT_EQ(json->rfind("{\"level\": 5,", 0), 0u) << json->substr(0, 40);
      LevelOptions::SetLevel(6);
      EXPECT_EQ(LevelOptions::Level(), 6) << "changes are kept in memory";
    }
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("its saved progress is read, and changes are kept for this run only"),
              std::string::npos)
        << err;
    if (root) (void)!std::system(("chattr -i '" + profile.string() + "'").c_str());
    chmod(profile.c_str(), 0755);
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(profile), std::filesystem::directory_iterator()), 1)
        << "nothing was added beside the store";
    testing::GameHarness again({"--profile", profile.string()});
    ASSERT_TRUE(again.Started());
    EXPECT_EQ(LevelOptions::Level(), 5) << "the file still holds the saved level";
  }
  std::filesystem::remove_all(profile);
  if (!readOnly) GTEST_SKIP() << "no way to make a folder read-only here";
}

}  // namespace
}  // namespace velvoria
