/*
 * Checks that the play level is kept in the active settings store under one key and falls back to
 * 1, while the booster flags stay out of the store. Each test works on its own store in a
 * temporary folder.
 */
#include "game/model/LevelOptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>

#include "engine/store/SettingsStore.h"

namespace velvoria {
namespace {

using engine::SettingsStore;

class LevelOptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The random suffix keeps test processes that run side by side out of each other's folder.
    folder_ = std::filesystem::temp_directory_path() /
              ("velvoria-options-" + std::to_string(std::random_device{}()));
    store_ = std::make_unique<SettingsStore>(folder_ / "settings.sqlite3");
    SettingsStore::SetActive(store_.get());
  }
  void TearDown() override {
    // The order matters: store_ owns the store, so the active pointer is cleared before the object
    // dies, and the store is gone before its folder is removed.
    SettingsStore::SetActive(nullptr);
    store_.reset();
    std::filesystem::remove_all(folder_);
  }

  std::filesystem::path folder_;
  std::unique_ptr<SettingsStore> store_;
};

TEST_F(LevelOptionsTest, LevelDefaultsToOne) {
  EXPECT_EQ(LevelOptions::Level(), 1);
}

TEST_F(LevelOptionsTest, LevelIsThePlayLevelKey) {
  LevelOptions::SetLevel(37);
  EXPECT_EQ(store_->GetInt("PlayLevel"), 37);
  store_->SetInt("PlayLevel", 12);
  EXPECT_EQ(LevelOptions::Level(), 12);
}

TEST_F(LevelOptionsTest, LevelSurvivesReopeningTheStore) {
  LevelOptions::SetLevel(5);
  SettingsStore::SetActive(nullptr);
  // The new store is built before the assignment destroys the old one, so both exist for a moment
  // on the same file.
  store_ = std::make_unique<SettingsStore>(folder_ / "settings.sqlite3");
  SettingsStore::SetActive(store_.get());
  EXPECT_EQ(LevelOptions::Level(), 5);
}

TEST_F(LevelOptionsTest, WithoutAStoreLevelIsOneAndWritesAreDropped) {
  SettingsStore::SetActive(nullptr);
  LevelOptions::SetLevel(9);
  EXPECT_EQ(LevelOptions::Level(), 1);
  // The store still exists here and is merely not active, so it can show that the write never
  // reached it.
  EXPECT_FALSE(store_->HasKey("PlayLevel"));
}

TEST_F(LevelOptionsTest, BoosterFlagsAreHeldInMemory) {
  LevelOptions::LineDestroyerBooster = true;
  LevelOptions::ColorBombBooster = true;
  EXPECT_TRUE(LevelOptions::LineDestroyerBooster);
  EXPECT_FALSE(LevelOptions::CrossDestroyerBooster);
  EXPECT_FALSE(store_->HasKey("LineDestroyerBooster"));
  // The flags are static and outlive this test, so they are put back for later tests in the same
  // process.
  LevelOptions::LineDestroyerBooster = false;
  LevelOptions::ColorBombBooster = false;
}

}  // namespace
}  // namespace velvoria
