#pragma once
// What the map tells the game scene: the level to play (kept in the settings store as "PlayLevel", so it
// survives restarts) and the three start boosters picked in the play window (in memory only). Written by
// the map and start scenes, read by the board and the game screen.

#include "game/model/StoreKeys.h"

namespace velvoria {

class LevelOptions {
 public:
  // The level to play: reads "PlayLevel" from the active settings store, 1 when it is unset, not a
  // level number (below 1) or when no store is active. Not cached: every read goes to the store.
  static int Level();
  // Writes "PlayLevel" to the active settings store; does nothing when no store is active.
  static void SetLevel(int level);

  // The daily level's date (its number, 20270104) while it is the level to play; 0 for a numbered
  // level. Set by the map's daily button, cleared by its level buttons; in memory only, so PlayLevel
  // and LastOpenLevel stay those of the numbered levels.
  static inline int DailyLevelDate = 0;

  // Start boosters picked for the next level; false at program start.
  static inline bool LineDestroyerBooster = false;
  static inline bool CrossDestroyerBooster = false;
  static inline bool ColorBombBooster = false;

  // The settings-store key of Level (its entry in StoreKeys.h).
  static constexpr const char* kPlayLevelKey = StoreKeys::PlayLevel.name.data();
};

}  // namespace velvoria
