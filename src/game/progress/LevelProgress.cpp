/*
 * Settles what a level costs at its first move and what a win brings at its end. It holds no
 * progress itself: values are read from and written to PlayerDataManager, LifesManager or the
 * active GameStore on each call. A played level goes through PayForLevelStart or ResumeLevel, then
 * OnLevelComplete, then StoreResult. LifesManager's instance may be null, in which case the life
 * steps are skipped.
 */
#include "game/progress/LevelProgress.h"

#include <algorithm>

#include "game/daily/DailyResults.h"
#include "game/model/GameStore.h"
#include "game/model/LevelOptions.h"
#include "game/model/MapSceneOptions.h"
#include "game/progress/LifesManager.h"
#include "game/progress/PlayerDataManager.h"

namespace velvoria {

void LevelProgress::PayForLevelStart(const LevelInfo& level) {
  struct StartBooster {
    bool picked;
    bool locked;
    BoosterType type;
  };
  // The level's start is one commit: the start boosters and the life paid together.
  const GameStore::Action action(GameStore::Active());
  const StartBooster boosters[] = {
      {LevelOptions::LineDestroyerBooster, level.BombLineLocked, BoosterType::LINE_DESTROYERS},
      {LevelOptions::CrossDestroyerBooster, level.CrossLocked, BoosterType::CROSSDESTROYER},
      {LevelOptions::ColorBombBooster, level.ColorBombLocked, BoosterType::COLOR_BOMB},
  };
  for (const StartBooster& booster : boosters) {
    if (!booster.picked || booster.locked) continue;
    const int owned = PlayerDataManager::GetBoosterCount(booster.type);
    // A picked booster with no stock costs nothing, so the count never goes below zero here.
    if (owned > 0) PlayerDataManager::SetBoosterCount(booster.type, owned - 1);
  }
  if (LifesManager::Instance) LifesManager::Instance->SpendLifeAtLevelStart();
}

// Calling this for a life already reserved costs no second one: the call sets the reservation flag
// again and, with full lives, restarts the regeneration period. The count itself falls only when
// the level is lost.
void LevelProgress::ResumeLevel() {
  if (LifesManager::Instance) LifesManager::Instance->SpendLifeAtLevelStart();
}

void LevelProgress::OnLevelComplete() {
  if (LifesManager::Instance) LifesManager::Instance->OnLevelComplete();
}

void LevelProgress::StoreResult(int levelNumber, int score, int stars) {
  // A win is worth at least one star, so zero stored stars can only mean a level not yet won,
  // which firstWin below relies on.
  stars = std::clamp(stars, 1, 3);
  score = std::max(score, 0);
  // A daily level keeps its result under its date and unlocks nothing.
  if (LevelOptions::DailyLevelDate != 0) {
    // A number that gives no date stores nothing, and the return below still keeps the numbered
    // levels untouched.
    if (const auto date = DailyDate::FromNumber(LevelOptions::DailyLevelDate))
      DailyResults(GameStore::Active()).StoreResult(*date, score, stars);
    return;
  }
  // The result is one commit: best score, stars, the next level and the quest counts, or none of them.
  const GameStore::Action action(GameStore::Active());
  // Both old values are read before any write, since firstWin and the rise in stars are measured
  // against them.
  const int storedScore = PlayerDataManager::GetLevelScore(levelNumber);
  const int storedStars = PlayerDataManager::GetLevelStars(levelNumber);
  const bool firstWin = storedStars == 0;
  if (score > storedScore || firstWin) {
    if (score > storedScore) PlayerDataManager::SetLevelScore(levelNumber, score);
    // With 300 points and 1 star stored, a win of 800 points and 3 stars counts 2 to GetStars and
    // stores 3.
    if (stars > storedStars) {
      AddQuestCount(QuestType::GetStars, stars - storedStars);
      PlayerDataManager::SetLevelStars(levelNumber, stars);
    }
  }
  const int lastOpenLevel = PlayerDataManager::LastOpenLevel();
  if (levelNumber == lastOpenLevel) {
    AddQuestCount(QuestType::CompleteLevels, 1);
    AddQuestCount(QuestType::GetScorePoints, score);
    MapSceneOptions::AfterNewLevelComplete = true;
    // The number stops at the key's highest value.
    if (lastOpenLevel < StoreKeys::LastOpenLevel.highest)
      PlayerDataManager::SetLastOpenLevel(lastOpenLevel + 1);
  }
}

// The higher threshold is tested first. With Star2 at 500 and Star3 at 900, a score of 899 gives 2
// and 900 gives 3.
int LevelProgress::StarsOfScore(const LevelInfo& level, int score) {
  if (score >= level.Star3) return 3;
  if (score >= level.Star2) return 2;
  return 1;
}

int LevelProgress::LastOpenLevel() {
  return PlayerDataManager::LastOpenLevel();
}

int LevelProgress::LevelScore(int level) {
  return PlayerDataManager::GetLevelScore(level);
}

int LevelProgress::LevelStars(int level) {
  return PlayerDataManager::GetLevelStars(level);
}

int LevelProgress::Lives() {
  if (LifesManager::Instance) return LifesManager::Instance->Lifes();
  return GameStore::Active().ReadInt(StoreKeys::Lifes);
}

LevelProgress::Snapshot LevelProgress::Read(int levelNumber) {
  Snapshot snapshot;
  snapshot.lastOpenLevel = LastOpenLevel();
  snapshot.levelScore = LevelScore(levelNumber);
  snapshot.levelStars = LevelStars(levelNumber);
  snapshot.lives = Lives();
  return snapshot;
}

std::string LevelProgress::JsonFields(int levelNumber) {
  const Snapshot snapshot = Read(levelNumber);
  return "\"lastOpenLevel\": " + std::to_string(snapshot.lastOpenLevel) +
         ", \"levelScore\": " + std::to_string(snapshot.levelScore) +
         ", \"levelStars\": " + std::to_string(snapshot.levelStars) +
         ", \"lives\": " + std::to_string(snapshot.lives);
}

// Calling an empty std::function throws, hence the test.
void LevelProgress::AddQuestCount(QuestType type, int count) const {
  if (addQuestCount) addQuestCount(type, count);
}

void LevelProgress::SpendBooster(BoosterType type) {
  PlayerDataManager::SetBoosterCount(type, PlayerDataManager::GetBoosterCount(type) - 1);
}

}  // namespace velvoria
