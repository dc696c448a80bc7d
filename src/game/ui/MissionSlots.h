#pragma once
// What the level-end windows show of a level's mission: the picture of each target and its count. The
// level-complete window shows the mission as achieved in three fixed slots (a slot without a target is
// hidden); the out-of-moves window lists how far each target got (target less what is still to do, of
// the target). The pictures are the windows' sprite fields, gathered in MissionSprites.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "game/model/IMissionInfo.h"
#include "game/model/LevelInfo.h"

namespace velvoria {

// The sprites of the mission targets, by the windows' field names.
struct MissionSprites {
  std::string starSprite = "ui_star";
  std::string substrateSprite = "substrate_hp1";
  std::string beeSprite = "bee";
  std::string collectItem1Sprite = "collectable_1";
  std::string collectItem2Sprite = "collectable_2";
  std::string collectItem3Sprite = "collectable_3";
  std::string bombSprite = "bomb";
  std::string lineDestroyerSprite = "line_0";
  std::string dragItemSprite = "drag_item";
  std::string item1Sprite = "stone_1";
  std::string item2Sprite = "stone_2";
  std::string item4Sprite = "stone_4";
  std::string item8Sprite = "stone_8";
  std::string item16Sprite = "stone_16";
  std::string item32Sprite = "stone_32";

  // The stone of a number from 1 to 32; empty for any other number (64 and 128 have no mission picture).
  std::string StoneSprite(int number) const;
};

// One target: its picture, how much of it is done and the whole of it ("done/target").
struct MissionTarget {
  std::string sprite;
  int done = 0;
  int target = 0;

  std::string Text() const { return std::to_string(done) + "/" + std::to_string(target); }
  bool Complete() const { return done >= target; }
};

// The three slots of the level-complete window for `level` (the record read again when the window
// opens): each target shown achieved, its count twice. A level without mission shows the board's score
// against the first star. Bombs come before line destroyers here.
std::array<std::optional<MissionTarget>, 3> CompletedMissionSlots(const LevelInfo& level, int boardScore,
                                                                  const MissionSprites& sprites);

// The rows of the out-of-moves window: the level record's targets against the board's current record
// (what is still to do), in order; line destroyers before bombs. A board without mission (or with a record
// of another kind) shows its score against the first star.
std::vector<MissionTarget> MissionProgressRows(const LevelInfo& level, MissionType currentType,
                                               const IMissionInfo* current, int boardScore,
                                               const MissionSprites& sprites);

}  // namespace velvoria
