#pragma once
// What the level-end windows show of a level's mission, from the goal slots of its record
// (MissionSlots.h): the level-complete window shows the mission achieved in three fixed slots (a slot
// without a target hidden); the out-of-moves window lists how far each target got (target less what is
// still to do, of the target).

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "game/model/IMissionInfo.h"
#include "game/model/LevelInfo.h"
#include "game/ui/MissionSlots.h"

namespace velvoria {

// One target: its picture, how much of it is done and the whole of it ("done/target").
struct MissionTarget {
  std::string sprite;
  int done = 0;
  int target = 0;

  std::string Text() const { return std::to_string(done) + "/" + std::to_string(target); }
  bool Complete() const { return done >= target; }
};

// The three slots of the level-complete window for `level` (the record as read): each target shown
// achieved, its count twice; a level without mission shows the board's score against the first star.
// Bombs come before line destroyers here.
std::array<std::optional<MissionTarget>, 3> CompletedMissionSlots(const LevelInfo& level, int boardScore,
                                                                  const MissionSprites& sprites);

// The rows of the out-of-moves window: the level record's targets against the board's current record
// (what is still to do), in order, line destroyers before bombs. A board without mission (or with a
// record of another kind) shows its score against the first star.
std::vector<MissionTarget> MissionProgressRows(const LevelInfo& level, MissionType currentType,
                                               const IMissionInfo* current, int boardScore,
                                               const MissionSprites& sprites);

}  // namespace velvoria
