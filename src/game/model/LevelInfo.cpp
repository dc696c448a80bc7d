/*
 * Copies and compares whole level records, and words the list of allowed highest numbers. A record
 * owns its mission object through a unique_ptr, so the copy constructor clones that object and
 * copy assignment goes through the constructor. Both the constructor's list and the comparison
 * name the members by hand: one added to the class must be added to each.
 */
#include "game/model/LevelInfo.h"

#include <bit>

namespace velvoria {

std::string AllowedMaxNumbersText() {
  std::string text;
  for (std::size_t i = 0; i < kAllowedMaxNumbers.size(); ++i) {
    // The last number is joined with " or ", those between with ", ": of the five, i = 4 adds " or
    // " before 128.
    if (i > 0) text += i + 1 == kAllowedMaxNumbers.size() ? " or " : ", ";
    text += std::to_string(kAllowedMaxNumbers[i]);
  }
  return text;
}

LevelInfo::LevelInfo(const LevelInfo& other)
    : Level(other.Level),
      Star1(other.Star1),
      Star2(other.Star2),
      Star3(other.Star3),
      Moves(other.Moves),
      Mission(other.Mission),
      MissionInfo(other.MissionInfo ? other.MissionInfo->Clone() : nullptr),
      MaxNumber(other.MaxNumber),
      BoardHeight(other.BoardHeight),
      BoardWidth(other.BoardWidth),
      CellsMask(other.CellsMask),
      ItemsMask(other.ItemsMask),
      BackgrondIndex(other.BackgrondIndex),
      LevelHardnessRate(other.LevelHardnessRate),
      LevelHardnessRateCount(other.LevelHardnessRateCount),
      Hardness(other.Hardness),
      BombLineLocked(other.BombLineLocked),
      CrossLocked(other.CrossLocked),
      ColorBombLocked(other.ColorBombLocked) {}

LevelInfo& LevelInfo::operator=(const LevelInfo& other) {
  // The full copy is built first and then moved in, so an exception while copying leaves this
  // record unchanged.
  if (this != &other) *this = LevelInfo(other);
  return *this;
}

bool LevelInfo::operator==(const LevelInfo& other) const {
  const bool missionsEqual = (!MissionInfo && !other.MissionInfo) ||
                             (MissionInfo && other.MissionInfo && MissionInfo->Equals(*other.MissionInfo));
  // Comparing bits makes a NaN rate equal to the same NaN and tells 0.0 from -0.0.
  return Level == other.Level && Star1 == other.Star1 && Star2 == other.Star2 && Star3 == other.Star3 &&
         Moves == other.Moves && Mission == other.Mission && missionsEqual && MaxNumber == other.MaxNumber &&
         BoardHeight == other.BoardHeight && BoardWidth == other.BoardWidth && CellsMask == other.CellsMask &&
         ItemsMask == other.ItemsMask && BackgrondIndex == other.BackgrondIndex &&
         std::bit_cast<std::uint32_t>(LevelHardnessRate) ==
             std::bit_cast<std::uint32_t>(other.LevelHardnessRate) &&
         LevelHardnessRateCount == other.LevelHardnessRateCount && Hardness == other.Hardness &&
         BombLineLocked == other.BombLineLocked && CrossLocked == other.CrossLocked &&
         ColorBombLocked == other.ColorBombLocked;
}

}  // namespace velvoria
