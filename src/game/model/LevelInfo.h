#pragma once
// One level's description as its data file holds it: thresholds, moves, mission, board size, the cell
// and start-item masks and the start-booster locks. Loaded by LevelsDataManager, read by the board at
// set-up, the map and the level windows; written by the level tool. Members are in stored order.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "game/model/CellInfo.h"
#include "game/model/Enums.h"
#include "game/model/IMissionInfo.h"
#include "game/model/ItemInfo.h"
#include "game/model/LevelMask.h"

namespace velvoria {

// The level record's member names in their declared order: the order of the stored record and of the
// level tool's JSON.
inline constexpr std::array<std::string_view, 19> kLevelInfoMemberNames = {"Level",
                                                                           "Star1",
                                                                           "Star2",
                                                                           "Star3",
                                                                           "Moves",
                                                                           "Mission",
                                                                           "MissionInfo",
                                                                           "MaxNumber",
                                                                           "BoardHeight",
                                                                           "BoardWidth",
                                                                           "CellsMask",
                                                                           "ItemsMask",
                                                                           "BackgrondIndex",
                                                                           "LevelHardnessRate",
                                                                           "LevelHardnessRateCount",
                                                                           "Hardness",
                                                                           "BombLineLocked",
                                                                           "CrossLocked",
                                                                           "ColorBombLocked"};

// The numbers a level may give as its MaxNumber, the highest number new stones carry; the level tool's
// validator and the board's set-up accept no other.
inline constexpr std::array<std::int32_t, 5> kAllowedMaxNumbers = {8, 16, 32, 64, 128};
constexpr bool IsAllowedMaxNumber(int number) {
  for (const auto allowed : kAllowedMaxNumbers) {
    if (number == allowed) return true;
  }
  return false;
}
// The allowed numbers as a message lists them: "8, 16, 32, 64 or 128".
std::string AllowedMaxNumbersText();

class LevelInfo {
 public:
  LevelInfo() = default;
  // Copies are deep: the copy owns its own mission record.
  LevelInfo(const LevelInfo& other);
  LevelInfo& operator=(const LevelInfo& other);
  LevelInfo(LevelInfo&&) noexcept = default;
  LevelInfo& operator=(LevelInfo&&) noexcept = default;
  ~LevelInfo() = default;

  std::int32_t Level = 0;
  std::int32_t Star1 = 0;
  std::int32_t Star2 = 0;
  std::int32_t Star3 = 0;
  std::int32_t Moves = 0;
  MissionType Mission = MissionType::NONE;
  // The mission's record, of the class that belongs to Mission; null for a level without mission.
  std::unique_ptr<IMissionInfo> MissionInfo;
  std::int32_t MaxNumber = 0;
  std::int32_t BoardHeight = 0;
  std::int32_t BoardWidth = 0;
  LevelMask<CellInfo> CellsMask;
  LevelMask<ItemInfo> ItemsMask;
  std::int32_t BackgrondIndex = 0;
  float LevelHardnessRate = 0.0f;
  std::int32_t LevelHardnessRateCount = 0;
  LevelHardness Hardness = LevelHardness::EASY;
  bool BombLineLocked = false;
  bool CrossLocked = false;
  bool ColorBombLocked = false;

  // Member-wise equality; mission records compare by class and members, the float by its bits.
  bool operator==(const LevelInfo& other) const;
};

}  // namespace velvoria
