#include "game/model/LevelOptions.h"

#include "game/model/GameStore.h"

namespace velvoria {

int LevelOptions::Level() {
  return GameStore::Active().GetInt(StoreKeys::PlayLevel);
}

void LevelOptions::SetLevel(int level) {
  GameStore::Active().SetInt(StoreKeys::PlayLevel, level);
}

}  // namespace velvoria
