// The player data store: a fresh install, the cache loaded at first use and then the truth, setters
// that write at once and then raise their events, per-level values read straight from the store, the
// stars of a map, and a store that is locked or missing.

#include "game/progress/PlayerDataManager.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <utility>
#include <vector>

#include "ProgressTestSupport.h"
#include "game/model/GameStore.h"

namespace velvoria::testing {
namespace {

using PlayerDataManagerTest = StoreFixture;

TEST_F(PlayerDataManagerTest, AFreshInstallHasNoGoldNoBoostersAndOnlyTheFirstLevelOpen) {
  EXPECT_EQ(PlayerDataManager::Gold(), 0);
  for (int type = 0; type < 8; ++type) EXPECT_EQ(PlayerDataManager::GetBoosterCount(BoosterType(type)), 0);
  EXPECT_EQ(PlayerDataManager::LastOpenLevel(), 1);
  EXPECT_FALSE(PlayerDataManager::GameRated());
  EXPECT_FALSE(PlayerDataManager::VideoPanelShown());
  EXPECT_FALSE(PlayerDataManager::StarsRewardWindowShown());
  EXPECT_FALSE(PlayerDataManager::ShopWindowShown());
  for (int level = 1; level <= 20; ++level) {
    EXPECT_EQ(PlayerDataManager::GetLevelStars(level), 0);
    EXPECT_EQ(PlayerDataManager::GetLevelScore(level), 0);
  }
  EXPECT_EQ(PlayerDataManager::GetAllStars(1, 20), 0);
  EXPECT_EQ(PlayerDataManager::GetLastClaimedReward(1), 0);
  // Reading writes nothing.
  EXPECT_FALSE(Store().HasKey("Gold"));
  EXPECT_FALSE(Store().HasKey("LastOpenLevel"));
}

TEST_F(PlayerDataManagerTest, CachedValuesAreLoadedAtFirstUseAndAreTheTruthAfterwards) {
  Store().SetInt("Gold", 40);
  Store().SetInt("ColorBomb", 2);
  Store().SetInt("LastOpenLevel", 9);
  Store().SetInt("GameRated", 7);  // any value but 0 is true
  EXPECT_EQ(PlayerDataManager::Gold(), 40);
  EXPECT_EQ(PlayerDataManager::ColorBomb(), 2);
  EXPECT_EQ(PlayerDataManager::LastOpenLevel(), 9);
  EXPECT_TRUE(PlayerDataManager::GameRated());
  // Behind the cache's back the store changes; the cache does not re-read it.
  Store().SetInt("Gold", 1000);
  Store().SetInt("LastOpenLevel", 2);
  EXPECT_EQ(PlayerDataManager::Gold(), 40);
  EXPECT_EQ(PlayerDataManager::LastOpenLevel(), 9);
  // Per-level values are not cached: every read goes to the store.
  Store().SetInt("LevelScore3", 1200);
  EXPECT_EQ(PlayerDataManager::GetLevelScore(3), 1200);
  Store().SetInt("LevelScore3", 1500);
  EXPECT_EQ(PlayerDataManager::GetLevelScore(3), 1500);
  // Reset drops the cache: the next use loads again (another store, the next test).
  PlayerDataManager::Reset();
  EXPECT_EQ(PlayerDataManager::Gold(), 1000);
  EXPECT_EQ(PlayerDataManager::LastOpenLevel(), 2);
}

TEST_F(PlayerDataManagerTest, ValuesWrittenInOneRunAreReadInTheNext) {
  PlayerDataManager::SetGold(75);
  PlayerDataManager::SetReplace(3);
  PlayerDataManager::SetLastOpenLevel(5);
  PlayerDataManager::SetVideoPanelShown(true);
  PlayerDataManager::SetLevelStars(4, 2);
  OpenStore();  // the game closed and started again
  PlayerDataManager::Reset();
  EXPECT_EQ(PlayerDataManager::Gold(), 75);
  EXPECT_EQ(PlayerDataManager::Replace(), 3);
  EXPECT_EQ(PlayerDataManager::LastOpenLevel(), 5);
  EXPECT_TRUE(PlayerDataManager::VideoPanelShown());
  EXPECT_EQ(PlayerDataManager::GetLevelStars(4), 2);
}

const char* const kBoosterKeys[] = {"AdditionalMoves", "PowerHit",       "Replace",        "DestroyOneType",
                                    "MergeOneType",    "LineDestroyers", "CrossDestroyer", "ColorBomb"};

// A listener to both events that reads the store while it is called: the write comes first.
struct Listener {
  std::vector<std::pair<int, BoosterType>> boosters;
  std::vector<int> gold;
  std::vector<int> storedWhenCalled;
  void OnBoosterCount(int count, BoosterType type) {
    boosters.emplace_back(count, type);
    storedWhenCalled.push_back(engine::SettingsStore::Active()->GetInt(kBoosterKeys[static_cast<int>(type)]));
  }
  void OnGold(int value) {
    gold.push_back(value);
    storedWhenCalled.push_back(engine::SettingsStore::Active()->GetInt("Gold"));
  }
};

TEST_F(PlayerDataManagerTest, SettersWriteTheirKeyThenRaiseTheirEventEvenWithoutAChange) {
  Listener listener;
  PlayerDataManager::BoosterCountChanged.Subscribe(&listener, &Listener::OnBoosterCount);
  PlayerDataManager::GoldChanged.Subscribe(&listener, &Listener::OnGold);
  struct Case {
    void (*set)(int);
    int (*get)();
    BoosterType type;
    const char* key;
  };
  const Case cases[] = {
      {PlayerDataManager::SetAdditionalMoves, PlayerDataManager::AdditionalMoves,
       BoosterType::ADDITIONLA_MOVES, "AdditionalMoves"},
      {PlayerDataManager::SetPowerHit, PlayerDataManager::PowerHit, BoosterType::POWER_HIT, "PowerHit"},
      {PlayerDataManager::SetReplace, PlayerDataManager::Replace, BoosterType::REPLACE, "Replace"},
      {PlayerDataManager::SetDestroyOneType, PlayerDataManager::DestroyOneType, BoosterType::DESTROY_ONE_TYPE,
       "DestroyOneType"},
      {PlayerDataManager::SetMergeOneType, PlayerDataManager::MergeOneType, BoosterType::MERGE_ONE_TYPE,
       "MergeOneType"},
      {PlayerDataManager::SetLineDestroyers, PlayerDataManager::LineDestroyers, BoosterType::LINE_DESTROYERS,
       "LineDestroyers"},
      {PlayerDataManager::SetCrossDestroyer, PlayerDataManager::CrossDestroyer, BoosterType::CROSSDESTROYER,
       "CrossDestroyer"},
      {PlayerDataManager::SetColorBomb, PlayerDataManager::ColorBomb, BoosterType::COLOR_BOMB, "ColorBomb"},
  };
  int count = 10;
  for (const Case& c : cases) {
    listener.boosters.clear();
    listener.storedWhenCalled.clear();
    c.set(count);
    c.set(count);  // the same count again still tells the listeners
    EXPECT_EQ(c.get(), count) << c.key;
    EXPECT_EQ(PlayerDataManager::GetBoosterCount(c.type), count) << c.key;
    EXPECT_EQ(Store().GetInt(c.key), count) << c.key;
    const std::vector<std::pair<int, BoosterType>> expected = {{count, c.type}, {count, c.type}};
    EXPECT_EQ(listener.boosters, expected) << c.key;
    EXPECT_EQ(listener.storedWhenCalled, (std::vector<int>{count, count})) << c.key;
    ++count;
  }
  // Gold: read, add, write back, as the rewards do.
  listener.storedWhenCalled.clear();
  PlayerDataManager::SetGold(PlayerDataManager::Gold() + 5);
  PlayerDataManager::SetGold(PlayerDataManager::Gold() + 5);
  EXPECT_EQ(listener.gold, (std::vector<int>{5, 10}));
  EXPECT_EQ(listener.storedWhenCalled, (std::vector<int>{5, 10}));
  // Nonsense from a caller is never stored: counts do not go below 0, levels not below 1.
  PlayerDataManager::SetPowerHit(-3);
  PlayerDataManager::SetGold(-1);
  PlayerDataManager::SetLastOpenLevel(0);
  PlayerDataManager::SetLevelStars(2, 5);
  PlayerDataManager::SetLevelScore(2, -10);
  EXPECT_EQ(PlayerDataManager::PowerHit(), 0);
  EXPECT_EQ(Store().GetInt("PowerHit", -100), 0);
  EXPECT_EQ(PlayerDataManager::Gold(), 0);
  EXPECT_EQ(PlayerDataManager::LastOpenLevel(), 1);
  EXPECT_EQ(Store().GetInt("LevelStars2", -100), 3);
  EXPECT_EQ(Store().GetInt("LevelScore2", -100), 0);
  EXPECT_EQ(listener.gold.back(), 0);
  PlayerDataManager::BoosterCountChanged.Unsubscribe(&listener, &Listener::OnBoosterCount);
  PlayerDataManager::GoldChanged.Unsubscribe(&listener, &Listener::OnGold);
}

TEST_F(PlayerDataManagerTest, TheStarsOfAMapCountNoLevelBeyondTheNewestOpenOne) {
  const int stars[] = {3, 1, 2, 3, 2, 1};  // levels 1 to 6
  for (int level = 1; level <= 6; ++level) PlayerDataManager::SetLevelStars(level, stars[level - 1]);
  PlayerDataManager::SetLastOpenLevel(5);
  struct Case {
    int first, last, expected;
    const char* why;
  };
  const Case cases[] = {
      {1, 20, 3 + 1 + 2 + 3 + 2, "levels 1 to 5: level 6 lies beyond LastOpenLevel"},
      {1, 3, 3 + 1 + 2, "the map ends before LastOpenLevel"},
      {4, 10, 3 + 2, "a map starting at level 4"},
      {5, 5, 2, "a map of one level"},
      {6, 20, 0, "a map starting beyond LastOpenLevel"},
  };
  for (const Case& c : cases) EXPECT_EQ(PlayerDataManager::GetAllStars(c.first, c.last), c.expected) << c.why;
}

TEST_F(PlayerDataManagerTest, WithoutAStoreValuesAreTheDefaultsAndChangesLastForTheRun) {
  CloseStore();
  EXPECT_EQ(PlayerDataManager::LastOpenLevel(), 1);
  PlayerDataManager::SetGold(30);
  PlayerDataManager::SetLevelScore(1, 500);
  EXPECT_EQ(PlayerDataManager::Gold(), 30);           // the cache carries the run
  EXPECT_EQ(PlayerDataManager::GetLevelScore(1), 0);  // per-level values have nowhere to live
}

// Another program holds the file's write lock: the saved progress is read all the same, the run plays on
// with its changes kept aside, the file keeps what it had while the lock lasts, and the changes land once
// it has gone; nothing was lost, so nothing is said.
TEST_F(PlayerDataManagerTest, ALockedStoreStillGivesTheSavedProgressAndTakesTheChangesOnceItGoes) {
  PlayerDataManager::SetGold(120);
  PlayerDataManager::SetLastOpenLevel(7);
  PlayerDataManager::SetLevelScore(6, 3300);
  PlayerDataManager::SetLevelStars(6, 2);
  CloseStore();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

  OpenStore();
  PlayerDataManager::Reset();
  EXPECT_EQ(PlayerDataManager::Gold(), 120);
  EXPECT_EQ(PlayerDataManager::LastOpenLevel(), 7);
  EXPECT_EQ(PlayerDataManager::GetLevelScore(6), 3300);
  EXPECT_EQ(PlayerDataManager::GetLevelStars(6), 2);
  PlayerDataManager::SetGold(200);
  PlayerDataManager::SetLevelScore(6, 4000);
  EXPECT_EQ(PlayerDataManager::Gold(), 200);
  EXPECT_EQ(PlayerDataManager::GetLevelScore(6), 4000);
  EXPECT_TRUE(GameStore::Active().Problem().empty());
  {
    engine::SettingsStore reader(File());
    EXPECT_EQ(reader.GetInt("Gold"), 120);
  }

  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  OpenStore();
  PlayerDataManager::Reset();
  EXPECT_EQ(PlayerDataManager::Gold(), 200);
  EXPECT_EQ(PlayerDataManager::GetLevelScore(6), 4000);
  EXPECT_TRUE(GameStore::Active().Problem().empty());
}

// A value of nonsense in one cached key falls back to its default; the others load as saved.
TEST_F(PlayerDataManagerTest, NonsenseInOneKeyLeavesTheRestOfTheProgress) {
  Store().SetString("Gold", "a lot");
  Store().SetInt("LastOpenLevel", 12);
  Store().SetInt("LineDestroyers", -7);
  Store().SetInt("PowerHit", 4);
  Store().SetInt("LevelStars11", 3);
  EXPECT_EQ(PlayerDataManager::Gold(), 0);
  EXPECT_EQ(PlayerDataManager::LineDestroyers(), 0);
  EXPECT_EQ(PlayerDataManager::LastOpenLevel(), 12);
  EXPECT_EQ(PlayerDataManager::PowerHit(), 4);
  EXPECT_EQ(PlayerDataManager::GetLevelStars(11), 3);
  PlayerDataManager::SetGold(PlayerDataManager::Gold() + 5);
  EXPECT_EQ(Store().GetInt("Gold", -1), 5);  // the first write mends the key
}

}  // namespace
}  // namespace velvoria::testing
