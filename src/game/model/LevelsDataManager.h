#pragma once
// Loads level records from the game's data ("Levels/Level7" is data/Levels/Level7.txt) and, for the level
// tool, saves them there. Used by the board at set-up, the map's level buttons, the play window, the
// level windows and the hardness panel.

#include <filesystem>
#include <optional>
#include <string>

#include "game/model/LevelInfo.h"
#include "game/msnrbf/MsnrbfGraph.h"

namespace velvoria {

class LevelsDataManager {
 public:
  // The record of a level, read through the default resource loader. None when the level has no data
  // file (and *error is left alone); none with *error set when the file exists but cannot be decoded.
  static std::optional<LevelInfo> GetLevelInfo(int level, MsnrbfError* error = nullptr);

  // Encodes `info` and writes it as the level's data file under the default resource root, replacing any
  // existing file. The new file is written beside the old one and renamed over it, so a failure leaves
  // the old file whole. False with *error set on failure.
  static bool SaveLevelInfo(const LevelInfo& info, int level, std::string* error = nullptr);

  // "Levels/Level" followed by the level number in decimal.
  static std::string ResourceName(int level);
  // Where SaveLevelInfo writes: <resource root>/Levels/Level<level>.txt.
  static std::filesystem::path SavePath(int level);
};

}  // namespace velvoria
