/*
 * Turns goal slots into done/target pairs for the two level-end windows. Both functions read the
 * level's record through MissionSlotsOf; the progress rows read the board's remaining counts the
 * same way, so slot k means the same target in both arrays and the two can be subtracted.
 */
#include "game/ui/LevelEndMissions.h"

namespace velvoria {

std::array<std::optional<MissionTarget>, 3> CompletedMissionSlots(const LevelInfo& level, int boardScore,
                                                                  const MissionSprites& sprites) {
  std::array<std::optional<MissionTarget>, 3> slots;
  const IMissionInfo* mission = level.MissionInfo.get();
  const std::array<MissionSlot, 3> goals = MissionSlotsOf(mission, level.Star1, sprites);
  for (int k = 0; k < 3; ++k) {
    if (!goals[k].shown) continue;
    // A goal of 20 gives 20/20; without a mission, a score of 900 against a first star of 500
    // gives 900/500.
    slots[k] = MissionTarget{goals[k].sprite, mission ? goals[k].count : boardScore, goals[k].count};
  }
  return slots;
}

std::vector<MissionTarget> MissionProgressRows(const LevelInfo& level, MissionType currentType,
                                               const IMissionInfo* current, int boardScore,
                                               const MissionSprites& sprites) {
  const IMissionInfo* target = level.MissionInfo.get();
  std::vector<MissionTarget> rows;
  // The null tests stand before the Type calls, which dereference both records.
  if (currentType == MissionType::NONE || !target || !current || target->Type() != current->Type() ||
      target->Type() != currentType) {
    rows.push_back({sprites.starMissionSprite, boardScore, level.Star1});
    return rows;
  }
  const std::array<MissionSlot, 3> goals = MissionSlotsOf(target, level.Star1, sprites);
  const std::array<MissionSlot, 3> left = MissionSlotsOf(current, level.Star1, sprites);
  int order[] = {0, 1, 2};
  // The out-of-moves window names line destroyers before bombs.
  if (currentType == MissionType::COLLECT_BOOSTERS) std::swap(order[0], order[1]);
  for (int k : order)
    if (goals[k].shown && goals[k].count > 0)
      rows.push_back({goals[k].sprite, goals[k].count - left[k].count, goals[k].count});
  return rows;
}

}  // namespace velvoria
