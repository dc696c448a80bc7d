/*
 * Serves gold, boosters, the open level and the window flags from one static cache, filled as a
 * whole by Loaded() on first use. A cached setter brings its number into the key's range, changes
 * the cache, writes the active store and, for gold and boosters, raises its event last. Scores,
 * stars and claimed rewards bypass the cache. Since the cache doesn't notice a change of store,
 * Reset has to follow one, or old values would be read while writes go to the new store.
 */
#include "game/progress/PlayerDataManager.h"

#include <algorithm>

#include "game/model/GameStore.h"

namespace velvoria {

namespace {

// The booster keys in BoosterType order, the order of loading and of the booster-count event.
constexpr std::array<const StoreKey*, 8> kBoosterKeys = {
    &StoreKeys::AdditionalMoves, &StoreKeys::PowerHit,     &StoreKeys::Replace,
    &StoreKeys::DestroyOneType,  &StoreKeys::MergeOneType, &StoreKeys::LineDestroyers,
    &StoreKeys::CrossDestroyer,  &StoreKeys::ColorBomb,
};

// Guards the by-type methods before they index the key table or the cached counts. The bound is
// the table's size, so with eight keys the values 0 to 7 pass.
bool IsBooster(BoosterType type) {
  return static_cast<int>(type) >= 0 && static_cast<std::size_t>(type) < kBoosterKeys.size();
}

}  // namespace

PlayerDataManager::Cache PlayerDataManager::cache_;

// Cached getters and setters all come through here, so even a setter called first loads the other
// values before it replaces its own.
PlayerDataManager::Cache& PlayerDataManager::Loaded() {
  if (cache_.loaded) return cache_;
  const GameStore store = GameStore::Active();
  for (std::size_t i = 0; i < kBoosterKeys.size(); ++i) cache_.boosters[i] = store.ReadInt(*kBoosterKeys[i]);
  cache_.gold = store.ReadInt(StoreKeys::Gold);
  cache_.lastOpenLevel = store.ReadInt(StoreKeys::LastOpenLevel);
  cache_.gameRated = store.ReadFlag(StoreKeys::GameRated);
  cache_.videoPanelShown = store.ReadFlag(StoreKeys::VideoPanelShown);
  cache_.starsRewardWindowShown = store.ReadFlag(StoreKeys::StarsRewardWindowShown);
  cache_.shopWindowShown = store.ReadFlag(StoreKeys::ShopWindowShown);
  // Set after the last read, so the flag stands for a completely filled cache.
  cache_.loaded = true;
  return cache_;
}

std::string_view PlayerDataManager::BoosterKey(BoosterType type) {
  return IsBooster(type) ? kBoosterKeys[static_cast<std::size_t>(type)]->name : std::string_view();
}

int PlayerDataManager::GetBoosterCount(BoosterType type) {
  if (!IsBooster(type)) return 0;
  return Loaded().boosters[static_cast<std::size_t>(type)];
}

void PlayerDataManager::SetBoosterCount(BoosterType type, int count) {
  if (!IsBooster(type)) return;
  const StoreKey& key = *kBoosterKeys[static_cast<std::size_t>(type)];
  // Bounded before it is cached, so that cache, store and listeners get the same number: a count
  // of -2 becomes 0 in all three.
  count = static_cast<int>(key.Bounded(count));
  Loaded().boosters[static_cast<std::size_t>(type)] = count;
  GameStore::Active().WriteInt(key, count);
  // Raised last, so a listener that calls GetBoosterCount already gets the new count.
  BoosterCountChanged.Raise(count, type);
}

int PlayerDataManager::Gold() {
  return Loaded().gold;
}

void PlayerDataManager::SetGold(int gold) {
  gold = static_cast<int>(StoreKeys::Gold.Bounded(gold));
  Loaded().gold = gold;
  GameStore::Active().WriteInt(StoreKeys::Gold, gold);
  GoldChanged.Raise(gold);
}

int PlayerDataManager::LastOpenLevel() {
  return Loaded().lastOpenLevel;
}

void PlayerDataManager::SetLastOpenLevel(int level) {
  // A level of 0 becomes 1 here. GetAllStars relies on the cached value as its upper limit.
  level = static_cast<int>(StoreKeys::LastOpenLevel.Bounded(level));
  Loaded().lastOpenLevel = level;
  GameStore::Active().WriteInt(StoreKeys::LastOpenLevel, level);
}

bool PlayerDataManager::GameRated() {
  return Loaded().gameRated;
}
void PlayerDataManager::SetGameRated(bool rated) {
  Loaded().gameRated = rated;
  GameStore::Active().WriteFlag(StoreKeys::GameRated, rated);
}
bool PlayerDataManager::VideoPanelShown() {
  return Loaded().videoPanelShown;
}
void PlayerDataManager::SetVideoPanelShown(bool shown) {
  Loaded().videoPanelShown = shown;
  GameStore::Active().WriteFlag(StoreKeys::VideoPanelShown, shown);
}
bool PlayerDataManager::StarsRewardWindowShown() {
  return Loaded().starsRewardWindowShown;
}
void PlayerDataManager::SetStarsRewardWindowShown(bool shown) {
  Loaded().starsRewardWindowShown = shown;
  GameStore::Active().WriteFlag(StoreKeys::StarsRewardWindowShown, shown);
}
bool PlayerDataManager::ShopWindowShown() {
  return Loaded().shopWindowShown;
}
void PlayerDataManager::SetShopWindowShown(bool shown) {
  Loaded().shopWindowShown = shown;
  GameStore::Active().WriteFlag(StoreKeys::ShopWindowShown, shown);
}

int PlayerDataManager::GetLevelScore(int level) {
  return GameStore::Active().ReadInt(StoreKeys::LevelScore, level);
}
void PlayerDataManager::SetLevelScore(int level, int score) {
  GameStore::Active().WriteInt(StoreKeys::LevelScore, level, score);
}
int PlayerDataManager::GetLevelStars(int level) {
  return GameStore::Active().ReadInt(StoreKeys::LevelStars, level);
}
void PlayerDataManager::SetLevelStars(int level, int stars) {
  GameStore::Active().WriteInt(StoreKeys::LevelStars, level, stars);
}
int PlayerDataManager::GetLastClaimedReward(int map) {
  return GameStore::Active().ReadInt(StoreKeys::LastClaimedReward, map);
}
void PlayerDataManager::SetLastClaimedReward(int map, int stars) {
  GameStore::Active().WriteInt(StoreKeys::LastClaimedReward, map, stars);
}

int PlayerDataManager::GetAllStars(int firstLevel, int lastLevel) {
  // For levels 21 to 40 with level 25 open, this sums 21 to 25; with level 10 open, the loop
  // doesn't run and the sum is 0. The wide counter can step past the largest int without
  // overflowing.
  const long long last = std::min(lastLevel, LastOpenLevel());
  int stars = 0;
  for (long long level = firstLevel; level <= last; ++level) stars += GetLevelStars(static_cast<int>(level));
  return stars;
}

void PlayerDataManager::Reset() {
  // Replaces the values and the loaded flag together. Nothing is written and no event is raised;
  // listeners stay registered.
  cache_ = Cache{};
}

void PlayerDataManager::RemoveAllListeners() {
  GoldChanged.Clear();
  BoosterCountChanged.Clear();
}

}  // namespace velvoria
