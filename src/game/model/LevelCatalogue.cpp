/*
 * Caches decoded levels by number, failures included, so that a level without a readable file
 * isn't tried again on each request. Find drops the whole cache when the resource root has
 * changed, and map nodes don't move, so returned pointers survive later insertions.
 */
#include "game/model/LevelCatalogue.h"

#include "engine/assets/ResourceLoader.h"
#include "game/model/LevelsDataManager.h"

namespace velvoria {

LevelCatalogue& LevelCatalogue::Default() {
  static LevelCatalogue catalogue;
  return catalogue;
}

const LevelInfo* LevelCatalogue::Find(int level, MsnrbfError* error) {
  const std::filesystem::path& root = engine::ResourceLoader::Default().Root();
  if (root != root_) {
    levels_.clear();
    root_ = root;
  }
  auto found = levels_.find(level);
  if (found == levels_.end()) {
    Entry entry;
    MsnrbfError problem;
    // An offset no real error would carry marks "no error reported". If it is still there after a
    // failed read, the level has no file, and no error is kept.
    problem.offset = static_cast<std::size_t>(-1);
    entry.info = LevelsDataManager::GetLevelInfo(level, &problem);
    if (!entry.info && problem.offset != static_cast<std::size_t>(-1)) entry.error = problem;
    found = levels_.emplace(level, std::move(entry)).first;
  }
  if (found->second.error && error != nullptr) *error = *found->second.error;
  return found->second.info ? &*found->second.info : nullptr;
}

std::optional<LevelHardness> LevelCatalogue::Hardness(int level) {
  const LevelInfo* info = Find(level);
  return info ? std::optional<LevelHardness>(info->Hardness) : std::nullopt;
}

void LevelCatalogue::Forget(int level) {
  levels_.erase(level);
}

void LevelCatalogue::ForgetAll() {
  levels_.clear();
}

}  // namespace velvoria
