/*
 * Folds each new rating into a stored average and count per level, so single ratings are not kept;
 * both values go through the GameStore active at the time of the call.
 */
#include "game/progress/LevelHardnessRating.h"

#include <limits>

#include "game/model/GameStore.h"

namespace velvoria {

float LevelHardnessRating::GetLevelHardness(int level) {
  return GameStore::Active().ReadFloat(StoreKeys::LevelHardness, level);
}

int LevelHardnessRating::GetRatesCount(int level) {
  return GameStore::Active().ReadInt(StoreKeys::HardnessRatesCount, level);
}

std::string LevelHardnessRating::RateLevelHardness(int level, int stars) {
  if (stars < 1 || stars > 5) return "a rating is 1 to 5 stars, not " + std::to_string(stars);
  const GameStore store = GameStore::Active();
  const int count = store.ReadInt(StoreKeys::HardnessRatesCount, level);
  const double average = store.ReadFloat(StoreKeys::LevelHardness, level);
  // One more rating would overflow the int count, so it is refused before anything is written.
  if (count == std::numeric_limits<int>::max())
    return "level " + std::to_string(level) + " has as many ratings as can be counted";
  // The old average times its count restores the sum: 4.0 from 2 ratings plus 1 star gives (8 + 1)
  // / 3 = 3.0.
  store.WriteFloat(StoreKeys::LevelHardness, level,
                   static_cast<float>((average * count + stars) / (count + 1)));
  store.WriteInt(StoreKeys::HardnessRatesCount, level, count + 1);
  return store.Problem();
}

void LevelHardnessRating::ResetLevelHardness(int level) {
  const GameStore store = GameStore::Active();
  store.WriteFloat(StoreKeys::LevelHardness, level, 0.0f);
  store.WriteInt(StoreKeys::HardnessRatesCount, level, 0);
}

}  // namespace velvoria
