#include "game/progress/LevelHardnessRating.h"

#include <limits>

#include "game/model/GameStore.h"

namespace velvoria {

float LevelHardnessRating::GetLevelHardness(int level) {
  return GameStore::Active().GetFloat(StoreKeys::LevelHardness, level);
}

int LevelHardnessRating::GetRatesCount(int level) {
  return GameStore::Active().GetInt(StoreKeys::HardnessRatesCount, level);
}

std::string LevelHardnessRating::RateLevelHardness(int level, int stars) {
  if (stars < 1 || stars > 5) return "a rating is 1 to 5 stars, not " + std::to_string(stars);
  const GameStore store = GameStore::Active();
  const int count = store.GetInt(StoreKeys::HardnessRatesCount, level);
  const double average = store.GetFloat(StoreKeys::LevelHardness, level);
  if (count == std::numeric_limits<int>::max())
    return "level " + std::to_string(level) + " has as many ratings as can be counted";
  store.SetFloat(StoreKeys::LevelHardness, level,
                 static_cast<float>((average * count + stars) / (count + 1)));
  store.SetInt(StoreKeys::HardnessRatesCount, level, count + 1);
  return store.Problem();
}

void LevelHardnessRating::ResetLevelHardness(int level) {
  const GameStore store = GameStore::Active();
  store.SetFloat(StoreKeys::LevelHardness, level, 0.0f);
  store.SetInt(StoreKeys::HardnessRatesCount, level, 0);
}

}  // namespace velvoria
