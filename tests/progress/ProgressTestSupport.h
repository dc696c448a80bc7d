#pragma once
// Helpers of the progress tests: a settings store of its own in a temporary folder, made the running
// game's store for the test and removed afterwards, with every static holder of progress put back to
// its start (the player data cache, the events, the start-booster picks, the map's flags); and moments
// written as dates.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/Clock.h"
#include "engine/store/SettingsStore.h"
#include "game/model/LevelOptions.h"
#include "game/model/MapSceneOptions.h"
#include "game/progress/LifesManager.h"
#include "game/progress/PlayerDataManager.h"

namespace velvoria::testing {

// The moment of a local date and time; fails the test for a date that does not exist.
inline std::int64_t At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  auto ticks = engine::TicksFromLocal({year, month, day, hour, minute, second});
  EXPECT_TRUE(ticks) << year << "-" << month << "-" << day;
  return ticks.value_or(0);
}

inline constexpr std::int64_t Minutes(std::int64_t n) {
  return n * engine::kTicksPerMinute;
}

// Puts every static holder of the player's progress back to its start.
inline void ResetProgressStatics() {
  PlayerDataManager::Reset();
  PlayerDataManager::RemoveAllListeners();
  LifesManager::RemoveAllListeners();
  LevelOptions::LineDestroyerBooster = false;
  LevelOptions::CrossDestroyerBooster = false;
  LevelOptions::ColorBombBooster = false;
  LevelOptions::DailyLevelDate = 0;
  MapSceneOptions::Reset();
}

class StoreFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/velvoria-progress-XXXXXX";
    folder_ = mkdtemp(pattern);
    OpenStore();
    ResetProgressStatics();
  }
  void TearDown() override {
    CloseStore();
    ResetProgressStatics();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  // (Re)opens the store file as the running game's store: the next run of the game, as it were.
  void OpenStore() {
    CloseStore();
    store_ = std::make_unique<engine::SettingsStore>(File());
    engine::SettingsStore::SetActive(store_.get());
  }
  void CloseStore() {
    engine::SettingsStore::SetActive(nullptr);
    store_.reset();
  }
  std::filesystem::path File() const { return folder_ / "settings.sqlite3"; }
  engine::SettingsStore& Store() { return *store_; }

  std::filesystem::path folder_;
  std::unique_ptr<engine::SettingsStore> store_;
};

}  // namespace velvoria::testing
