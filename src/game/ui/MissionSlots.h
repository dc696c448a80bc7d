#pragma once
// What the three goal slots of a mission show, shared by the top bar's mission panel and the
// level-start banner: for each slot whether it is shown, its picture and its count, by the level's
// mission record (none for a level without mission, which shows the score of one star).

#include <array>
#include <string>

#include "game/model/IMissionInfo.h"

namespace velvoria {

// The goal pictures, set by the scene (these are the game's own).
struct MissionSprites {
  std::string starMissionSprite = "ui_star_goal";
  std::string substrateSprite = "substrate_hp1";
  std::string beeSprite = "bee";
  std::string collectItem1Sprite = "collectable_1";
  std::string collectItem2Sprite = "collectable_2";
  std::string collectItem3Sprite = "collectable_3";
  std::string bombSprite = "goal_bomb";
  std::string lineDestroyerSprite = "goal_line_destroyer";
  std::string dragItemSprite = "goal_drag_item";
  std::string item1Sprite = "stone_1";
  std::string item2Sprite = "stone_2";
  std::string item4Sprite = "stone_4";
  std::string item8Sprite = "stone_8";
  std::string item16Sprite = "stone_16";
  std::string item32Sprite = "stone_32";
  std::string item64Sprite = "stone_64";
  std::string item128Sprite = "stone_128";

  // The stone picture of a numbers slot (1 to 128), or empty for a number no stone carries.
  std::string StoneSprite(int number) const;
};

struct MissionSlot {
  bool shown = false;
  // What the slot asks for: "score", "substrate", "bee", "item1" to "item3", "bomb", "lineDestroyer",
  // "dragItem" or "number" (empty for a slot the mission does not use).
  std::string kind;
  std::string sprite;
  int count = 0;
  int number = 0;  // the stone number of a numbers slot
};

// The slots of `mission` (null: no mission, slot 1 showing `star1`).
std::array<MissionSlot, 3> MissionSlotsOf(const IMissionInfo* mission, int star1,
                                          const MissionSprites& sprites);

// The localisation key of the banner's description of a mission.
const char* MissionDescriptionKey(const IMissionInfo* mission);

}  // namespace velvoria
