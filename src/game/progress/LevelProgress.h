#pragma once
// The board's door to the player's progress: what the first move of a level pays (the picked start
// boosters and a life), what a won level settles and stores (best score, stars, the next level
// unlocked), and the stored values the board shows. The board owns one; behind it stand
// PlayerDataManager and the LifesManager instance. Quest counts leave through addQuestCount.

#include <functional>
#include <string>

#include "game/model/Enums.h"
#include "game/model/LevelInfo.h"

namespace velvoria {

class LevelProgress {
 public:
  // At the first move of `level`: each start booster picked in LevelOptions whose lock flag in the
  // level (BombLineLocked, CrossLocked, ColorBombLocked) is not set costs one owned booster of its kind
  // (none when none is owned); then LifesManager reserves a life.
  void PayForLevelStart(const LevelInfo& level);

  // A level resumed after the game was interrupted: its life stays reserved (nothing is paid again).
  void ResumeLevel();

  // One in-level booster of `type` used up: the stock goes down by one.
  static void SpendBooster(BoosterType type);

  // At the start of a won level's finale: the life reserved at the first move is not taken.
  void OnLevelComplete();
  // Once, at the end of a won level's finale, after the last bonus has scored: `stars` (1 to 3, see
  // StarsOfScore) are those of `score`.
  //  - A score above the stored best score becomes the best score, and stars above the stored stars
  //    become the stored stars, their rise counted to the quest GetStars. A result that does not beat
  //    the best score changes neither, except that a level's first win always stores its stars (a win
  //    with 0 points would otherwise leave the level looking never completed).
  //  - When the level is LastOpenLevel (the newest one, beaten for the first time): the quests
  //    CompleteLevels (1) and GetScorePoints (the score) are counted, MapSceneOptions's
  //    AfterNewLevelComplete is set and LastOpenLevel grows by one. Any other level leaves them alone.
  //  - A daily level (LevelOptions::DailyLevelDate set) stores its result under its date instead
  //    (DailyResults) and changes nothing of the numbered levels.
  void StoreResult(int levelNumber, int score, int stars);
  // The stars of a winning score: 3 from the level's Star3 on, else 2 from Star2, else 1.
  static int StarsOfScore(const LevelInfo& level, int score);

  // Reads: the highest unlocked level; a level's stored best score and stars (0 and 0 before its first
  // win); the lives the player has now.
  static int LastOpenLevel();
  static int LevelScore(int level);
  static int LevelStars(int level);
  static int Lives();
  // What --dump-json adds to the board: "lastOpenLevel", "levelScore", "levelStars" and "lives".
  struct Snapshot {
    int lastOpenLevel = 1;
    int levelScore = 0;
    int levelStars = 0;
    int lives = 0;
  };
  static Snapshot Read(int levelNumber);
  // The same as the board's JSON writes them, ready to follow its other keys after a ", ":
  // "\"lastOpenLevel\": 2, \"levelScore\": 450, \"levelStars\": 1, \"lives\": 4".
  static std::string JsonFields(int levelNumber);

  // Where the level end's quest counts go (type, count): the board points it at its own quest
  // reporting, which the daily quests fill in. Counts are dropped while it is empty.
  std::function<void(QuestType, int)> addQuestCount;

 private:
  void AddQuestCount(QuestType type, int count) const;
};

}  // namespace velvoria
