#include <gtest/gtest.h>

#include <filesystem>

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

}  // namespace
}  // namespace velvoria
