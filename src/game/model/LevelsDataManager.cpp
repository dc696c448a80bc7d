/*
 * Loads level records through the resource loader and writes them back under its root. Reading
 * passes the resource's bytes to the codec; saving encodes first, so a level that cannot be
 * encoded leaves the disk untouched. The bytes then go to a temporary sibling that is renamed over
 * the level file, and the catalogue is told to forget that level.
 */
#include "game/model/LevelsDataManager.h"

#include <fstream>
#include <system_error>

#include "engine/assets/ResourceLoader.h"
#include "game/model/LevelCatalogue.h"
#include "game/model/LevelCodec.h"

namespace velvoria {

std::string LevelsDataManager::ResourceName(int level) {
  return "Levels/Level" + std::to_string(level);
}

// Unlike the resource name, this carries the extension: level 12 is loaded as "Levels/Level12" and
// saved as Levels/Level12.txt.
std::filesystem::path LevelsDataManager::SavePath(int level) {
  return engine::ResourceLoader::Default().Root() / "Levels" / ("Level" + std::to_string(level) + ".txt");
}

std::optional<LevelInfo> LevelsDataManager::GetLevelInfo(int level, MsnrbfError* error) {
  const auto bytes = engine::ResourceLoader::Default().LoadBytes(ResourceName(level));
  // Bytes that cannot be loaded leave error untouched; only a decoding failure fills it.
  if (!bytes) return std::nullopt;
  auto decoded = LevelCodec::Decode(*bytes);
  if (!decoded) {
    if (error != nullptr) *error = decoded.Error();
    return std::nullopt;
  }
  return std::move(decoded.Value());
}

bool LevelsDataManager::SaveLevelInfo(const LevelInfo& info, int level, std::string* error) {
  auto fail = [error](std::string message) {
    if (error != nullptr) *error = std::move(message);
    return false;
  };
  const auto encoded = LevelCodec::Encode(info);
  if (!encoded)
    return fail("cannot encode level " + std::to_string(level) + ": " + encoded.Error().Describe());
  const auto path = SavePath(level);
  std::error_code code;
  std::filesystem::create_directories(path.parent_path(), code);
  if (code) return fail("cannot create " + path.parent_path().string() + ": " + code.message());
  auto temporary = path;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return fail("cannot write " + temporary.string());
    const auto& bytes = encoded.Value();
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes buffered bytes, so a late write failure shows in the check below, before the
    // rename.
    out.close();
    if (!out) {
      std::filesystem::remove(temporary, code);
      return fail("cannot write " + temporary.string());
    }
  }
  std::filesystem::rename(temporary, path, code);
  LevelCatalogue::Default().Forget(level);
  if (code) {
    // Taken now because the remove below overwrites code.
    const auto reason = code.message();
    std::filesystem::remove(temporary, code);
    return fail("cannot replace " + path.string() + ": " + reason);
  }
  return true;
}

}  // namespace velvoria
