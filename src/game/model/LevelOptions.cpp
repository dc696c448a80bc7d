#include "game/model/LevelOptions.h"

#include "engine/store/SettingsStore.h"

namespace velvoria {

int LevelOptions::Level() {
  const auto* store = engine::SettingsStore::Active();
  if (store == nullptr) return 1;
  return store->GetInt(kPlayLevelKey, 1);
}

void LevelOptions::SetLevel(int level) {
  auto* store = engine::SettingsStore::Active();
  if (store == nullptr) return;
  store->SetInt(kPlayLevelKey, level);
}

}  // namespace velvoria
