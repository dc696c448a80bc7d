/*
 * Passes the level to play to and from the active GameStore under StoreKeys::PlayLevel.
 */
#include "game/model/LevelOptions.h"

#include "game/model/GameStore.h"

namespace velvoria {

int LevelOptions::Level() {
  return GameStore::Active().ReadInt(StoreKeys::PlayLevel);
}

void LevelOptions::SetLevel(int level) {
  GameStore::Active().WriteInt(StoreKeys::PlayLevel, level);
}

}  // namespace velvoria
