#pragma once
// The player's inventory and progress, shared by every scene: gold, the eight booster counts, the
// highest unlocked level and four flags of windows the map has opened on its own (cached: loaded from
// the settings store at the first use of any of them, then the truth, written back by every setter),
// and the best score and stars of each level and the stars reward claimed per map (read and written in
// the store on every call). A static class on the running game's store; the app drops the cache when it
// opens another store, and so do tests between cases (Reset).

#include <array>

#include "game/model/Enums.h"
#include "game/model/GameEvent.h"

namespace velvoria {

class PlayerDataManager {
 public:
  // Booster counts. Each setter caches the count, writes its key, then raises BoosterCountChanged with
  // the new count (also when it did not change). Counts have no upper bound; a negative count is stored
  // as 0. Callers change a count by reading it and writing it back; spenders test for a positive count.
  static int AdditionalMoves() { return GetBoosterCount(BoosterType::ADDITIONLA_MOVES); }
  static void SetAdditionalMoves(int count) { SetBoosterCount(BoosterType::ADDITIONLA_MOVES, count); }
  static int PowerHit() { return GetBoosterCount(BoosterType::POWER_HIT); }
  static void SetPowerHit(int count) { SetBoosterCount(BoosterType::POWER_HIT, count); }
  static int Replace() { return GetBoosterCount(BoosterType::REPLACE); }
  static void SetReplace(int count) { SetBoosterCount(BoosterType::REPLACE, count); }
  static int DestroyOneType() { return GetBoosterCount(BoosterType::DESTROY_ONE_TYPE); }
  static void SetDestroyOneType(int count) { SetBoosterCount(BoosterType::DESTROY_ONE_TYPE, count); }
  static int MergeOneType() { return GetBoosterCount(BoosterType::MERGE_ONE_TYPE); }
  static void SetMergeOneType(int count) { SetBoosterCount(BoosterType::MERGE_ONE_TYPE, count); }
  static int LineDestroyers() { return GetBoosterCount(BoosterType::LINE_DESTROYERS); }
  static void SetLineDestroyers(int count) { SetBoosterCount(BoosterType::LINE_DESTROYERS, count); }
  static int CrossDestroyer() { return GetBoosterCount(BoosterType::CROSSDESTROYER); }
  static void SetCrossDestroyer(int count) { SetBoosterCount(BoosterType::CROSSDESTROYER, count); }
  static int ColorBomb() { return GetBoosterCount(BoosterType::COLOR_BOMB); }
  static void SetColorBomb(int count) { SetBoosterCount(BoosterType::COLOR_BOMB, count); }
  // The same counts by type; a value outside BoosterType reads 0 and is not written.
  static int GetBoosterCount(BoosterType type);
  // The store key of a booster's count ("PowerHit"); empty for a value outside BoosterType.
  static std::string_view BoosterKey(BoosterType type);
  static void SetBoosterCount(BoosterType type, int count);

  // Gold: the setter raises GoldChanged after the write; negative gold is stored as 0.
  static int Gold();
  static void SetGold(int gold);
  // The highest unlocked level (1 on a fresh install); every level up to it can be played. A level
  // below 1 is stored as 1. No event.
  static int LastOpenLevel();
  static void SetLastOpenLevel(int level);
  // Flags of the map's own windows and of the rating dialog. No events.
  static bool GameRated();
  static void SetGameRated(bool rated);
  static bool VideoPanelShown();
  static void SetVideoPanelShown(bool shown);
  static bool StarsRewardWindowShown();
  static void SetStarsRewardWindowShown(bool shown);
  static bool ShopWindowShown();
  static void SetShopWindowShown(bool shown);

  // Per level and per map, not cached. Scores below 0 are stored as 0, stars are brought into 0..3.
  // Keeping a best score and stars that only grow is the level end's task (LevelProgress).
  static int GetLevelScore(int level);
  static void SetLevelScore(int level, int score);
  static int GetLevelStars(int level);
  static void SetLevelStars(int level, int stars);
  static int GetLastClaimedReward(int map);
  static void SetLastClaimedReward(int map, int stars);
  // The stars collected on a map whose levels run from firstLevel to lastLevel: the sum of the levels'
  // stars from firstLevel on, up to lastLevel and never beyond LastOpenLevel (0 when the map starts
  // beyond it). The map's layout record supplies the two numbers.
  static int GetAllStars(int firstLevel, int lastLevel);

  // Events, raised synchronously after the store write, so a listener reading the store sees the value.
  static inline GameEvent<int> GoldChanged;
  static inline GameEvent<int, BoosterType> BoosterCountChanged;

  // Forgets the cached values: the next use loads them from the active store again.
  static void Reset();
  // Drops every listener of both events (tests).
  static void RemoveAllListeners();

 private:
  struct Cache {
    bool loaded = false;
    std::array<int, 8> boosters{};  // additionalMoves to colorBomb, in BoosterType order
    int gold = 0;
    int lastOpenLevel = 1;
    bool gameRated = false;
    bool videoPanelShown = false;
    bool starsRewardWindowShown = false;
    bool shopWindowShown = false;
  };
  static Cache& Loaded();
  static Cache cache_;
};

}  // namespace velvoria
