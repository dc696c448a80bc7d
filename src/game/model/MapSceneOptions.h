#pragma once
// Two flags the game scene leaves for the next opening of the map, in memory only: a new level was just
// beaten (set by the level end when the completed level was the newest one), and the player asked to go
// on to the next level (set by the level-complete window). The map reads and clears both.

namespace velvoria {

class MapSceneOptions {
 public:
  static inline bool AfterNewLevelComplete = false;
  static inline bool ShowPlayWindow = false;

  // Both flags back to their start values (the map after reading them; tests).
  static void Reset() {
    AfterNewLevelComplete = false;
    ShowPlayWindow = false;
  }
};

}  // namespace velvoria
