#pragma once
// Checks a level record for what the game relies on: board and mask sizes, MaxNumber, stone numbers,
// the mission record, thresholds, moves, a playable board and the mission's targets on it. Used by
// `velvoria-levels validate` and by the build, which refuses to ship a level with problems.

#include <string>
#include <vector>

#include "game/model/LevelInfo.h"

namespace velvoria {

class LevelValidator {
 public:
  // One line per problem; empty when the level is fine.
  static std::vector<std::string> Check(const LevelInfo& info);
};

}  // namespace velvoria
